// Where a held thing hangs for a point on the screen: on the line of sight through that point,
// just in front of the first fixed thing seen on it (the floor, furniture, a wall), so the thing
// shows where the finger shows it, passes in front of the furniture, and let go it lands on what
// it was shown over. Kept inside the room's walls with a margin.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {
class Collider;
class Context;
class Rigidbody;
}  // namespace engine

namespace game {

class DragHoldPoint {
public:
    /// The held shape keeps this far from the surface it is shown over.
    static constexpr float kClearance = 0.15f;
    /// The least it keeps off the floor where the line of sight leaves the room.
    static constexpr float kFloorGap = 0.03f;
    /// And this much further from the room's side walls, so a neighbour squeezed between them is
    /// pressed against the wall, not through it.
    static constexpr float kWallMargin = 0.15f;
    static constexpr float kRayLength = 25.f;
    /// Surfaces seen at a grazing angle would pull the thing far toward the camera.
    static constexpr float kMinFacing = 0.15f;
    /// Never nearer the camera than this along the line of sight.
    static constexpr float kNearest = 1.f;
    /// Receivers (13), the between-things triggers (14), the children (15, whatever holds them),
    /// other held things (16) and held views (31) are not surfaces to hang in front of.
    static constexpr uint32_t kSolidLayers =
        ~((1u << 13) | (1u << 14) | (1u << 15) | (1u << 16) | (1u << 31));

    /// The box the root must stay in (the drag bounds of the room in view).
    struct Box {
        engine::Vector3 min{0.f}, max{0.f};
    };

    /// The point for the root of a held thing whose body is `own` and whose solid shape is
    /// `shape` (either may be null), now at `root`, for the line of sight `ray`.
    static engine::Vector3 Find(engine::Context& context, const engine::Ray& ray,
                                const engine::Rigidbody* own, const engine::Collider* shape,
                                const engine::Vector3& root, const Box& bounds);
    /// How far `shape` reaches from `root` along the unit `direction`.
    static float Reach(const engine::Collider* shape, const engine::Vector3& root,
                       const engine::Vector3& direction);
};

}  // namespace game
