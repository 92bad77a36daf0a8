// The kit's publish/subscribe bus keyed by an int message type, in three arities:
// MessageKit<> (no payload), MessageKit<U> and MessageKit<U, V>. Each instantiation has its own
// table, so a message posted with an int payload reaches only handlers added through
// MessageKit<int>. Handlers run in reverse order of registration.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/kit/Callback.h"

namespace QuobbleKit {

template <class... Payload>
class MessageKit {
    static_assert(sizeof...(Payload) <= 2, "the bus carries at most two payloads");

public:
    using Handler = Callback<Payload...>;

    MessageKit() = delete;

    /// Registers `handler` for `messageType`, at most once per type.
    static void AddObserver(int messageType, const Handler& handler) {
        if (!handler) return;
        auto& list = observersList()[messageType];
        if (!list) list = std::make_shared<List>();
        for (const auto& h : *list)
            if (h == handler) return;
        list->push_back(handler);
    }
    template <class C>
    static void AddObserver(int messageType, C* target, void (C::*method)(Payload...)) {
        AddObserver(messageType, Handler(target, method));
    }

    /// Unregisters `handler`; the (maybe empty) list stays in the table.
    static void RemoveObserver(int messageType, const Handler& handler) {
        auto it = observersList().find(messageType);
        if (it == observersList().end()) return;
        List& list = *it->second;
        for (auto h = list.begin(); h != list.end(); ++h)
            if (*h == handler) {
                list.erase(h);
                return;
            }
    }
    template <class C>
    static void RemoveObserver(int messageType, C* target, void (C::*method)(Payload...)) {
        RemoveObserver(messageType, Handler(target, method));
    }

    /// Calls every handler of `messageType`, last registered first. The walk reads the list by
    /// index, so a handler that removes itself (or clears the table) disturbs none of those
    /// still to be called.
    static void Post(int messageType, Payload... payload) {
        auto it = observersList().find(messageType);
        if (it == observersList().end()) return;
        const std::shared_ptr<List> list = it->second;  // survives a clear from a handler
        for (size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;  // a handler removed entries below it
            const Handler handler = (*list)[i];
            handler(payload...);
        }
    }

    static void ClearMessageTable(int messageType) { observersList().erase(messageType); }
    static void ClearMessageTable() { observersList().clear(); }

    /// Handlers registered for `messageType` (0 when it has no list).
    static int ObserverCount(int messageType) {
        auto it = observersList().find(messageType);
        return it == observersList().end() ? 0 : static_cast<int>(it->second->size());
    }
    static bool HasList(int messageType) { return observersList().count(messageType) != 0; }

private:
    using List = std::vector<Handler>;

    static std::map<int, std::shared_ptr<List>>& observersList() {
        static std::map<int, std::shared_ptr<List>> table;
        return table;
    }
};

}  // namespace QuobbleKit
