/*
 * Settles what happens when a dragged item hovers over, leaves or is dropped on one body part.
 * Hover events go to the item's InteractableWithCharacter, and a drop goes either there or to
 * Character::OnDragInteractable. OnDragEndedOverThis returns true only after calling one of those
 * two.
 */
#include "game/characters/CharacterReceiver.h"

#include "engine/core/GameObject.h"
#include "game/characters/Character.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/InteractableWithCharacter.h"

namespace game {

namespace {

InteractableWithCharacter* WithCharacter(const Interactable& interactable) {
    return interactable.gameObject().GetComponent<InteractableWithCharacter>();
}

}  // namespace

void CharacterReceiver::OnDraggingOver(Interactable& interactable) {
    if (ReceiverBodyPart != CharacterBodyPart::HEAD) return;
    Character* character = ReceiverCharacter.get();
    if (InteractableWithCharacter* part = WithCharacter(interactable); part && character)
        part->OnDraggingOverCharacter(*character);
}

void CharacterReceiver::OnDragExit(Interactable& interactable) {
    if (ReceiverBodyPart != CharacterBodyPart::HEAD) return;
    Character* character = ReceiverCharacter.get();
    if (InteractableWithCharacter* part = WithCharacter(interactable); part && character)
        part->OnDraggingExitCharacter(*character);
}

bool CharacterReceiver::OnDragEndedOverThis(Interactable& interactable) {
    Character* character = ReceiverCharacter.get();
    if (!character) return false;
    const InteractableWearable* wearable = interactable.gameObject().GetComponent<InteractableWearable>();
    // Items without an InteractableWearable pass this check, which is how food still gets through
    // when catching is forbidden. Something wearable only on the hand is refused, while a head
    // item goes on to the checks below.
    if (!character->CanCatchInteractables && wearable && !wearable->IsWearableOnHead) return false;
    // Busy covers the scripted moves of the view too: jumps back and pop-ins set it.
    if (interactable.GetBusy()) return false;

    // Tested before the wearable rules, so on the head an item with both components is treated as
    // an InteractableWithCharacter and is not put on.
    if (InteractableWithCharacter* part = WithCharacter(interactable);
        part && ReceiverBodyPart == CharacterBodyPart::HEAD) {
        part->OnReleasedOnCharacter(*character);
        return true;
    }
    if (!wearable) return false;

    bool fits = false;
    // A zone left at NONE matches nothing, so wearables dropped there are refused.
    switch (ReceiverBodyPart) {
        case CharacterBodyPart::LEFTARM:
        case CharacterBodyPart::RIGHTARM: fits = wearable->IsWearableOnHand; break;
        case CharacterBodyPart::BODY: fits = wearable->IsWearableOnBody; break;
        case CharacterBodyPart::HEAD:
            if (wearable->IsWearableOnHead) character->PlayNormalSound();
            fits = wearable->IsWearableOnHead;
            break;
        case CharacterBodyPart::NONE: break;
    }
    if (!fits) return false;
    character->OnDragInteractable(interactable, ReceiverBodyPart);
    return true;
}

}  // namespace game
