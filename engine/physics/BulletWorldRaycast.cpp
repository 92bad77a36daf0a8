// Ray casts into a caller's buffer: the nearest hits on the masked layers, triggers included.
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Collects hits into the caller's buffer, nearest first. It rejects by layer twice: by whole
// object before the shape test, then by the collider that was hit.
class BufferRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    BufferRayCallback(const btVector3& from, const btVector3& to, float length, uint32_t mask,
                      std::span<RaycastHit> hits)
        : from_(from), to_(to), length_(length), mask_(mask), hits_(hits) {}

    int count() const { return count_; }

    // `layers` has a bit for each layer among the object's colliders, so a compound passes when
    // one child matches; addSingleResult then tests the child itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const PhysicsRecord*>(o->getUserPointer());
        return r && (r->layers & mask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex; a lone box has no
        // shape info and gets -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderProxy* c = BulletWorld::ColliderOf(r.m_collisionObject, child);
        // Every hit is wanted, so the fraction to beat stays at 1.
        if (!c || !c->component || ((mask_ >> c->layer) & 1u) == 0) return m_closestHitFraction;
        const float distance = r.m_hitFraction * length_;
        const int capacity = static_cast<int>(hits_.size());
        // A full buffer drops its farthest hit. With capacity 2 holding 3 and 7, a hit at 5
        // overwrites the 7, while one at 7 or beyond is refused here.
        if (count_ == capacity && !(distance < hits_[count_ - 1].distance)) return m_closestHitFraction;
        // Keep the buffer sorted, nearest first; equal distances keep the earlier hit first.
        int i = count_ < capacity ? count_++ : capacity - 1;
        while (i > 0 && hits_[i - 1].distance > distance) {
            hits_[i] = hits_[i - 1];
            --i;
        }
        RaycastHit& hit = hits_[i];
        hit.collider = c->component;
        hit.distance = distance;
        hit.point = FromBullet(from_.lerp(to_, r.m_hitFraction));
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        hit.normal = FromBullet(n.length2() > 0 ? n.normalized() : n);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

private:
    btVector3 from_, to_;
    float length_;
    uint32_t mask_;
    std::span<RaycastHit> hits_;
    int count_ = 0;
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                         std::span<RaycastHit> hits, uint32_t layerMask) {
    // The negated comparison also turns away a NaN distance; an infinite one passes and is capped
    // below.
    if (hits.empty() || layerMask == 0 || !(maxDistance > 0.f) || !Finite(origin) || !Finite(direction))
        return 0;
    const float len = glm::length(direction);
    if (!(len > 1e-12f)) return 0;
    const float distance = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
    // Transforms may have moved since the last step, so the masked layers are synced before the
    // test.
    Sync(layerMask);
    const btVector3 from = ToBullet(origin);
    // Dividing by the length makes the segment exactly `distance` long, so fraction times length
    // is a world distance: direction (0,0,5) with distance 10 ends 10 units away, not 50.
    const btVector3 to = ToBullet(origin + direction / len * distance);
    BufferRayCallback callback(from, to, distance, layerMask, hits);
    world_.rayTest(from, to, callback);
    return callback.count();
}

}  // namespace engine
