// Puts the children where the bus introduction leaves them when the game starts: two in the
// front yard, two in the kitchen, one in the playroom.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/characters/Character.h"

namespace content::characters {

class StartingPlaces : public engine::Component {
public:
    struct Place {
        int room;
        engine::Vector3 position;  // in the room's space
    };
    /// By CharacterName: Coco and Neil in the kitchen, Mia and Gus in the front yard, Matt in
    /// the playroom.
    static const std::array<Place, game::kCharacterCount>& Places();

    // Set in the scene, by CharacterName.
    std::array<engine::Ref<game::Character>, game::kCharacterCount> Children;

    void Start() override;
};

}  // namespace content::characters
