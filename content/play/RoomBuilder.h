// Builds a room of the nursery from its plan (content/play/HousePlan.h): the shell, the tree of
// drawn parts, the movable things with their components, and the piles.
#pragma once

#include <string_view>

#include "content/play/HousePlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content::house {

/// The mesh a plan names.
std::shared_ptr<engine::Mesh> MakeMesh(const MeshPlan& mesh);

/// The shell under `shell`, the parts, things and piles under `view`.
void BuildRoom(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view,
               const RoomPlan& room);

/// The view of the room named `name` in house.json's list ("Kitchen"), or none (logged).
engine::GameObject* RoomViewNamed(engine::Scene& scene, std::string_view name);

/// One movable thing under `parent`, awake.
game::Interactable& BuildThing(engine::Scene& scene, engine::GameObject& parent, const ThingPlan& thing);

}  // namespace content::house
