// One of the five children: knows who it is, which room it stands in, what it holds or wears on
// each body part and which seat holds it. Dragged like any movable thing; things dropped on it
// are put on by its receivers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterBodyPart.h"
#include "game/characters/CharacterName.h"

namespace game {

class CaptureCharacter;
class CharacterPose;
class Interactable;
class InteractableWearable;

class Character : public engine::Component {
public:
    /// The layer of a child's body: a held thing passes through the children instead of shoving
    /// them (the scene ignores collisions between it and InteractableDragAndDrop::kHeldLayer).
    static constexpr int kBodyLayer = 15;

    // Set in the scene.
    game::CharacterName CharacterName = game::CharacterName::COCO;
    engine::Ref<engine::GameObject> HeadPivot;
    engine::Ref<engine::GameObject> LeftHandPivot;
    /// For items that keep their own rotation whatever the hand does.
    engine::Ref<engine::GameObject> LeftHandNoRotationPivot;
    engine::Ref<engine::GameObject> RightHandPivot;
    engine::Ref<engine::GameObject> RightHandNoRotationPivot;
    engine::Ref<engine::GameObject> BodyPivot;
    /// Touch areas over worn items, with the grip that takes them off.
    engine::Ref<engine::TouchCollider> LeftHandTouchDetector, RightHandTouchDetector, HeadTouchDetector,
        BodyTouchDetector;
    /// False while a seat that forbids it holds the child: only head items and food get through.
    bool CanCatchInteractables = true;
    bool IsCaptured = false;
    bool IsBoy = false;
    engine::Ref<InteractableWearable> LeftHandInteractable, RightHandInteractable, HeadInteractable,
        BodyInteractable;
    int ActualRoomNumber = 0;
    /// The drop zones of the four body parts, each with its receiver.
    engine::Ref<engine::Collider> LeftArmReceiver, RightArmReceiver, HeadReceiver, BodyReceiver;

    /// The pose on the same object, found when the object is created.
    game::CharacterPose* CharacterPose() const;
    /// The child's interactable on the same object.
    game::Interactable* interactable() const;
    CaptureCharacter* characterCaptor() const;

    /// Records the seat holding the child (or none); the body-part touch areas go off either way.
    void SetCaptor(CaptureCharacter* newCharacterCaptor);
    void DisableInteractablesTouchDetectors();
    /// Turns on the touch area of each part that holds something.
    void EnableInteractablesTouchDetectors();
    /// A babble from the scene's catalogue on the voice channel.
    void PlayNormalSound();
    /// Leaves its room (and any seat) for the room being shown.
    void MoveToNewRoom(int newRoom);
    /// Lets go of everything it holds or wears; with force the things are pushed away.
    void ReleaseWearables(bool withForce);
    /// A worn item has come off `bodyPart`.
    void OnReleasedWearable(CharacterBodyPart bodyPart);
    /// Puts `interactable` on `bodyPart`, pushing off what was there.
    void OnDragInteractable(Interactable& interactable, CharacterBodyPart bodyPart);

    /// What is worn on a part; none for NONE.
    InteractableWearable* WornOn(CharacterBodyPart bodyPart) const;
    engine::TouchCollider* TouchDetectorOf(CharacterBodyPart bodyPart) const;

    void Awake() override;
    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Ref<InteractableWearable>* Slot(CharacterBodyPart bodyPart);

    engine::Ref<game::CharacterPose> characterPose_;
    engine::Ref<game::Interactable> interactable_;
    engine::Ref<CaptureCharacter> characterCaptor_;
};

}  // namespace game
