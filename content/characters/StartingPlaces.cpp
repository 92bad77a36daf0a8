#include "content/characters/StartingPlaces.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/CharacterPose.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"

namespace content::characters {

const std::array<StartingPlaces::Place, game::kCharacterCount>& StartingPlaces::Places() {
    // The runners' places in the house and the walkers' in the yard, as the bus leaves them.
    static const std::array<Place, game::kCharacterCount> places{{
        {1, {2.73f, 0.305f, 0.45f}},
        {1, {-1.12f, 0.305f, -1.56f}},
        {0, {-0.2f, 0.305f, -2.f}},
        {0, {0.8f, 0.305f, 0.5f}},
        // The bus leaves the third runner by the robot's corner, where the robot hides it; a step
        // toward the middle keeps it in sight.
        {2, {0.3f, 0.305f, 1.2f}},
    }};
    return places;
}

void StartingPlaces::Start() {
    const game::SceneController* scene = game::SceneController::instance();
    for (size_t i = 0; i < Children.size(); ++i) {
        game::Character* child = Children[i].get();
        if (!child) continue;
        const Place& place = Places()[i];
        game::RoomController* room = scene ? scene->GetRoom(place.room) : nullptr;
        if (!room) {
            engine::Log::Error("StartingPlaces: no room " + std::to_string(place.room) + " for " +
                               child->gameObject().name);
            continue;
        }
        room->OnCharacterJoined(*child);
        child->transform().SetLocalPosition(place.position);
        child->transform().SetLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
        // Standing still with a normal face, blinking from now on.
        if (game::CharacterPose* pose = child->CharacterPose()) {
            pose->ShowAnimation("Idle");
            pose->ShowEyesNormal();
            pose->SetMouthVisible(false);
        }
    }
}

}  // namespace content::characters
