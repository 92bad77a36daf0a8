/*
 * Start switches off the object's gravity and two of its colliders. A drag switches the colliders
 * back on, while a collision with another interactable switches gravity on. Both paths set
 * gravityActivated, and whichever comes first makes OnCollisionEnter ignore later collisions.
 */
#include "game/interaction/UseGravityOnCollision.h"

#include "engine/core/StateWriter.h"
#include "engine/physics/Collider.h"
#include "game/interaction/Interactable.h"

namespace game {

void UseGravityOnCollision::Start() {
    interactable_ = GetComponent<Interactable>();
    Interactable* interactable = interactable_.get();
    if (!interactable) return;
    if (interactable->Rigidbody) interactable->Rigidbody->SetUseGravity(false);
    if (interactable->SurfaceCollider) interactable->SurfaceCollider->SetEnabled(false);
    if (interactable->BetweenInteractablesCollider)
        interactable->BetweenInteractablesCollider->SetEnabled(false);
}

void UseGravityOnCollision::OnDrag() {
    // Set even when there is no Interactable. From here on a bump cannot switch gravity on through
    // OnCollisionEnter while the finger still holds the object.
    gravityActivated = true;
    // Gravity itself comes back when the drag ends.
    Interactable* interactable = interactable_.get();
    if (!interactable) return;
    if (interactable->SurfaceCollider) interactable->SurfaceCollider->SetEnabled(true);
    if (interactable->BetweenInteractablesCollider)
        interactable->BetweenInteractablesCollider->SetEnabled(true);
}

void UseGravityOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (gravityActivated || !collision.collider) return;
    const engine::GameObject& other = collision.collider->gameObject();
    // The collider may sit on a child object while the Interactable sits beside the rigidbody, so
    // both objects are searched. Touching plain scenery does not count as a bump.
    const bool isInteractable =
        other.GetComponent<Interactable>() ||
        (collision.rigidbody && collision.rigidbody->gameObject().GetComponent<Interactable>());
    if (!isInteractable) return;
    gravityActivated = true;
    if (Interactable* interactable = interactable_.get(); interactable && interactable->Rigidbody)
        interactable->Rigidbody->SetUseGravity(true);
}

const engine::FieldTable& UseGravityOnCollision::Table() {
    using T = UseGravityOnCollision;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>().Bool("gravityActivated", &T::gravityActivated, engine::kDumpField);
    return table;
}

}  // namespace game
