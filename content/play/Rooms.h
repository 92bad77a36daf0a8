// The seven rooms of the nursery, one builder each. A room's shell (floor, walls, ceiling and
// the invisible walls that close it off) goes under `shell` and stays solid whatever the
// camera shows; its furniture and props go under `view`, the room's view.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content::house {

void BuildFrontYard(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildKitchen(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildPlayroom(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildTheatre(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildBedroom(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildBathroom(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);
void BuildBackYard(engine::Scene& scene, engine::GameObject& shell, engine::GameObject& view);

}  // namespace content::house
