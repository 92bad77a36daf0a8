// A plain seat for the children on the front yard's bench: drop a child on the bench and it
// sits there smiling until a finger pulls it off again.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/characters/CaptureCharacter.h"

namespace content::props {

/// The seat on `bench` (its node: origin on the ground, seat top 0.57 up, the back at +Z).
game::CaptureCharacter& AddBenchSeat(engine::Scene& scene, engine::GameObject& bench);

/// The seat on the front yard's bench; none (and an error line) when the bench is missing.
void AddSeats(engine::Scene& scene);

}  // namespace content::props
