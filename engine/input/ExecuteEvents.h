// Sending one pointer event to an object's handlers, and finding which object handles it.
// Handlers run one by one; each is re-checked just before its call, so a handler may destroy or
// deactivate objects (its own included) safely.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/EventHandlers.h"

namespace engine::ExecuteEvents {

/// True when `c` may receive events: alive, enabled and on an active object.
inline bool ShouldSendTo(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

/// Whether `target` itself has a live component implementing Handler.
template <class Handler>
bool CanHandle(const GameObject& target) {
    for (int i = 0; i < target.componentCount(); ++i) {
        Component* c = target.GetComponentAt(i);
        if (ShouldSendTo(*c) && dynamic_cast<Handler*>(c)) return true;
    }
    return false;
}

/// The first of `start` and its ancestors that handles Handler; nullptr when none does.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parentObject())
        if (!g->IsDestroyed() && CanHandle<Handler>(*g)) return g;
    return nullptr;
}

/// Calls `fn` on every live handler component of `target` (not its ancestors), in component
/// order. Returns whether any was called.
template <class Handler, class Data>
bool Execute(GameObject* target, Data& eventData, void (Handler::*fn)(Data&)) {
    if (!target || target->IsDestroyed()) return false;
    bool any = false;
    // By index, re-reading the count: a handler may add components to this object.
    for (int i = 0; i < target->componentCount(); ++i) {
        if (target->IsDestroyed()) break;
        Component* c = target->GetComponentAt(i);
        if (!ShouldSendTo(*c)) continue;
        if (Handler* h = dynamic_cast<Handler*>(c)) {
            (h->*fn)(eventData);
            any = true;
        }
    }
    return any;
}

/// Sends to the first of `start` and its ancestors that handles Handler; returns that object.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* start, Data& eventData, void (Handler::*fn)(Data&)) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target) Execute<Handler>(target, eventData, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
