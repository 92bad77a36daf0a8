// A multicast callback held in a public field (`gameStateChanged`, `onSoundPreferenceChanged`,
// ...): subscribers are called in subscription order. Like a delegate, an invocation calls the
// subscribers present when it began, whatever they add or remove meanwhile.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/kit/Callback.h"

namespace QuobbleKit {

template <class... Args>
class Multicast {
public:
    using Entry = Callback<Args...>;

    /// Appends a subscriber; the same one added twice is called twice.
    void Add(Entry callback) {
        if (callback) entries_.push_back(std::move(callback));
    }
    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        Add(Entry(target, method));
    }
    /// Removes the most recent entry equal to `callback`; nothing when there is none.
    void Remove(const Entry& callback) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i] == callback) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        Remove(Entry(target, method));
    }
    void Clear() { entries_.clear(); }

    Multicast& operator+=(Entry callback) {
        Add(std::move(callback));
        return *this;
    }
    Multicast& operator-=(const Entry& callback) {
        Remove(callback);
        return *this;
    }

    /// Subscribers whose objects still live.
    int count() const {
        int n = 0;
        for (const auto& e : entries_) n += e.alive() ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

    /// Calls every live subscriber in order; subscribers whose objects are gone are dropped.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
        const std::vector<Entry> snapshot = entries_;
        for (const auto& e : snapshot) e(args...);
    }

    /// The live subscribers' targets as text, in call order (for the kits' debug lines).
    std::vector<std::string> TargetTexts() const {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            if (e.alive()) out.push_back(e.TargetText());
        return out;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace QuobbleKit
