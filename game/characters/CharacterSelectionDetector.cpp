/*
 * Sends a child home when it is let go here while the drawer is open. Every check comes before the
 * first change, so a refused drop returns false and leaves the child as it was. An accepted drop
 * goes on to the dock, the child's room, the child itself and then the smoke and sound, and
 * returns true even if those effects are unavailable.
 */
#include "game/characters/CharacterSelectionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/house/EffectsController.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/kit/SceneSound.h"

namespace game {

bool CharacterSelectionDetector::OnDragEndedOverThis(Interactable& interactable) {
    if (interactable.InteractableType != InteractableType::CHARACTER) return false;
    Character* character = interactable.GetComponent<Character>();
    CharacterSelectionDock* selection = dock.get();
    if (!character || !selection) return false;
    CharacterSelectionDockSlider* drawer = selection->slider.get();
    if (!drawer || !drawer->dockOpened) return false;

    character->ReleaseWearables(true);
    selection->AddCharacterToDock(character->CharacterName);
    // The room that has the child, which the view may have left while it was carried here.
    if (SceneController* scene = SceneController::instance())
        if (RoomController* room = scene->GetRoom(character->ActualRoomNumber))
            room->OnCharacterLeft(*character);
    character->gameObject().SetActive(false);
    EffectsController* effects = EffectsController::instance();
    engine::Camera* camera = engine::Camera::main(context());
    // The smoke is placed in screen coordinates, as in the dock's pull, so the child's world
    // position has to be projected through the camera first.
    if (effects && camera)
        effects->ShowSmokeParticles(camera->WorldToScreenPoint(character->transform().position()));
    if (SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->CloseWindow);
    return true;
}

}  // namespace game
