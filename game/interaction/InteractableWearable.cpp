/*
 * Attaches a thing to a character's body part and later returns it to the parent it had before.
 * OnWearing remembers that parent, picks the pose for the head, body or hand, hangs the thing
 * under the pivot and switches off its touch, collisions and free movement. Update keeps the touch
 * area upright while worn. ReleaseFromWearing reverses these steps using the state OnWearing
 * saved, so it relies on that call having come first. Other components hear of both through
 * IWearableEvents.
 */
#include "game/interaction/InteractableWearable.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBodyPart.h"
#include "game/characters/CharacterPose.h"
#include "game/interaction/IWearableEvents.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"

namespace game {

namespace {

void SetTopHair(Character* character, bool visible) {
    if (!character) return;
    if (CharacterPose* pose = character->CharacterPose()) pose->SetTopHairVisible(visible);
}

}  // namespace

Character* InteractableWearable::characterWhoWearsThis() const {
    return characterWhoWearsThis_.get();
}
Interactable* InteractableWearable::interactable() const {
    return interactable_.get();
}
CharacterBodyPart InteractableWearable::bodyPart() const {
    return static_cast<CharacterBodyPart>(bodyPart_);
}

void InteractableWearable::Awake() {
    interactable_ = GetComponent<Interactable>();
    wearableEvents_ = gameObject().GetComponent<IWearableEvents>();
}

// Not worn until put on; a thing put on before its first frame stays worn.
void InteractableWearable::Start() {
    // Looks again only for what Awake did not find, such as a component added between the two
    // calls.
    if (!interactable_) interactable_ = GetComponent<Interactable>();
    if (!wearableEvents_) wearableEvents_ = gameObject().GetComponent<IWearableEvents>();
}

void InteractableWearable::HandPose(CharacterBodyPart part, engine::Vector3& position,
                                    engine::Vector3& rotation) const {
    position = PositionOnWearingHand;
    rotation = RotationOnWearingHand;
    // A left-hand position (0.1, 0.2, 0) with rotation (10, 30, 20) becomes (-0.1, 0.2, 0) with
    // (-10, 360, -20). Any part other than the right arm gets the left-hand values unchanged.
    if (part == CharacterBodyPart::RIGHTARM && !IgnoreHandRotation) {
        position.x = -position.x;
        rotation.x = -rotation.x;
        rotation.z = -rotation.z;
        // y + (360 - y): a full turn whatever the left hand's angle.
        rotation.y = 360.f;
    }
}

void InteractableWearable::OnWearing(Character& character, engine::Transform* bodyPivot,
                                     CharacterBodyPart part) {
    Interactable* owner = interactable_.get();
    if (owner) {
        // Busy and untouchable while worn; ReleaseFromWearing clears the first at its start and
        // the second as its last step.
        owner->SetBusy(true);
        if (engine::TouchCollider* touch = owner->TouchCollider.get()) touch->SetEnabled(false);
    }
    characterWhoWearsThis_ = &character;
    bodyPivot_ = bodyPivot ? &bodyPivot->gameObject() : nullptr;
    bodyPart_ = static_cast<int>(part);
    // Must be read before SetParent below, after which the parent would be the pivot and the way
    // back would be lost.
    engine::Transform* parent = transform().parent();
    oldParent_ = parent ? &parent->gameObject() : nullptr;

    engine::Vector3 position, rotation, scale;
    if (part == CharacterBodyPart::BODY) {
        position = PositionOnWearingBody;
        rotation = RotationOnWearingBody;
        scale = ScaleOnWearingBody;
    } else if (part == CharacterBodyPart::HEAD) {
        position = PositionOnWearingHead;
        rotation = RotationOnWearingHead;
        scale = ScaleOnWearingHead;
        // Only the head case hides hair, and ReleaseFromWearing tests the same two conditions
        // before showing it again.
        if (HideHair) SetTopHair(&character, false);
    } else {
        HandPose(part, position, rotation);
        scale = ScaleOnWearingHand;
    }

    // Listeners run before the thing is moved and before isWeared_ is set, so inside the call
    // IsWeared() does not yet report this wearing.
    if (IWearableEvents* events = wearableEvents_.get()) events->OnWearing();

    transform().SetParent(bodyPivot, false);
    engine::GameObject* view = owner ? owner->View.get() : nullptr;
    // Scale and rotation go to the view and only the position to the root, so the colliders on the
    // root are not resized by the worn look.
    if (view) view->transform().SetLocalScale(scale);
    transform().SetLocalPosition(position);
    if (view) view->transform().SetLocalEulerAngles(rotation);

    isWeared_ = true;
    // Without an Interactable the thing still hangs on the pivot and counts as worn; only the
    // physics below is skipped.
    if (!owner) return;
    if (engine::Rigidbody* body = owner->Rigidbody.get()) {
        // The pivot now drives the thing, so gravity and leftover speed must not pull it away.
        body->SetIsKinematic(true);
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    }
    // Switched off with its whole object, so neighbouring things do not react to something being
    // carried around.
    if (engine::Collider* between = owner->BetweenInteractablesCollider.get())
        between->gameObject().SetActive(false);
    if (engine::Collider* surface = owner->SurfaceCollider.get()) surface->SetIsTrigger(true);
}

void InteractableWearable::Update() {
    if (!isWeared_) return;
    Interactable* owner = interactable_.get();
    // The touch area would turn with the limb it hangs on; setting its world rotation to identity
    // each frame cancels that.
    if (engine::TouchCollider* touch = owner ? owner->TouchCollider.get() : nullptr)
        touch->transform().SetRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

void InteractableWearable::ReleaseFromWearing(bool releaseWithForce) {
    Interactable* owner = interactable_.get();
    if (owner) owner->SetBusy(false);
    Character* wearer = characterWhoWearsThis_.get();
    // Copied now because bodyPart_ is reset to NONE below, while the hair and the wearer still
    // need to know which part is being freed.
    const CharacterBodyPart part = bodyPart();
    if (HideHair && part == CharacterBodyPart::HEAD) SetTopHair(wearer, true);
    if (IWearableEvents* events = wearableEvents_.get()) events->OnReleaseFromWearing();
    if (wearer) wearer->OnReleasedWearable(part);

    bodyPart_ = static_cast<int>(CharacterBodyPart::NONE);
    characterWhoWearsThis_ = nullptr;
    bodyPivot_ = nullptr;

    // Falls back to no parent at all when there was none or it no longer exists.
    engine::GameObject* parent = oldParent_.get();
    transform().SetParent(parent ? &parent->transform() : nullptr, true);
    transform().SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    isWeared_ = false;
    if (!owner) return;
    engine::TouchCollider* touch = owner->TouchCollider.get();
    if (touch) touch->transform().SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));

