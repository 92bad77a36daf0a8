/*
 * Turns a drag that begins on a body part into a drag of the item worn there. The character is
 * asked for the item, its own touch collider is switched off for a moment, the item is released,
 * and then the pointer is passed on to it. The character's Interactable is looked up at start, and
 * again on a drag if it was not found.
 */
#include "game/interaction/ReleaseWearable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBodyPart.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableWearable.h"

namespace game {

void ReleaseWearable::Start() {
    if (game::Character* character = Character.get()) interactable_ = character->GetComponent<Interactable>();
}

InteractableWearable* ReleaseWearable::WornOnPart() const {
    game::Character* character = Character.get();
    return character ? character->WornOn(BodyPart) : nullptr;
}

void ReleaseWearable::OnBeginDrag(engine::PointerEventData& eventData) {
    InteractableWearable* wearable = WornOnPart();
    Interactable* worn = wearable ? wearable->GetComponent<Interactable>() : nullptr;
    // Checked before anything is changed, so a refused drag leaves both the item and the child's
    // touch collider as they were.
    if (!wearable || !worn || !InteractableDragAndDrop::DragsMayBegin(context())) return;

    if (!interactable_ && Character) interactable_ = Character->GetComponent<Interactable>();
    // The same finger must not pick the child up when it slides off the item.
    if (Interactable* own = interactable_.get(); own && own->TouchCollider) {
        own->TouchCollider->SetEnabled(false);
        if (engine::TweenManager* tweens = engine::tween::ManagerOf(gameObject())) {
            // The callback runs half a second later, when the child may be gone. It therefore
            // holds a Ref and checks it instead of keeping a plain pointer.
            engine::Ref<engine::TouchCollider> touch = own->TouchCollider;
            engine::Sequence wait = tweens->CreateSequence();
            wait.AppendInterval(kGrabLockSeconds).AppendCallback([touch] {
                if (engine::TouchCollider* t = touch.get()) t->SetEnabled(true);
            });
        }
    }
    wearable->ReleaseFromWearing(false);
    // An item without a touch collider still comes off; only the handover of the finger is
    // skipped.
    if (engine::TouchCollider* touch = worn->TouchCollider.get())
        InteractableDragAndDrop::TransferTouch(eventData, &touch->gameObject());
}

}  // namespace game
