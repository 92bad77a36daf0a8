// The drawer of children at the bottom of the screen: a tray that slides up from the bottom
// edge with a round picture per child, the handle at the right, and the drop zone that sends a
// child home.
#pragma once

#include "engine/core/Scene.h"

namespace content::characters {

/// Builds the dock under the main camera and links it to the five children found in the scene.
/// A missing camera or child is reported; the dock is built without it.
void BuildDock(engine::Scene& scene);

}  // namespace content::characters
