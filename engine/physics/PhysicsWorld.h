// The physics world of an engine: steps the bodies at the fixed rate, keeps static colliders and
// kinematic bodies on their transforms, tracks contacts and trigger overlaps, and answers ray
// casts. After each step it calls OnCollisionEnter once per new touch and OnTriggerEnter /
// OnTriggerExit once per overlap, on the enabled components of both colliders' objects (and of
// their bodies' objects when a collider sits on a child). A collider that is disabled,
// deactivated or destroyed while overlapping sends its exits at once. A Collision's normal points
// from the other collider toward the one hearing it; its relative velocity is the hearer's body
// velocity minus the other's, just before the step in which they touched.
//
// Layers: a pair of layers collides unless IgnoreLayerCollision says otherwise. Touch and
// trigger calls need a body on at least one side. The same inputs give the same results bit for
// bit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class BulletWorld;
class Context;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kMaxRayDistance = 100000.f;

    explicit PhysicsWorld(Context& context);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    /// Whether colliders on layers a and b pass through each other (both orders).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// See Physics::RaycastNonAlloc. The distance is capped at kMaxRayDistance.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, float maxDistance,
                        std::span<RaycastHit> hits, uint32_t layerMask = 0xFFFFFFFFu);

    /// Brings the world up to date with transforms moved since the last step (done before every
    /// step, and for the cast's layers before every ray cast).
    void SyncTransforms();

    void FixedStep(float dt) override;
    void BeforeShutdown() override;

private:
    friend class Collider;
    friend class Rigidbody;
    BulletWorld& bullet() { return *bullet_; }

    std::unique_ptr<BulletWorld> bullet_;
};

}  // namespace engine
