/*
 * Forwards the begin, move and end of a drag on a button to the dock, adding characterName so the
 * dock can tell which child is meant; with no dock set, the events are dropped.
 */
#include "game/characters/CharacterSelectionButtonTouch.h"

#include "game/characters/CharacterSelectionDock.h"

namespace game {

void CharacterSelectionButtonTouch::OnBeginDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* dock = characterSelectionDock.get())
        dock->OnDragBeginOnButton(eventData, characterName);
}

void CharacterSelectionButtonTouch::OnDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* dock = characterSelectionDock.get())
        dock->OnDragOnButton(eventData, characterName);
}

void CharacterSelectionButtonTouch::OnEndDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* dock = characterSelectionDock.get())
        dock->OnDragEndOnButton(eventData, characterName);
}

}  // namespace game
