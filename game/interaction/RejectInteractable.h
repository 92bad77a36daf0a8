// A receiver that throws unwanted objects back, away from where it stands; objects of the
// allowed types pass on to the next receiver.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/InteractableType.h"

namespace game {

class RejectInteractable : public engine::Component, public IDragAndDropEvents {
public:
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

    // Set in the scene.
    engine::Vector3 RejectionMultiplier{1.f, 1.f, 1.f};
    float RejectionForce = 1.f;
    std::vector<InteractableType> AllowedTypes;

    void OnDraggingOver(Interactable&) override {}
    void OnDragExit(Interactable&) override {}
    bool OnDragEndedOverThis(Interactable& interactable) override;
};

}  // namespace game
