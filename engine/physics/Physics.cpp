/*
 * Answers ray queries by finding the PhysicsWorld of the given context and handing the cast on to
 * it, with 0 hits when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Physics::RaycastNonAlloc(Context& context, const Vector3& origin, const Vector3& direction,
                             float maxDistance, std::span<RaycastHit> hits, uint32_t layerMask) {
    PhysicsWorld* world = context.Get<PhysicsWorld>();
    return world ? world->RaycastNonAlloc(origin, direction, maxDistance, hits, layerMask) : 0;
}

bool Physics::Raycast(Context& context, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask) {
    // The one-entry span makes the cast keep just the nearest hit, so the count is 0 or 1.
    return RaycastNonAlloc(context, origin, direction, maxDistance, std::span<RaycastHit>(&hit, 1),
                           layerMask) > 0;
}

}  // namespace engine
