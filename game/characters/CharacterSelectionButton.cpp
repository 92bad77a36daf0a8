/*
 * Slides a child's picture between a hidden height and its resting height, and switches the whole
 * button on or off. Awake finds the touch area, hides the picture and adds the button to its
 * dock's list, so the dock knows a button only after that has run. Pop and GoDown animate the same
 * local Y, so each cancels the other's tween before starting.
 */
#include "game/characters/CharacterSelectionButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/house/SceneController.h"

namespace game {

namespace {

// Searches depth first and returns the first match: a child's whole subtree is searched before its
// next sibling. The starting object itself is not tested.
engine::GameObject* FindDescendant(engine::GameObject& g, const std::string& name) {
    for (int i = 0; i < g.transform().childCount(); ++i) {
        engine::GameObject& child = g.transform().GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CharacterSelectionButton::Awake() {
    // The touch area may ride on the moving picture, so it is looked for at any depth.
    if (engine::GameObject* detector = FindDescendant(gameObject(), "TouchDetector"))
        touchDetector = detector->GetComponent<engine::TouchCollider>();
    if (!touchDetector)
        engine::Log::Error("CharacterSelectionButton " + gameObject().path() + " has no TouchDetector");
    if (engine::GameObject* v = view.get()) {
        engine::Vector3 p = v->transform().localPosition();
        p.y = hiddenVerticalPosition;
        v->transform().SetLocalPosition(p);
    }
    // A dock set in the scene wins over the one found among the parents.
    if (!selectionDock) selectionDock = gameObject().GetComponentInParent<CharacterSelectionDock>();
    if (CharacterSelectionDock* dock = selectionDock.get())
        dock->characterSelectionButtons.emplace_back(this);
    else
        engine::Log::Error("CharacterSelectionButton " + gameObject().path() + " belongs to no dock");
}

void CharacterSelectionButton::SetButtonEnabled(bool isEnabled) {
    if (engine::GameObject* v = view.get()) v->SetActive(isEnabled);
    if (engine::TouchCollider* t = touchDetector.get()) t->SetEnabled(isEnabled);
    gameObject().SetActive(isEnabled);
}

// Matches by CharacterName among the characters listed in the shown room, skipping empty
// references; with no scene or room the answer is false.
bool CharacterSelectionButton::CheckIfCharacterIsInActualRoom() const {
    SceneController* scene = SceneController::instance();
    RoomController* room = scene ? scene->GetActualRoom() : nullptr;
    if (!room) return false;
    for (const engine::Ref<Character>& c : room->RoomCharacters)
        if (c && c->CharacterName == showingCharacter) return true;
    return false;
}

void CharacterSelectionButton::Pop(float delay) {
    engine::GameObject* v = view.get();
    if (!v) return;
    // Without this, a GoDown still running would pull against the rise. The view then waits at
    // -1.3 through the delay and rises in 0.4 seconds, so a delay of 0.1 ends at 0.5; OutBack
    // overshoots posY slightly before settling.
    engine::tween::Kill(v->transform());
    v->transform().SetLocalPosition({0.f, hiddenVerticalPosition, kPopDepth});
    engine::tween::LocalMoveY(v->transform(), posY, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay);
}

void CharacterSelectionButton::GoDown() {
    engine::GameObject* v = view.get();
    if (!v) return;
    // Also cancels a Pop still waiting out its delay. The move starts from the current height, so
    // a half-risen picture does not jump.
    engine::tween::Kill(v->transform());
    engine::tween::LocalMoveY(v->transform(), hiddenVerticalPosition, kGoDownSeconds)
        .SetEase(engine::Ease::OutExpo);
}

void CharacterSelectionButton::ExportState(engine::StateWriter& out) const {
    // Written as a number, unlike the name text in Character's dump: MIA appears as 2.
    out.Field("showingCharacter", static_cast<int>(showingCharacter));
    out.Field("positionInDock", positionInDock);
    if (engine::GameObject* v = view.get()) out.Field("viewLocalPosition", v->transform().localPosition());
}

}  // namespace game
