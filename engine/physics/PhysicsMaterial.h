// How a collider's surface meets another: sliding friction and bounce. Two touching colliders use
// the average of their values.
#pragma once

namespace engine {

struct PhysicsMaterial {
    /// 0 slides like ice; 1 and above grips.
    float friction = 0.6f;
    /// 0 does not bounce; 1 keeps all of the speed it came in with.
    float bounciness = 0.f;

    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
