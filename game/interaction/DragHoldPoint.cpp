#include "game/interaction/DragHoldPoint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace game {

float DragHoldPoint::Reach(const engine::Collider* shape, const engine::Vector3& root,
                           const engine::Vector3& direction) {
    if (!shape) return 0.f;
    const engine::Transform& t = shape->transform();
    const engine::Vector3 half = shape->localBoxSize() * glm::abs(t.lossyScale()) * 0.5f;
    const engine::Quaternion turn = t.rotation();
    float reach = glm::dot(t.TransformPoint(shape->center()) - root, direction);
    for (int axis = 0; axis < 3; ++axis) {
        engine::Vector3 unit(0.f);
        unit[axis] = 1.f;
        reach += half[axis] * std::fabs(glm::dot(turn * unit, direction));
    }
    return reach;
}

engine::Vector3 DragHoldPoint::Find(engine::Context& context, const engine::Ray& ray,
                                    const engine::Rigidbody* own, const engine::Collider* shape,
                                    const engine::Vector3& root, const Box& bounds) {
    const engine::Vector3& d = ray.direction;
    // Beyond the back of the room nothing is held; past it the line of sight meets the far side.
    float farthest = kRayLength;
    const float backZ = bounds.max.z - std::max(0.f, Reach(shape, root, {0.f, 0.f, 1.f}));
    if (d.z > 1e-3f) farthest = std::clamp((backZ - ray.origin.z) / d.z, kNearest, kRayLength);

    std::array<engine::RaycastHit, 8> hits{};
    const int count = engine::Physics::RaycastNonAlloc(context, ray.origin, d, farthest, hits, kSolidLayers);
    float along = farthest;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        if (!hit.collider || hit.collider->isTrigger()) continue;
        // Loose things (the children included) are passed behind: coming round to their front the
        // held thing would push them away. It is drawn above the room wherever it hangs.
        if (const engine::Rigidbody* body = hit.rigidbody(); body && (body == own || !body->isKinematic()))
            continue;
        // Only what the player can see: the rooms' invisible walls keep things in, not the eye.
        if (!hit.collider->gameObject().GetComponentInChildren<engine::MeshRenderer>()) continue;
        const float facing = -glm::dot(d, hit.normal);
        if (facing <= 1e-3f) continue;  // met from inside or from behind
        const float gap = kClearance + std::max(0.f, Reach(shape, root, -hit.normal));
        along = hit.distance - gap / std::max(facing, kMinFacing);
        break;
    }
    // Over the front edge it hangs at the front of the room, still on the line of sight.
    if (d.z > 1e-3f) along = std::max(along, (bounds.min.z - ray.origin.z) / d.z);
    engine::Vector3 p = ray.GetPoint(std::max(along, kNearest));

    const float left = Reach(shape, root, {-1.f, 0.f, 0.f}) + kWallMargin;
    const float right = Reach(shape, root, {1.f, 0.f, 0.f}) + kWallMargin;
    const float low = bounds.min.x + left, high = bounds.max.x - right;
    p.x = low <= high ? std::clamp(p.x, low, high) : (bounds.min.x + bounds.max.x) * 0.5f;
    // Seen over nothing (past the back of the room), it still hangs clear of the floor.
    const float lowest = bounds.min.y + std::max(0.f, Reach(shape, root, {0.f, -1.f, 0.f})) + kFloorGap;
    p.y = std::clamp(p.y, std::min(lowest, bounds.max.y), bounds.max.y);
    p.z = std::clamp(p.z, bounds.min.z, bounds.max.z);
    return p;
}

}  // namespace game
