/*
 * Parks an object in a storage place and later frees it again. StoreInPosition turns off its
 * physics, marks it busy and tweens it into place, while ReleaseFromStoring undoes this and moves
 * it toward the camera. Both work on the sibling Interactable, and the owners given to SetOwners
 * decide whether it may be dragged and who is told when it leaves.
 */
#include "game/interaction/InteractableStorable.h"

#include "engine/core/StateWriter.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/ReceiverStorable.h"

namespace game {

Interactable* InteractableStorable::interactable() const {
    return GetComponent<Interactable>();
}

bool InteractableStorable::CanBeDragged() const {
    const Door* door = doorOwner.get();
    // A stored object without a door stays draggable, and so does one that is not stored, whatever
    // its door does.
    return !(isStored_ && door && !door->GetIfDoorOpen());
}

void InteractableStorable::SetOwners(ReceiverStorable* receiver, Door* door) {
    receiverOwner = receiver;
    doorOwner = door;
}

void InteractableStorable::StoreInPosition(const engine::Vector3& storePosition, bool isStoredOnStart) {
    Interactable* owner = interactable();
    // Set before the owner check, so the object counts as stored even when it has no Interactable
    // to park.
    isStored_ = true;
    if (!owner) return;
    owner->SetBusy(true);
    if (owner->Rigidbody) {
        // Kinematic, so gravity cannot pull the object out of its place or fight the tween.
        owner->Rigidbody->SetIsKinematic(true);
        owner->Rigidbody->SetVelocity(engine::Vector3(0.f));
    }
    if (owner->SurfaceCollider) owner->SurfaceCollider->SetIsTrigger(true);
    // Stops tweens still running on the object and its view, which would otherwise compete with
    // the ones started below.
    engine::tween::Kill(transform());
    if (owner->View) engine::tween::Kill(owner->View->transform());

    if (isStoredOnStart) {
        owner->SetBusy(false);  // stays where the scene put it
        return;
    }
    // Busy lasts until this move ends, 0.1 seconds later. The callback looks the Interactable up
    // again instead of keeping the pointer from now.
    engine::tween::Move(transform(), storePosition + PositionOnStored, kStoreSeconds)
        .SetLink(this)
        .OnComplete([this] {
            if (Interactable* stored = interactable()) stored->SetBusy(false);
        });
    if (owner->View) {
        engine::tween::Scale(owner->View->transform(), ScaleOnStored, kStoreSeconds);
        engine::tween::LocalRotate(owner->View->transform(), RotationOnStored, kStoreSeconds);
    }
}

void InteractableStorable::ReleaseFromStoring() {
    Interactable* owner = interactable();
    if (!owner) return;
    ReceiverStorable* receiver = receiverOwner.get();
    // Told first, while OrderInReceiver and the owner references still say which place is being
    // left; they are cleared further down.
    if (receiver) receiver->OnReleasedStorable(*owner);
    OrderInReceiver = -1;

    engine::Vector3 position = transform().position();
    if (const engine::Camera* camera = engine::Camera::main(context())) {
        const engine::Vector3 toCamera = camera->transform().position() - position;
        const float distance = glm::length(toCamera);
        // From 10 units away the object moves 2 units along the line to the camera. From 1.5 units
        // away it lands on the camera's position, and this branch also keeps a zero distance out
        // of the division.
        position = distance <= kReleaseTowardCamera ? position + toCamera
                                                    : position + toCamera / distance * kReleaseTowardCamera;
    }
    // Added in world z after the step toward the camera, so it is not limited by
    // kReleaseTowardCamera.
    if (receiver) position.z += receiver->ReleasePositionInZ;
    transform().SetPosition(position);

    receiverOwner = nullptr;
    doorOwner = nullptr;
    if (owner->Rigidbody) owner->Rigidbody->SetIsKinematic(false);
    if (owner->SurfaceCollider) owner->SurfaceCollider->SetIsTrigger(false);
    isStored_ = false;
}

const engine::FieldTable& InteractableStorable::Table() {
    using T = InteractableStorable;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .State("IsStored",
                   [](const T& c, engine::StateWriter& out) { out.Field("IsStored", c.isStored_); })
            .Int("OrderInReceiver", &T::OrderInReceiver, -1, 1000, engine::kDumpField)
            .Choice("Size", &T::Size, StorableSizeNames(), engine::kFileAndDump, true)
            .State("receiverOwner",
                   [](const T& c, engine::StateWriter& out) {
                       // Written as an empty string when no receiver owns the object.
                       out.Field("receiverOwner",
                                 c.receiverOwner ? c.receiverOwner->gameObject().path() : std::string());
                   })
            .State("CanBeDragged",
                   [](const T& c, engine::StateWriter& out) { out.Field("CanBeDragged", c.CanBeDragged()); });
    return table;
}

}  // namespace game
