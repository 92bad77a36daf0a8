/*
 * Carries out the member's half of the exchange with a pile. Collecting parks the body, shuts off
 * touch and tweens the object to the slot it is given; releasing wakes the body, restores touch,
 * moves the object into a room and passes the running gesture on. AddInteractableToCluster only
 * asks the pile in ParentCluster to collect. Both directions update isInCluster_ even when no
 * Interactable is found.
 */
#include "game/interaction/InteractableCluster.h"

#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/house/SceneController.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/ReceiverCluster.h"

namespace game {

Interactable* InteractableCluster::interactable() const {
    return GetComponent<Interactable>();
}

void InteractableCluster::SetTouchable(bool on) {
    Interactable* owner = interactable();
    if (!owner) return;
    if (owner->SurfaceCollider) owner->SurfaceCollider->SetEnabled(on);
    if (owner->BetweenInteractablesTrigger) owner->BetweenInteractablesTrigger->SetEnabled(on);
    if (owner->TouchCollider) owner->TouchCollider->SetEnabled(on);
}

void InteractableCluster::CollectInCluster(const engine::Vector3& position, const engine::Vector3& rotation) {
    Interactable* owner = interactable();
    isInCluster_ = true;
    if (!owner) return;
    // Busy makes InteractableDragAndDrop ignore gestures while the object flies in; the completion
    // of the move clears it.
    owner->SetBusy(true);
    if (engine::Rigidbody* body = owner->Rigidbody.get()) {
        body->SetUseGravity(false);
        // Zeroed ahead of the switch to kinematic, so that only the tween below moves the object.
        body->SetVelocity(engine::Vector3(0.f));
        body->SetIsKinematic(true);
    }
    SetTouchable(false);

    ReceiverCluster* pile = ParentCluster.get();
    if (pile && pile->ClusterGroup) {
        // Parented before the tween starts, because LocalMove works in the parent's space.
        transform().SetParent(&pile->ClusterGroup->transform(), true);
        transform().SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        if (SetAsFirstSiblingWhenCollected) transform().SetAsFirstSibling();
    }
    // A tween left from an earlier collect would pull the same transform toward its own target.
    positionTweener.Kill();
    scaleTweener.Kill();
    // The rotation snaps at once, while position and scale ease over 0.2 seconds.
    if (owner->View) owner->View->transform().SetLocalEulerAngles(rotation);

    positionTweener = engine::tween::LocalMove(transform(), position, kCollectSeconds)
                          .SetEase(engine::Ease::InOutQuad)
                          .SetLink(this)
                          .OnComplete([this] {
                              if (Interactable* collected = interactable()) collected->SetBusy(false);
                          });
    if (owner->View)
        scaleTweener = engine::tween::Scale(owner->View->transform(), engine::Vector3(1.f), kCollectSeconds)
                           .SetEase(engine::Ease::InOutQuad);
}

void InteractableCluster::ReleaseFromCluster(engine::PointerEventData& eventData) {
    Interactable* owner = interactable();
    isInCluster_ = false;
    if (!owner) return;
    if (engine::Rigidbody* body = owner->Rigidbody.get()) {
        // Gravity stays off because a drag is expected to follow: EndDrag turns it on at the drop.
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
    }
    // Touch is back on before the gesture is handed to the TouchCollider's object below.
    SetTouchable(true);

    // Into the room of its own pile, which is the room in view unless the camera is moving away.
    engine::Transform* room = nullptr;
    if (const ReceiverCluster* pile = ParentCluster.get())
        if (RoomController* own = pile->gameObject().GetComponentInParent<RoomController>())
            room = &own->transform();
    if (!room)
        if (SceneController* house = context().scenes().FindFirstObjectOfType<SceneController>())
            if (RoomController* current = house->GetActualRoom()) room = &current->transform();
    transform().SetParent(room, true);

    if (owner->TouchCollider)
        InteractableDragAndDrop::TransferTouch(eventData, &owner->TouchCollider->gameObject());
}

void InteractableCluster::AddInteractableToCluster() {
    if (ReceiverCluster* pile = ParentCluster.get()) pile->CollectInteractableCluster(*this, false);
}

void InteractableCluster::ExportState(engine::StateWriter& out) const {
    out.Field("IsInCluster", isInCluster_);
    out.Field("ParentCluster", ParentCluster ? ParentCluster->gameObject().path() : std::string());
}

}  // namespace game
