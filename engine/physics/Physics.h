// Queries of the physics world of a context, for components (they pass their context()).
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Context;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// Casts a ray from `origin` along `direction` (need not be unit length) up to `maxDistance`
    /// against the colliders on the layers of `layerMask` (bit n: layer n), triggers included.
    /// Fills `hits` with the nearest hits, nearest first, and returns how many; hits beyond the
    /// buffer's size are lost, and entries past the count are left as they were. Allocates
    /// nothing. Returns 0 when the context has no physics world.
    static int RaycastNonAlloc(Context& context, const Vector3& origin, const Vector3& direction,
                               float maxDistance, std::span<RaycastHit> hits,
                               uint32_t layerMask = kAllLayers);

    /// The nearest hit, if any.
    static bool Raycast(Context& context, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, uint32_t layerMask = kAllLayers);
};

}  // namespace engine
