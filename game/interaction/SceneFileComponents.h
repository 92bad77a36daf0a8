// The game's component types that scene files may name, by their type names.
#pragma once

#include "engine/core/ComponentTypes.h"

namespace game {

const engine::ComponentTypes& SceneFileComponents();

}  // namespace game
