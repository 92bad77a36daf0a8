/*
 * Decides by type what happens to a dropped object: a listed type returns false untouched, while
 * another type returns true after a force on its rigidbody, if it has one.
 */
#include "game/interaction/RejectInteractable.h"

#include <algorithm>

#include "game/interaction/Interactable.h"

namespace game {

const engine::FieldTable& RejectInteractable::Table() {
    using T = RejectInteractable;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .Vector("RejectionMultiplier", &T::RejectionMultiplier, engine::kFileField)
            .Float("RejectionForce", &T::RejectionForce, 0.f, 10000.f, engine::kFileField);
    return table;
}

bool RejectInteractable::OnDragEndedOverThis(Interactable& interactable) {
    if (std::find(AllowedTypes.begin(), AllowedTypes.end(), interactable.InteractableType) !=
        AllowedTypes.end())
        return false;
    const engine::Vector3 local = interactable.transform().localPosition();
    const float length = glm::length(local);
    // Guards against dividing by zero at the local origin, where the force becomes zero. A local
    // position of (0, 3, 4) has length 5 and gives (0, 0.6, 0.8); with force 10 and the default
    // multiplier, the push is (0, -6, -8).
    const engine::Vector3 n = length > 1e-6f ? local / length : engine::Vector3(0.f);
    if (engine::Rigidbody* body = interactable.Rigidbody.get())
        body->AddForce(-n * RejectionMultiplier * RejectionForce);
    return true;
}

}  // namespace game