    // Brings back the view's rotation and scale as the drag and drop recorded them, replacing the
    // worn pose. Without a drag and drop the view keeps its worn look.
    if (InteractableDragAndDrop* drag = owner->DragAndDrop.get(); drag && owner->View) {
        owner->View->transform().SetLocalEulerAngles(drag->GetViewInitialRotation());
        owner->View->transform().SetLocalScale(drag->GetViewInitialScale());
    }

    engine::Rigidbody* body = owner->Rigidbody.get();
    // Has to come before the push below, because a kinematic body does not respond to forces.
    if (body) body->SetIsKinematic(false);
    if (engine::Collider* surface = owner->SurfaceCollider.get()) surface->SetIsTrigger(false);
    if (engine::Collider* between = owner->BetweenInteractablesCollider.get())
        between->gameObject().SetActive(true);

    if (releaseWithForce && body) {
        // Measured in the restored parent's space, so it depends on SetParent having run above.
        const engine::Vector3 local = transform().localPosition();
        const float length = glm::length(local);
        // A thing sitting at its parent's origin has no direction to be pushed in, and normalising
        // would divide by zero.
        if (length > 1e-6f) {
            const engine::Vector3 n = local / length;
            // Local position (0, 3, 4) has length 5 and normalises to (0, 0.6, 0.8), which gives a
            // force of (0, -120, -280). The push points back toward the parent's origin, strongest
            // along z.
            body->AddForce(engine::Vector3(-n.x, -2.f * n.y, -3.5f * n.z) * kReleaseForce,
                           engine::ForceMode::Force);
        }
    }
    if (touch) touch->SetEnabled(true);
}

const engine::FieldTable& InteractableWearable::Table() {
    using T = InteractableWearable;
    constexpr unsigned F = engine::kFileField;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .State("IsWeared",
                   [](const T& c, engine::StateWriter& out) { out.Field("IsWeared", c.isWeared_); })
            .State("bodyPart",
                   [](const T& c, engine::StateWriter& out) { out.Field("bodyPart", c.bodyPart_); })
            .State("wearer",
                   [](const T& c, engine::StateWriter& out) {
                       // The field is left out altogether when nobody wears the thing.
                       if (Character* wearer = c.characterWhoWearsThis_.get())
                           out.Field("wearer", wearer->gameObject().name);
                   })
            .Bool("IsWearableOnHead", &T::IsWearableOnHead, F)
            .Bool("IsWearableOnHand", &T::IsWearableOnHand, F)
            .Bool("IsWearableOnBody", &T::IsWearableOnBody, F)
            .Bool("IgnoreHandRotation", &T::IgnoreHandRotation, F)
            .Vector("PositionOnWearingHand", &T::PositionOnWearingHand, F)
            .Vector("RotationOnWearingHand", &T::RotationOnWearingHand, F)
            .Vector("ScaleOnWearingHand", &T::ScaleOnWearingHand, F)
            .Vector("PositionOnWearingHead", &T::PositionOnWearingHead, F)
            .Vector("RotationOnWearingHead", &T::RotationOnWearingHead, F)
            .Vector("ScaleOnWearingHead", &T::ScaleOnWearingHead, F)
            .Vector("PositionOnWearingBody", &T::PositionOnWearingBody, F)
            .Vector("RotationOnWearingBody", &T::RotationOnWearingBody, F)
            .Vector("ScaleOnWearingBody", &T::ScaleOnWearingBody, F)
            .Bool("HideHair", &T::HideHair, F);
    return table;
}

}  // namespace game
