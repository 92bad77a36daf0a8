// The five children of the nursery, made of rounded primitives: faces with three eye sets and a
// mouth, hair, pivots where held and worn things go, drop zones on the body parts, touch areas
// over worn things, and an animator with the poses the game asks for.
#pragma once

#include <array>

#include "engine/core/Scene.h"
#include "game/characters/Character.h"

namespace content::characters {

/// Lengths of the animator states, in seconds.
inline constexpr float kIdleSeconds = 2.4f;
inline constexpr float kWalkSeconds = 0.8f;
inline constexpr float kRunSeconds = 0.5f;
inline constexpr float kSurpriseSeconds = 1.f;
inline constexpr float kSitDownSeconds = 2.4f;

/// The root of a standing child is this high above the floor.
inline constexpr float kStandingHeight = 0.305f;

/// How the child looks.
struct ChildLook {
    const char* name;
    game::CharacterName characterName;
    bool isBoy;
    engine::Color skin;
    engine::Color hair;
    engine::Color shirt;
    engine::Color trousers;
};

/// The five looks, in CharacterName order.
const std::array<ChildLook, game::kCharacterCount>& ChildLooks();

/// One child under `parent`, woken once every field is set.
game::Character& AddChild(engine::Scene& scene, engine::GameObject* parent, const ChildLook& look);

/// The five children in "CharactersGroup" at the bus stop, in CharacterName order; the first
/// Play's introduction lets them off the bus into the front yard, the kitchen and the playroom.
void AddChildren(engine::Scene& scene);

/// The children and the seats of the nursery that are not part of a bigger prop.
void AddCharactersAndSeats(engine::Scene& scene);

}  // namespace content::characters
