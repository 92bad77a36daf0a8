/*
 * Throws an object away by the first route that fits: back to its pile if it has a cluster
 * component, else respawn or death through its Interactable. The parts are looked up in Start, or
 * by Dispose if that comes earlier, and the listener is told last, once the route has run.
 */
#include "game/food/InteractableDisposable.h"

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "game/food/IDisposeEvents.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableCluster.h"

namespace game {

void InteractableDisposable::Start() {
    FindParts();
}

void InteractableDisposable::FindParts() {
    // Records that the lookup ran, not that it found something: Dispose does not search again for
    // a part that was missing.
    found_ = true;
    interactable_ = GetComponent<Interactable>();
    cluster_ = GetComponent<InteractableCluster>();
    disposeEvents_ = GetComponent<IDisposeEvents>();
}

void InteractableDisposable::Dispose() {
    // A bin may take the object in the frame it appeared, before it started.
    if (!found_) FindParts();
    ++disposals_;
    // The pile is tested before RespawnAfterDispose, so that setting has no effect on an object
    // with a cluster component.
    if (InteractableCluster* pile = cluster_.get()) {
        pile->AddInteractableToCluster();
    } else if (Interactable* owner = interactable_.get()) {
        if (RespawnAfterDispose)
            owner->DieAndRespawn();
        else
            owner->Die();
    } else {
        engine::Log::Error("InteractableDisposable on " + gameObject().path() +
                           " has no Interactable to throw away");
    }
    if (IDisposeEvents* events = disposeEvents_.get()) events->OnDispose();
}

const engine::FieldTable& InteractableDisposable::Table() {
    using T = InteractableDisposable;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .Bool("RespawnAfterDispose", &T::RespawnAfterDispose)
            .State("disposals",
                   [](const T& c, engine::StateWriter& out) { out.Field("disposals", c.disposals_); });
    return table;
}

}  // namespace game
