// The trigger volume of an interactable that notices overlap with other things, so that a
// released object can be nudged apart from the one it was dropped into.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

class BetweenInteractablesTrigger : public engine::Component {
public:
    /// True after anything entered, false after anything left: no count is kept.
    bool IsTouchingOtherInteractableTrigger = false;

    void OnTriggerEnter(engine::Collider&) override { IsTouchingOtherInteractableTrigger = true; }
    void OnTriggerExit(engine::Collider&) override { IsTouchingOtherInteractableTrigger = false; }
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }
};

}  // namespace game
