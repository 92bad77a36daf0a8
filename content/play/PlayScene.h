// The play scene: the nursery's seven rooms as a dollhouse cut-away seen from the front, the
// camera rig, the lights, the street with its cars, the shared effects and the interface.
#pragma once

namespace engine {
class Scene;
}

namespace content::play {

/// Builds the whole play scene. The camera rig stands at (0, −1.8, −9.7) with the main camera
/// at local (0, 4.4, 0) in it, so that the camera looks into room 0 from just above the height
/// of a child's head; moving the camera's local X by 9.5 shows the next room.
void BuildPlayScene(engine::Scene& scene);

}  // namespace content::play
