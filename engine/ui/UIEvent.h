// A list of listeners called in the order they were added, as a button's click event. Listeners
// may add or remove listeners (themselves included) while it is being invoked: a removed one is
// not called any more, an added one only from the next invocation.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UIEvent {
public:
    using Listener = std::function<void()>;

    /// Adds a listener; the id removes it again.
    uint32_t AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(uint32_t id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }

    void Invoke() {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!listeners_[i].fn) continue;
            // A copy: the listener may remove itself, which must not free what is running.
            Listener fn = listeners_[i].fn;
            fn();
        }
        --depth_;
        Compact();
    }

private:
    // Removed entries stay in place while an invocation walks the list.
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

    struct Entry {
        uint32_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint32_t lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
