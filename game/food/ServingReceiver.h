// Where a serving object pours: on or under a glass, a cup or a bowl, it fills the receiving
// object while a container of the accepted kind is held over it. It never takes the container.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/InteractableType.h"

namespace game {

class InteractableEatable;

class ServingReceiver : public engine::Component, public IDragAndDropEvents {
public:
    // Set in the scene.
    /// The receiving object; it carries the eatable that is filled.
    engine::Ref<game::Interactable> Interactable;
    /// The kind of serving object accepted.
    InteractableType InteractableToServe = InteractableType::GENERIC;

    void OnDraggingOver(game::Interactable& interactable) override;
    void OnDragExit(game::Interactable&) override {}
    bool OnDragEndedOverThis(game::Interactable&) override { return false; }

private:
    /// Hidden away: behind a closed door, in a covered storage or in a covered pile.
    bool ReceiverIsOutOfReach() const;
    InteractableEatable* Eatable() const;

    bool reported_ = false;
};

}  // namespace game
