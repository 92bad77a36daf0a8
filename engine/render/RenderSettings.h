// Scene-wide lighting settings: the ambient light every lit surface receives.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    /// Soft fill from every side; lit colour = albedo x (ambientLight x ambientIntensity + lights).
    Color ambientLight{0.55f, 0.55f, 0.6f, 1.f};
    float ambientIntensity = 1.f;
};

}  // namespace engine
