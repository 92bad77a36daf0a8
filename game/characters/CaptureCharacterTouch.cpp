/*
 * Forwards pointer events to the seat in CaptureCharacter, skipping them when that reference is
 * empty, and resets the rotation while the touch area is enabled.
 */
#include "game/characters/CaptureCharacterTouch.h"

#include "engine/core/GameObject.h"
#include "game/characters/CaptureCharacter.h"
#include "game/interaction/InteractableDragAndDrop.h"

namespace game {

void CaptureCharacterTouch::Awake() {
    touchCollider_ = GetComponent<engine::TouchCollider>();
}

void CaptureCharacterTouch::OnBeginDrag(engine::PointerEventData& eventData) {
    game::CaptureCharacter* seat = CaptureCharacter.get();
    if (!InteractableDragAndDrop::DragsMayBegin(context())) return;
    // The event goes along so the finger can carry on with the released child;
    // Character::MoveToNewRoom passes null, having no finger.
    if (seat && seat->IsSomeoneCaptured()) seat->ReleaseCapturedCharacter(&eventData);
}

void CaptureCharacterTouch::OnPointerClick(engine::PointerEventData&) {
    if (game::CaptureCharacter* seat = CaptureCharacter.get()) seat->OnTouchDetectorTap();
}

void CaptureCharacterTouch::Update() {
    const engine::TouchCollider* area = touchCollider_.get();
    if (area && area->enabled()) transform().SetRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
}

}  // namespace game
