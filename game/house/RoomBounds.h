// The space a room's things belong in, read from the room's own shell: between the inner faces
// of what stands on its side, front and back edges, and above the bottom of its floor.
#pragma once

#include "engine/core/Math.h"

namespace game {

class RoomController;

struct RoomBounds {
    engine::Vector3 innerMin{0.f};
    engine::Vector3 innerMax{0.f};
    /// Below this a thing has gone through the floor.
    float floorBottom = 0.f;
    bool valid = false;

    /// From the solid static colliders of the room outside its view (floor, walls, ceiling).
    static RoomBounds Of(const RoomController& room);
    bool Holds(const engine::Vector3& p) const;
    /// A free spot in the middle of the room, a little above the floor.
    engine::Vector3 Middle() const;
};

}  // namespace game
