/*
 * Passes the begin, move and end of a drag on to a dock, tagged with the child the button shows at
 * that moment. Awake looks the button up once; the three handlers then go through Target and do
 * nothing when it yields no dock.
 */
#include "game/characters/CharacterSelectionButtonTouchDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionDock.h"

namespace game {

void CharacterSelectionButtonTouchDetector::Awake() {
    button = gameObject().GetComponentInParent<CharacterSelectionButton>();
    if (!button)
        engine::Log::Error("CharacterSelectionButtonTouchDetector on " + gameObject().path() +
                           " has no button above it");
}

// The dock set in the scene wins, and the button's own dock is the fallback. A missing button
// gives null first, so a handler that got a dock may read button->showingCharacter.
CharacterSelectionDock* CharacterSelectionButtonTouchDetector::Target() const {
    if (!button) return nullptr;
    if (CharacterSelectionDock* d = dock.get()) return d;
    return button->selectionDock.get();
}

void CharacterSelectionButtonTouchDetector::OnBeginDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* d = Target()) d->OnDragBeginOnButton(eventData, button->showingCharacter);
}

void CharacterSelectionButtonTouchDetector::OnDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* d = Target()) d->OnDragOnButton(eventData, button->showingCharacter);
}

void CharacterSelectionButtonTouchDetector::OnEndDrag(engine::PointerEventData& eventData) {
    if (CharacterSelectionDock* d = Target()) d->OnDragEndOnButton(eventData, button->showingCharacter);
}

}  // namespace game
