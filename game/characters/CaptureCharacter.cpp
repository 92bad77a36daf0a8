/*
 * Seats a dropped child and later gives it back to the room. OnDragEndedOverThis moves the child
 * from free to seated: it switches colliders, pose, physics and parent, then informs the owning
 * prop. ReleaseCapturedCharacter undoes these steps and can pass the current touch on to the
 * child. The flag and the reference to the seated child are set and cleared together, and a change
 * to one of the two methods usually needs its counterpart in the other.
 */
#include "game/characters/CaptureCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/input/PointerEventData.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/ICaptureCharacterEvents.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/kit/SceneSound.h"

namespace game {

namespace {

constexpr engine::Quaternion kIdentity{1.f, 0.f, 0.f, 0.f};

// Does nothing for a null component, so colliders left unset in the scene need no checks at the
// call sites.
void Switch(engine::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

void CaptureCharacter::Awake() {
    Switch(TouchDetector.get(), false);
    characterEvents_ = GetComponent<ICaptureCharacterEvents>();
}

bool CaptureCharacter::OnDragEndedOverThis(Interactable& interactable) {
    Character* character = interactable.gameObject().GetComponent<Character>();
    // Three cases are refused: an object of another type, one without a Character, and any drop
    // while the seat is taken. The owner then decides, and without an owner the result is false.
    if (interactable.InteractableType != InteractableType::CHARACTER || !character || isSomeoneCaptured_) {
        ICaptureCharacterEvents* owner = characterEvents_.get();
        return owner && owner->OnOtherInteractableCaptured(interactable);
    }

    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->OnCharacterCaptured);
    Switch(interactable.BetweenInteractablesCollider.get(), false);
    // The child's own touch area goes off as the seat's goes on, so a finger on a seated child
    // reaches OnTouchDetectorTap. Release swaps them back.
    Switch(interactable.TouchCollider.get(), false);
    Switch(TouchDetector.get(), true);
    isSomeoneCaptured_ = true;
    characterCaptured_ = &interactable;

    CharacterPose* pose = character->CharacterPose();
    character->CanCatchInteractables = AllowCharacterCatch;
    character->IsCaptured = true;
    if (pose) {
        // Blocks pose changes while seated, so the animation and face chosen below are meant to
        // last until release allows them again.
        pose->AllowPoseChange = false;
        pose->ShowAnimation(CharacterAnimationWhenCaptured);
        pose->SetMouthVisible(CharacterMouthVisible);
        // The first flag that is set wins, in the order normal, smile, surprise. With the defaults
        // only smile is set; setting normal as well shows normal eyes. With none set the eyes stay
        // as they were.
        if (CharacterEyesNormalVisible)
            pose->ShowEyesNormal();
        else if (CharacterEyesSmileVisible)
            pose->ShowEyesSmile();
        else if (CharacterEyesSurpriseVisible)
            pose->ShowEyesSurprise();
    }

    // Gravity, leftover speed from the drag and physics response are all taken away, otherwise the
    // body could drift out of the seat.
    if (engine::Rigidbody* body = interactable.Rigidbody.get()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3(0.f));
        body->SetIsKinematic(true);
    }
    character->DisableInteractablesTouchDetectors();

    if (engine::GameObject* anchor = ParentAnchorWhenCaptured.get())
        interactable.transform().SetParent(&anchor->transform());
    // Local to the parent, so it must follow SetParent. Without an anchor the same numbers apply
    // relative to the parent the child already had.
    interactable.transform().SetLocalPosition(CharacterPositionWhenCaptured);
    if (engine::GameObject* view = interactable.View.get()) {
        engine::Vector3 euler = CharacterLocalRotationWhenCaptured;
        // Angles are added axis by axis: a seat rotation of (0, 10, 0) with an anchor turned to
        // (0, 90, 0) gives (0, 100, 0). The anchor is read once, so turning it later does not
        // change this value.
        if (const engine::GameObject* anchor = RotationAnchor.get())
            euler += engine::math::ToEuler(anchor->transform().rotation());
        view->transform().SetLocalRotation(engine::math::FromEuler(euler));
    }

    // Told last, when the child is already placed and posed, so the owner can adjust the result
    // without it being overwritten here.
    if (ICaptureCharacterEvents* owner = characterEvents_.get()) owner->OnCharacterCaptured(interactable);
    character->SetCaptor(this);
    return true;
}

void CaptureCharacter::ReleaseCapturedCharacter(engine::PointerEventData* eventData) {
    Interactable* interactable = characterCaptured_.get();
    // The child may have vanished while seated. Clearing the flag frees the seat, which would
    // otherwise turn away every later child.
    if (!interactable) {
        isSomeoneCaptured_ = false;
        return;
    }
    Character* character = interactable->gameObject().GetComponent<Character>();

    Switch(interactable->BetweenInteractablesCollider.get(), true);
    if (character) {
        character->IsCaptured = false;
        if (CharacterPose* pose = character->CharacterPose()) {
            pose->AllowPoseChange = true;
            pose->ShowAnimation("Idle");
            pose->ShowEyesNormal();
            pose->SetMouthVisible(false);
        }
        // Set to true whatever AllowCharacterCatch was, since that setting only applies in the
        // seat.
        character->CanCatchInteractables = true;
        character->EnableInteractablesTouchDetectors();
    }

    if (engine::Rigidbody* body = interactable->Rigidbody.get()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
    }

    const SceneController* scene = SceneController::instance();
    // Leaves the seat's anchor for the current room, so the child no longer moves with the prop.
    // If no room is found it keeps its present parent.
    if (RoomController* room = scene ? scene->GetActualRoom() : nullptr)
        interactable->transform().SetParent(&room->transform());
    interactable->transform().SetLocalRotation(kIdentity);
    if (engine::GameObject* view = interactable->View.get()) {
        // The view is brought back onto its root and loses the seat's rotation, so picture and
        // object line up again.
        view->transform().SetLocalPosition(engine::Vector3(0.f));
        view->transform().SetLocalRotation(kIdentity);
    }

    Switch(TouchDetector.get(), false);
    Switch(interactable->TouchCollider.get(), true);
    // Done after the child's touch area is enabled again, because that is the object the finger is
    // handed to. Without a gesture the child is just let go.
    if (eventData && interactable->TouchCollider)
        InteractableDragAndDrop::TransferTouch(*eventData, &interactable->TouchCollider->gameObject());

    // The owner hears of the release while characterCaptured still returns the child and the seat
    // still counts as taken; both are cleared only afterwards.
    if (ICaptureCharacterEvents* owner = characterEvents_.get()) owner->OnCharacterReleased(*interactable);
    if (character) character->SetCaptor(nullptr);
    characterCaptured_.Reset();
    isSomeoneCaptured_ = false;
}

void CaptureCharacter::OnTouchDetectorTap() {
    ICaptureCharacterEvents* owner = characterEvents_.get();
    Interactable* seated = characterCaptured_.get();
    // A tap does not release the child by itself; what happens is left to the owner, and an empty
    // seat or a missing owner ignores it.
    if (owner && seated) owner->OnTouchDetectorTap(*seated);
}

void CaptureCharacter::ExportState(engine::StateWriter& out) const {
    out.Field("IsSomeoneCaptured", isSomeoneCaptured_);
    const Interactable* seated = characterCaptured_.get();
    out.Field("characterCaptured", seated ? seated->gameObject().name : std::string());
    out.Field("CharacterAnimationWhenCaptured", CharacterAnimationWhenCaptured);
    out.Field("AllowCharacterCatch", AllowCharacterCatch);
}

}  // namespace game
