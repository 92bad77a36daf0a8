/*
 * Moves items on and off four body-part slots, switching the touch area over a part as its slot is
 * filled or emptied. CharacterReceiver passes an accepted wearable to OnDragInteractable, which
 * pushes out the previous item, stores the new one and only then calls its OnWearing;
 * OnReleasedWearable is the way back. Slot, WornOn and TouchDetectorOf turn a body part into its
 * field, and the walks over the parts go through them.
 */
#include "game/characters/Character.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateWriter.h"
#include "game/app/GameManager.h"
#include "game/characters/CaptureCharacter.h"
#include "game/characters/CharacterPose.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableWearable.h"
#include "game/kit/SceneSound.h"
#include "game/kit/SoundKit.h"

namespace game {

namespace {

// Left hand, right hand, head, body: the order every walk over the parts takes.
constexpr CharacterBodyPart kParts[] = {CharacterBodyPart::LEFTARM, CharacterBodyPart::RIGHTARM,
                                        CharacterBodyPart::HEAD, CharacterBodyPart::BODY};

// Accepts null because TouchDetectorOf returns it for NONE and for a reference left empty in the
// scene.
void SetTouchEnabled(engine::TouchCollider* detector, bool enabled) {
    if (detector) detector->SetEnabled(enabled);
}

}  // namespace

void Character::Awake() {
    characterPose_ = GetComponent<game::CharacterPose>();
    interactable_ = GetComponent<Interactable>();
    // A missing pose is logged and the child carries on, so callers of CharacterPose() must be
    // ready for null.
    if (!characterPose_) engine::Log::Error("Character on " + gameObject().path() + " has no CharacterPose");
}

void Character::Start() {
    // A slot already filled in the scene also starts with its touch area off, until
    // EnableInteractablesTouchDetectors or OnDragInteractable turns it on.
    DisableInteractablesTouchDetectors();
}

game::CharacterPose* Character::CharacterPose() const {
    return characterPose_.get();
}

Interactable* Character::interactable() const {
    return interactable_.get();
}

CaptureCharacter* Character::characterCaptor() const {
    return characterCaptor_.get();
}

// Gives the field itself so that callers can write to it. Null here means the part has no slot,
// whereas null from WornOn can also mean that the slot is empty.
engine::Ref<InteractableWearable>* Character::Slot(CharacterBodyPart bodyPart) {
    switch (bodyPart) {
        case CharacterBodyPart::LEFTARM: return &LeftHandInteractable;
        case CharacterBodyPart::RIGHTARM: return &RightHandInteractable;
        case CharacterBodyPart::HEAD: return &HeadInteractable;
        case CharacterBodyPart::BODY: return &BodyInteractable;
        case CharacterBodyPart::NONE: break;
    }
    return nullptr;
}

InteractableWearable* Character::WornOn(CharacterBodyPart bodyPart) const {
    switch (bodyPart) {
        case CharacterBodyPart::LEFTARM: return LeftHandInteractable.get();
        case CharacterBodyPart::RIGHTARM: return RightHandInteractable.get();
        case CharacterBodyPart::HEAD: return HeadInteractable.get();
        case CharacterBodyPart::BODY: return BodyInteractable.get();
        case CharacterBodyPart::NONE: break;
    }
    return nullptr;
}

engine::TouchCollider* Character::TouchDetectorOf(CharacterBodyPart bodyPart) const {
    switch (bodyPart) {
        case CharacterBodyPart::LEFTARM: return LeftHandTouchDetector.get();
        case CharacterBodyPart::RIGHTARM: return RightHandTouchDetector.get();
        case CharacterBodyPart::HEAD: return HeadTouchDetector.get();
        case CharacterBodyPart::BODY: return BodyTouchDetector.get();
        case CharacterBodyPart::NONE: break;
    }
    return nullptr;
}

// Only the link and the touch areas change here; IsCaptured and CanCatchInteractables must be set
// separately.
void Character::SetCaptor(CaptureCharacter* newCharacterCaptor) {
    DisableInteractablesTouchDetectors();
    characterCaptor_ = newCharacterCaptor;
}

void Character::DisableInteractablesTouchDetectors() {
    for (CharacterBodyPart part : kParts) SetTouchEnabled(TouchDetectorOf(part), false);
}

void Character::EnableInteractablesTouchDetectors() {
    // This walk only turns areas on; a part with an empty slot keeps whatever state it had.
    for (CharacterBodyPart part : kParts)
        if (WornOn(part)) SetTouchEnabled(TouchDetectorOf(part), true);
}

void Character::PlayNormalSound() {
    const SceneSound* sounds = SceneSound::instance();
    if (!sounds || sounds->KidNormalSounds.empty()) return;
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: with three sounds it must give 0, 1 or 2. The empty check above keeps the range from
    // being 0 to 0.
    const int index = context().random().Range(0, static_cast<int>(sounds->KidNormalSounds.size()));
    const GameManager* manager = GameManager::instance();
    if (QuobbleKit::SoundKit* kit = manager ? manager->soundKit.get() : nullptr)
        kit->PlayClip(sounds->KidNormalSounds[static_cast<size_t>(index)],
                      QuobbleKit::SoundKitChannel::VOICE_CHANNEL);
}

// The order matters: the seat lets go first, and ActualRoomNumber is overwritten last because it
// is the key for finding the old room. The joined room comes from GetActualRoom while newRoom is
// only stored, so the caller must pass the number of the room being shown for the two to agree.
void Character::MoveToNewRoom(int newRoom) {
    if (CaptureCharacter* seat = characterCaptor_.get()) seat->ReleaseCapturedCharacter(nullptr);
    if (SceneController* scene = SceneController::instance()) {
        if (RoomController* old = scene->GetRoom(ActualRoomNumber)) old->OnCharacterLeft(*this);
        if (RoomController* shown = scene->GetActualRoom()) shown->OnCharacterJoined(*this);
    }
    ActualRoomNumber = newRoom;
}

void Character::ReleaseWearables(bool withForce) {
    // The slots are not emptied by this loop itself; clearing one is the job of
    // OnReleasedWearable.
    for (CharacterBodyPart part : kParts)
        if (InteractableWearable* item = WornOn(part)) item->ReleaseFromWearing(withForce);
}

void Character::OnReleasedWearable(CharacterBodyPart bodyPart) {
    engine::Ref<InteractableWearable>* slot = Slot(bodyPart);
    if (!slot) return;
    slot->Reset();
    SetTouchEnabled(TouchDetectorOf(bodyPart), false);
}

void Character::OnDragInteractable(Interactable& interactable, CharacterBodyPart bodyPart) {
    InteractableWearable* wearable = interactable.gameObject().GetComponent<InteractableWearable>();
    if (!wearable) return;
    if (engine::Ref<InteractableWearable>* slot = Slot(bodyPart)) {
        if (InteractableWearable* old = slot->get(); old && old != wearable) {
            // The old item must go before the new one is stored. OnReleasedWearable empties the
            // slot and turns off its touch area, which would wipe out the new entry if it ran
            // afterwards. Dropping the same item on its own slot skips this, so it is not pushed
            // away.
            old->ReleaseFromWearing(true);
            slot->Reset();
        }
    }

    engine::GameObject* pivot = nullptr;
    switch (bodyPart) {
        case CharacterBodyPart::LEFTARM:
            pivot = wearable->IgnoreHandRotation ? LeftHandNoRotationPivot.get() : LeftHandPivot.get();
            break;
        case CharacterBodyPart::RIGHTARM:
            pivot = wearable->IgnoreHandRotation ? RightHandNoRotationPivot.get() : RightHandPivot.get();
            break;
        case CharacterBodyPart::HEAD: pivot = HeadPivot.get(); break;
        case CharacterBodyPart::BODY: pivot = BodyPivot.get(); break;
        case CharacterBodyPart::NONE: break;
    }

    if (engine::Ref<InteractableWearable>* slot = Slot(bodyPart)) {
        *slot = wearable;
        SetTouchEnabled(TouchDetectorOf(bodyPart), true);
    }
    // Called last, when the slot and touch area already show the item as worn. The pivot is null
    // for NONE or when the scene sets none, so OnWearing has to cope with that.
    wearable->OnWearing(*this, pivot ? &pivot->transform() : nullptr, bodyPart);
}

void Character::ExportState(engine::StateWriter& out) const {
    out.Field("CharacterName", CharacterNameText(CharacterName));
    out.Field("ActualRoomNumber", ActualRoomNumber);
    out.Field("IsCaptured", IsCaptured);
    out.Field("CanCatchInteractables", CanCatchInteractables);
    out.Field("IsBoy", IsBoy);
    out.Begin("slots");
    for (CharacterBodyPart part : kParts) {
        const InteractableWearable* item = WornOn(part);
        // An empty slot is written as an empty string, so the same four keys appear in every dump.
        out.Field(BodyPartName(part), item ? std::string_view(item->gameObject().name) : std::string_view());
    }
    out.End();
    out.Begin("touchDetectors");
    for (CharacterBodyPart part : kParts) {
        const engine::TouchCollider* detector = TouchDetectorOf(part);
        out.Field(BodyPartName(part), detector && detector->enabled());
    }
    out.End();
    const CaptureCharacter* seat = characterCaptor_.get();
    out.Field("captor", seat ? seat->gameObject().path() : std::string());
}

}  // namespace game
