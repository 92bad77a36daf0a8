#include "game/house/RoomBounds.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/house/RoomController.h"

namespace game {

namespace {

struct Box {
    engine::Vector3 min, max;
};

constexpr float kEdgeTolerance = 0.01f;
constexpr float kDropHeight = 1.5f;
// A piece thinner than this share of the room's width or depth is a wall.
constexpr float kWallShare = 0.25f;

bool Under(const engine::GameObject& g, const engine::GameObject* top) {
    for (const engine::GameObject* p = &g; p; p = p->parentObject())
        if (p == top) return true;
    return false;
}

Box WorldBox(const engine::Collider& c) {
    const engine::Transform& t = c.gameObject().transform();
    const engine::Vector3 half = 0.5f * c.localBoxSize();
    Box box{engine::Vector3(1e30f), engine::Vector3(-1e30f)};
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                     i & 4 ? half.z : -half.z);
        const engine::Vector3 p = t.TransformPoint(c.center() + corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// The inner face on one edge of an axis: the deepest face among the thin pieces that stand on
// that edge (walls; the floor and the ceiling reach across the room and say nothing about them).
void InnerFaces(const std::vector<Box>& pieces, const Box& outer, int axis, float& lo, float& hi) {
    lo = outer.min[axis];
    hi = outer.max[axis];
    const float across = outer.max[axis] - outer.min[axis];
    for (const Box& b : pieces) {
        if (b.max[axis] - b.min[axis] > kWallShare * across) continue;
        if (b.min[axis] <= outer.min[axis] + kEdgeTolerance) lo = std::max(lo, b.max[axis]);
        if (b.max[axis] >= outer.max[axis] - kEdgeTolerance) hi = std::min(hi, b.min[axis]);
    }
}

}  // namespace

RoomBounds RoomBounds::Of(const RoomController& room) {
    std::vector<engine::Collider*> colliders;
    room.gameObject().GetComponentsInChildren<engine::Collider>(colliders);
    std::vector<Box> pieces;
    Box outer{engine::Vector3(1e30f), engine::Vector3(-1e30f)};
    for (const engine::Collider* c : colliders) {
        if (c->isTrigger() || c->attachedRigidbody()) continue;
        if (room.RoomView && Under(c->gameObject(), room.RoomView.get())) continue;
        const Box b = WorldBox(*c);
        pieces.push_back(b);
        outer.min = glm::min(outer.min, b.min);
        outer.max = glm::max(outer.max, b.max);
    }
    RoomBounds bounds;
    if (pieces.empty()) return bounds;
    InnerFaces(pieces, outer, 0, bounds.innerMin.x, bounds.innerMax.x);
    InnerFaces(pieces, outer, 2, bounds.innerMin.z, bounds.innerMax.z);
    bounds.innerMin.y = bounds.floorBottom = outer.min.y;
    bounds.innerMax.y = outer.max.y;
    bounds.valid = bounds.innerMin.x < bounds.innerMax.x && bounds.innerMin.z < bounds.innerMax.z;
    return bounds;
}

bool RoomBounds::Holds(const engine::Vector3& p) const {
    // No top: balloons may rise as high as they like.
    return p.x >= innerMin.x && p.x <= innerMax.x && p.z >= innerMin.z && p.z <= innerMax.z &&
           p.y >= floorBottom;
}

engine::Vector3 RoomBounds::Middle() const {
    return {0.5f * (innerMin.x + innerMax.x), floorBottom + kDropHeight, 0.5f * (innerMin.z + innerMax.z)};
}

}  // namespace game
