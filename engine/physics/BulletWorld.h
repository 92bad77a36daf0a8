// Bullet's side of the physics world. Included by the sources of engine/physics only: nothing
// outside this folder sees Bullet.
//
// Each Rigidbody is one btRigidBody with a compound shape holding its solid colliders. Static
// colliders and triggers (on a body or not) are collision objects of their own; a trigger on a
// body is moved to its transform before each step. Everything is visited in registration order,
// which keeps the simulation deterministic.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class Context;
class Rigidbody;
class BulletWorld;
struct BodyProxy;
struct ColliderProxy;

/// What the filters and callbacks read from a Bullet object's user pointer.
struct PhysicsRecord {
    BodyProxy* body = nullptr;          // the body the object moves with
    ColliderProxy* collider = nullptr;  // a single-collider object's collider; nullptr for a body
    uint32_t layers = 0;                // a bit per layer of its colliders
    uint32_t collidesWith = 0;          // the layers those may touch
    bool trigger = false;
    bool dynamic = false;  // moved by the solver
    bool collides = true;  // its body detects collisions
};

struct ColliderProxy {
    Collider* component = nullptr;
    Transform* transform = nullptr;  // the component's, kept to spare the look-up
    BulletWorld* world = nullptr;
    uint32_t serial = 0;
    BodyProxy* owner = nullptr;  // the body it moves with, if any
    bool attached = false;       // in the world, as a compound child or an object of its own
    bool pending = false;        // waits for its body to be looked up again
    bool inCompound = false;
    bool geometryDirty = true;
    int layer = 0;
    uint32_t syncedVersion = 0;
    btVector3 halfExtents{0, 0, 0};
    btTransform pose = btTransform::getIdentity();  // in the body's frame when in a compound
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    PhysicsRecord record;
};

struct BodyProxy {
    Rigidbody* component = nullptr;
    Transform* transform = nullptr;
    uint32_t serial = 0;
    bool inWorld = false;
    bool rebuild = true;  // compound members or settings changed
    uint32_t syncedVersion = 0;
    std::vector<ColliderProxy*> solids;  // by serial
    // A body of one solid collider uses that box itself (pairs of compounds cost allocations in
    // Bullet), placed at the box: `offset` is the box in the object's frame, identity for a
    // compound.
    bool single = false;
    btTransform offset = btTransform::getIdentity();
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    btVector3 preVelocity{0, 0, 0};  // before the latest step (kinematic: during it)
    PhysicsRecord record;
};

class BulletWorld {
public:
    explicit BulletWorld(Context& context);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t collidesWith(int layer) const { return collidesWith_[layer]; }

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Kinematic, gravity, collision detection, mass or rotation settings changed.
    void BodyChanged(Rigidbody& body);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// Trigger flag or layer changed: the collider is placed anew.
    void ColliderModeChanged(Collider& collider);
    /// Centre or size changed.
    void ColliderGeometryChanged(Collider& collider);

    /// Brings the world up to date with the transforms; objects on none of `layers` may wait
    /// (a ray cast cannot see them).
    void Sync(uint32_t layers = 0xFFFFFFFFu);
    void Step(float dt);
    int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                std::span<RaycastHit> hits, uint32_t layerMask);

    void BeginShutdown() { shuttingDown_ = true; }
    bool shuttingDown() const { return shuttingDown_; }

    /// The collider a contact point or ray hit of `object` belongs to (`childIndex` picks the
    /// child of a body's compound).
    static ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex);
    /// The Bullet body of a Rigidbody, once the world has built it.
    static btRigidBody* BodyOf(const Rigidbody& rb) { return rb.proxy_ ? rb.proxy_->body.get() : nullptr; }
    static void ConfigureContinuousCollision(btRigidBody& body, const Rigidbody& rb);

private:
    BodyProxy* FindOwner(const ColliderProxy& c) const;
    /// The collider's body is looked up again at the next sync.
    void Pend(ColliderProxy& c);
    /// Whether a move may have put the collider under another body (or none).
    bool MayHaveChangedBody(const ColliderProxy& c) const;
    void ResolveMembership();
    void Attach(ColliderProxy& c, BodyProxy* owner);
    void Detach(ColliderProxy& c);
    void RebuildBody(BodyProxy& b);
    void ConfigureBody(BodyProxy& b);
    void UpdateMassProperties(BodyProxy& b);
    void RefreshOwnObjectsOf(BodyProxy& b);
    void SyncBody(BodyProxy& b);
    void SyncOwnObject(ColliderProxy& c);
    /// Recomputes a collider's size and placement; true when either changed.
    bool UpdateGeometry(ColliderProxy& c);
    void SetBoxSize(ColliderProxy& c);
    void WriteBack();
    void WakeBodiesTouching(const btVector3& aabbMin, const btVector3& aabbMax);
    void RefilterAll();

    static bool RouteAllocations();

    bool routed_;  // first: Bullet's allocator is set before any member allocates
    Context& context_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;         // by serial
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // by serial
    ContactTracker contacts_;
    uint32_t collidesWith_[32];
    Vector3 gravity_{0.f, -9.81f, 0.f};
    uint32_t nextSerial_ = 1;
    std::vector<ColliderProxy*> pending_;  // colliders whose body is to be looked up
    bool resolveAll_ = false;              // bodies came or went: every collider is looked up
    bool shuttingDown_ = false;
};

}  // namespace engine
