// Something a child can hold in a hand, wear on the head or carry on the body. Worn, it rides on
// the body part's pivot, parked and untouchable, until a finger pulls it out through the child's
// touch detector, the child lets go of everything, or another thing takes its place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class Character;
class Interactable;
class IWearableEvents;
enum class CharacterBodyPart;

class InteractableWearable : public engine::Component {
public:
    /// The push of a release with force, per unit of the normalised local position.
    static constexpr float kReleaseForce = 100.f;

    // Set in the scene.
    bool IsWearableOnHead = false;
    bool IsWearableOnHand = true;
    bool IsWearableOnBody = false;
    /// Use the hands' non-rotating pivots and never mirror for the right hand.
    bool IgnoreHandRotation = false;
    /// Hand pose for the left hand; the right hand mirrors it.
    engine::Vector3 PositionOnWearingHand{0.f};
    engine::Vector3 RotationOnWearingHand{0.f};
    engine::Vector3 ScaleOnWearingHand{0.6f};
    engine::Vector3 PositionOnWearingHead{0.f};
    engine::Vector3 RotationOnWearingHead{0.f};
    engine::Vector3 ScaleOnWearingHead{1.f};
    engine::Vector3 PositionOnWearingBody{0.f};
    engine::Vector3 RotationOnWearingBody{0.f};
    engine::Vector3 ScaleOnWearingBody{1.f};
    /// Hides the wearer's top hair while worn on the head.
    bool HideHair = false;

    bool IsWeared() const { return isWeared_; }
    Character* characterWhoWearsThis() const;
    CharacterBodyPart bodyPart() const;
    game::Interactable* interactable() const;

    /// Puts the thing on a body part of `character`, under `bodyPivot`.
    void OnWearing(Character& character, engine::Transform* bodyPivot, CharacterBodyPart bodyPart);
    /// Takes it off; with force it is pushed away from where it returns.
    void ReleaseFromWearing(bool releaseWithForce);

    /// The hand pose for a body part: the left-hand values, mirrored for the right hand unless
    /// hand rotation is ignored. Position in `position`, Euler angles in `rotation`.
    void HandPose(CharacterBodyPart part, engine::Vector3& position, engine::Vector3& rotation) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    engine::Ref<game::Interactable> interactable_;
    engine::Ref<Character> characterWhoWearsThis_;
    engine::Ref<engine::GameObject> bodyPivot_;
    engine::Ref<engine::GameObject> oldParent_;
    engine::Ref<IWearableEvents> wearableEvents_;
    int bodyPart_ = 0;
    bool isWeared_ = false;
};

}  // namespace game
