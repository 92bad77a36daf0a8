/*
 * Fills the receiving object from a container that hovers over it. OnDraggingOver runs repeatedly
 * during the hover and checks the receiver first and the container second, before it starts the
 * gesture, refills the eatable and tells the container's listener. No progress is kept here: a
 * full eatable or a busy container is what holds off another fill.
 */
#include "game/food/ServingReceiver.h"

#include "engine/core/Log.h"
#include "game/food/IServingEvents.h"
#include "game/food/InteractableEatable.h"
#include "game/food/InteractableServing.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/ReceiverStorable.h"

namespace game {

InteractableEatable* ServingReceiver::Eatable() const {
    const game::Interactable* receiving = Interactable.get();
    return receiving ? receiving->GetComponent<InteractableEatable>() : nullptr;
}

bool ServingReceiver::ReceiverIsOutOfReach() const {
    // Interactable must be set; OnDraggingOver makes sure of it by returning early when Eatable()
    // is null.
    const game::Interactable& receiving = *Interactable;
    if (const InteractableStorable* storable = receiving.InteractableStorable.get()) {
        // A storable that cannot be dragged is out of reach whether stored or not, while a cover
        // matters only as long as the object is really in that storage. The pile below follows the
        // same rule.
        if (!storable->CanBeDragged()) return true;
        if (const ReceiverStorable* storage = storable->receiverOwner.get())
            if (storable->IsStored() && storage->IsCovered) return true;
    }
    if (const InteractableCluster* member = receiving.InteractableCluster.get())
        if (member->IsInCluster())
            if (const ReceiverCluster* pile = member->ParentCluster.get(); pile && pile->IsCovered)
                return true;
    return false;
}

void ServingReceiver::OnDraggingOver(game::Interactable& interactable) {
    InteractableEatable* eatable = Eatable();
    if (!eatable) {
        // Every frame of the hover would say it again.
        if (!reported_)
            engine::Log::Error("ServingReceiver on " + gameObject().path() + " has nothing to fill");
        reported_ = true;
        return;
    }
    // Full means foodState 0, so a glass that lost a single stage is topped up too, not just an
    // empty one.
    if (eatable->IsFull() || ReceiverIsOutOfReach()) return;
    if (interactable.InteractableType != InteractableToServe) return;
    InteractableServing* serving = interactable.GetComponent<InteractableServing>();
    if (!serving || !serving->HasContent || serving->IsBusy) return;

    // The fill happens at once, not at the end of the tilt. If the container has no view, the
    // gesture only logs an error and the fill still goes ahead.
    serving->ShowServingTransition();
    eatable->Refill(serving->RefillType);
    if (IServingEvents* events = interactable.GetComponent<IServingEvents>()) events->OnServedContent();
}

}  // namespace game
