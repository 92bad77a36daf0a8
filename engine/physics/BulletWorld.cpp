#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

const PhysicsRecord* RecordOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsRecord*>(o->getUserPointer()) : nullptr;
}

const ColliderProxy* ProxyOf(const btCollisionShape* s) {
    return s ? static_cast<const ColliderProxy*>(s->getUserPointer()) : nullptr;
}

// Broadphase rule: which two objects may touch or overlap at all.
bool MayCollide(const PhysicsRecord& a, const PhysicsRecord& b) {
    if (!a.collides || !b.collides) return false;
    if (a.body && a.body == b.body) return false;  // a body never touches itself
    if (!a.body && !b.body) return false;          // nothing happens between static colliders
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return (a.collidesWith & b.layers) != 0;
}

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsRecord* a = RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsRecord* b = RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && MayCollide(*a, *b);
    }
};

// The layer matrix between two children of compounds (or a child and a plain object): a body's
// colliders may sit on different layers.
bool ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ColliderProxy* a = ProxyOf(s0);
    const ColliderProxy* b = ProxyOf(s1);
    if (!a || !b) return true;
    return ((a->world->collidesWith(a->layer) >> b->layer) & 1u) != 0;
}

// Per-collider materials: Bullet combines per object, but a body's colliders may differ.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderProxy* a = ProxyOf(w0->getCollisionShape());
    const ColliderProxy* b = ProxyOf(w1->getCollisionShape());
    if (a && b && a->component && b->component) {
        const PhysicsMaterial& ma = a->component->material();
        const PhysicsMaterial& mb = b->component->material();
        cp.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
        cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    }
    return true;
}

bool Near(const btVector3& a, const btVector3& b, float eps) {
    return std::fabs(a.x() - b.x()) <= eps && std::fabs(a.y() - b.y()) <= eps &&
           std::fabs(a.z() - b.z()) <= eps;
}

bool Near(const btTransform& a, const btTransform& b) {
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    const float d = std::fabs(qa.dot(qb));  // q and -q are the same turn
    return Near(a.getOrigin(), b.getOrigin(), 1e-5f) && d >= 1.f - 1e-7f;
}

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
}

constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr int kCustomMaterial = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
// Farther than this in one step (100 m/s), a kinematic body is put, not moved.
constexpr float kKinematicTeleportDistance = 2.f;
// Below these speeds for two seconds a body sleeps (and stops) until touched or moved.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// The swept sphere of continuous collision, as a share of the body's thinnest half-size: inside
// the body, so it does not stop a body sliding along the floor it rests on.
constexpr float kSweptSphereShare = 0.8f;

// A body's collider layers count when the body owns the collider: nearest enabled Rigidbody on
// the collider's object or above it that is registered with this world.
Rigidbody* RegisteredBodyAbove(const GameObject& start) {
    for (const GameObject* g = &start; g; g = g->parentObject())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Bullet's memory goes through the C++ allocator like the rest of the game's, so that allocation
// counts and the sanitizers see it too.
void* BulletAllocate(size_t size) {
    return ::operator new(size);
}
void BulletFree(void* p) {
    ::operator delete(p);
}

}  // namespace

bool BulletWorld::RouteAllocations() {
    // Once, before the first world allocates anything.
    static const bool routed = [] {
        btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
        return true;
    }();
    return routed;
}

BulletWorld::BulletWorld(Context& context)
    : routed_(RouteAllocations()),
      context_(context),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      filter_(std::make_unique<LayerFilter>()) {
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    world_.setGravity(ToBullet(gravity_));
    // Static objects are few and move rarely; their boxes are refreshed when they do.
    world_.setForceUpdateAllAabbs(false);
    std::fill(std::begin(collidesWith_), std::end(collidesWith_), 0xFFFFFFFFu);
    // Process-wide hooks; they read only the shapes' own data, so every world can share them.
    gCompoundChildShapePairCallback = &ChildLayersCollide;
    gCompoundCompoundChildShapePairCallback = &ChildLayersCollide;
    gContactAddedCallback = &CombineMaterials;
}

BulletWorld::~BulletWorld() {
    shuttingDown_ = true;
    for (auto& c : colliders_) {
        if (c->object) world_.removeCollisionObject(c->object.get());
        c->component->proxy_ = nullptr;
        c->component->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeRigidBody(b->body.get());
        b->component->proxy_ = nullptr;
        b->component->world_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

// ---- settings --------------------------------------------------------------------------------

void BulletWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_.setGravity(ToBullet(gravity));
    for (auto& b : bodies_)
        if (b->body) {
            ConfigureBody(*b);
            b->body->activate(true);
        }
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        return;
    }
    const uint32_t before = collidesWith_[a];
    if (ignore) {
        collidesWith_[a] &= ~(1u << b);
        collidesWith_[b] &= ~(1u << a);
    } else {
        collidesWith_[a] |= 1u << b;
        collidesWith_[b] |= 1u << a;
    }
    if (collidesWith_[a] != before) RefilterAll();
}

bool BulletWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((collidesWith_[a] >> b) & 1u) == 0;
}

void BulletWorld::RefilterAll() {
    // Every object is placed anew, so that Bullet forgets pairs the matrix now refuses.
    for (auto& c : colliders_) Detach(*c);
    resolveAll_ = true;
}

// ---- registration ----------------------------------------------------------------------------

void BulletWorld::AddBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->component = &rb;
    p->transform = &rb.transform();
    p->serial = nextSerial_++;
    p->record.body = p.get();
    rb.proxy_ = p.get();
    bodies_.push_back(std::move(p));
    resolveAll_ = true;
}

void BulletWorld::RemoveBody(Rigidbody& rb) {
    BodyProxy* p = rb.proxy_;
    if (!p) return;
    for (auto& c : colliders_)
        if (c->owner == p) Detach(*c);
    if (p->body) {
        rb.velocity_ = FromBullet(p->body->getLinearVelocity());
        rb.angularVelocity_ = FromBullet(p->body->getAngularVelocity());
        if (p->inWorld) world_.removeRigidBody(p->body.get());
    }
    rb.proxy_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [p](const auto& b) { return b.get() == p; });
    if (it != bodies_.end()) bodies_.erase(it);
    resolveAll_ = true;
}

void BulletWorld::BodyChanged(Rigidbody& rb) {
    if (rb.proxy_) rb.proxy_->rebuild = true;
}

void BulletWorld::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->component = &collider;
    p->transform = &collider.transform();
    p->world = this;
    p->serial = nextSerial_++;
    collider.proxy_ = p.get();
    colliders_.push_back(std::move(p));
    Pend(*colliders_.back());
}

void BulletWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [p](const auto& c) { return c.get() == p; });
    std::unique_ptr<ColliderProxy> owned = std::move(*it);
    colliders_.erase(it);
    collider.proxy_ = nullptr;
    if (owned->pending) pending_.erase(std::remove(pending_.begin(), pending_.end(), p), pending_.end());
    Detach(*owned);
    // Last: the exits may run code that changes the world.
    contacts_.Forget(*owned, !shuttingDown_);
}

void BulletWorld::ColliderModeChanged(Collider& collider) {
    if (!collider.proxy_) return;
    Detach(*collider.proxy_);
    Pend(*collider.proxy_);
}

void BulletWorld::ColliderGeometryChanged(Collider& collider) {
    if (collider.proxy_) collider.proxy_->geometryDirty = true;
}

// ---- membership ------------------------------------------------------------------------------

BodyProxy* BulletWorld::FindOwner(const ColliderProxy& c) const {
    Rigidbody* rb = RegisteredBodyAbove(c.component->gameObject());
    return rb ? rb->proxy_ : nullptr;
}

void BulletWorld::Pend(ColliderProxy& c) {
    if (c.pending) return;
    c.pending = true;
    pending_.push_back(&c);
}

bool BulletWorld::MayHaveChangedBody(const ColliderProxy& c) const {
    if (!c.owner) return FindOwner(c) != nullptr;  // static colliders rarely move
    return !c.transform->IsChildOf(*c.owner->transform);
}

void BulletWorld::ResolveMembership() {
    const auto place = [this](ColliderProxy& c) {
        c.pending = false;
        BodyProxy* want = FindOwner(c);
        const bool compound = want && !c.component->isTrigger();
        const int layer = c.component->gameObject().layer();
        if (c.attached && c.owner == want && c.inCompound == compound && c.layer == layer) return;
        Detach(c);
        Attach(c, want);
    };
    // Attaching never adds or removes colliders; both lists go in registration order.
    if (resolveAll_) {
        for (auto& c : colliders_) place(*c);
    } else {
        std::sort(pending_.begin(), pending_.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
        for (ColliderProxy* c : pending_) place(*c);
    }
    resolveAll_ = false;
    pending_.clear();
}

void BulletWorld::Attach(ColliderProxy& c, BodyProxy* owner) {
    const Collider& col = *c.component;
    c.owner = owner;
    c.layer = col.gameObject().layer();
    c.inCompound = owner && !col.isTrigger();
    c.box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    c.box->setUserPointer(&c);
    c.halfExtents = btVector3(-1, -1, -1);  // forces the first sizing
    c.geometryDirty = true;
    UpdateGeometry(c);
    c.syncedVersion = c.transform->worldVersion();
    c.attached = true;
    if (c.inCompound) {
        auto pos = std::upper_bound(owner->solids.begin(), owner->solids.end(), c.serial,
                                    [](uint32_t s, const ColliderProxy* x) { return s < x->serial; });
        owner->solids.insert(pos, &c);
        owner->rebuild = true;
        return;
    }
    PhysicsRecord& r = c.record;
    r.body = owner;
    r.collider = &c;
    r.layers = 1u << c.layer;
    r.collidesWith = collidesWith_[c.layer];
    r.trigger = col.isTrigger();
    r.dynamic = owner && !owner->component->isKinematic();
    r.collides = !owner || owner->component->detectCollisions();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.box.get());
    c.object->setWorldTransform(c.pose);
    int flags = kCustomMaterial;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    // Triggers stay awake, so that sleeping bodies inside them still count as inside; static
    // solids sleep, so that Bullet leaves their pairs with sleeping bodies alone.
    if (r.trigger)
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    else if (!owner)
        c.object->forceActivationState(ISLAND_SLEEPING);
    c.object->setUserPointer(&r);
    world_.addCollisionObject(c.object.get());
    if (!r.trigger && !owner) {
        btVector3 lo, hi;
        c.box->getAabb(c.pose, lo, hi);
        WakeBodiesTouching(lo, hi);
    }
}

void BulletWorld::Detach(ColliderProxy& c) {
    if (!c.attached) return;
    if (c.inCompound && c.owner) {
        // The body leaves the world until the next sync rebuilds it: its shape may be this box.
        BodyProxy& b = *c.owner;
        b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), &c), b.solids.end());
        if (b.inWorld) {
            world_.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        if (b.shape)
            for (int i = b.shape->getNumChildShapes() - 1; i >= 0; --i)
                if (b.shape->getChildShape(i) == c.box.get()) b.shape->removeChildShapeByIndex(i);
        if (b.body && b.single) b.body->setCollisionShape(b.shape.get());
        b.single = false;
        b.rebuild = true;
    }
    if (c.object) {
        btVector3 lo, hi;
        c.box->getAabb(c.object->getWorldTransform(), lo, hi);
        const bool staticSolid = !c.record.trigger && !c.owner;
        world_.removeCollisionObject(c.object.get());
        c.object.reset();
        // Bodies resting on it must notice it has gone.
        if (staticSolid) WakeBodiesTouching(lo, hi);
    }
    c.box.reset();
    c.attached = false;
    c.inCompound = false;
    c.owner = nullptr;
}

// ---- bodies ----------------------------------------------------------------------------------

void BulletWorld::UpdateMassProperties(BodyProxy& b) {
    const Rigidbody& rb = *b.component;
    if (rb.isKinematic()) {
        b.body->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.single)
            b.solids.front()->box->calculateLocalInertia(rb.mass(), inertia);
        else if (b.shape->getNumChildShapes() > 0)
            b.shape->calculateLocalInertia(rb.mass(), inertia);
        b.body->setMassProps(rb.mass(), inertia);
    }
    b.body->updateInertiaTensor();
}

void BulletWorld::ConfigureBody(BodyProxy& b) {
    const Rigidbody& rb = *b.component;
    btRigidBody& body = *b.body;
    UpdateMassProperties(b);
    int flags = body.getCollisionFlags() | kCustomMaterial;
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    // Gravity per body: Bullet would otherwise reset it to the world's on every add.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBullet(gravity_) : btVector3(0, 0, 0));
    const float turn = rb.freezeRotation() ? 0.f : 1.f;
    body.setAngularFactor(btVector3(turn, turn, turn));
    if (rb.freezeRotation()) body.setAngularVelocity(btVector3(0, 0, 0));
    body.setDamping(0.f, 0.f);  // drag is applied by Step, with its own formula
    // Bullet's default (0.8 m/s) would stop a slowly drifting, weightless body after two seconds.
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    ConfigureContinuousCollision(body, rb);
}

// A dynamic body that moves farther than half its thinnest size in one step is swept as a
// sphere inside it, so a fast throw or a hard push cannot carry it through a thin wall. Slower
// bodies pay nothing.
void BulletWorld::ConfigureContinuousCollision(btRigidBody& body, const Rigidbody& rb) {
    if (rb.isKinematic() || !rb.continuousCollision()) {
        body.setCcdMotionThreshold(0.f);
        return;
    }
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float half = std::max(0.5f * std::min({size.x(), size.y(), size.z()}), kMinHalfExtent);
    body.setCcdMotionThreshold(half);
    body.setCcdSweptSphereRadius(kSweptSphereShare * half);
}

void BulletWorld::RebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.component;
    if (!b.shape) b.shape = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    if (b.inWorld) {
        world_.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    while (b.shape->getNumChildShapes() > 0)
        b.shape->removeChildShapeByIndex(b.shape->getNumChildShapes() - 1);
    PhysicsRecord& r = b.record;
    r.layers = 0;
    r.collidesWith = 0;
    b.single = b.solids.size() == 1;
    for (ColliderProxy* c : b.solids) {
        if (c->geometryDirty) UpdateGeometry(*c);
        if (!b.single) b.shape->addChildShape(c->pose, c->box.get());
        r.layers |= 1u << c->layer;
        r.collidesWith |= collidesWith_[c->layer];
    }
    b.offset = b.single ? b.solids.front()->pose : btTransform::getIdentity();
    btCollisionShape* shape =
        b.single ? static_cast<btCollisionShape*>(b.solids.front()->box.get()) : b.shape.get();
    r.body = &b;
    r.collider = nullptr;
    r.trigger = false;
    r.dynamic = !rb.isKinematic();
    r.collides = rb.detectCollisions();
    const Transform& t = *b.transform;
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
        info.m_startWorldTransform = PoseOf(t) * b.offset;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.record);
        b.syncedVersion = t.worldVersion();
        ConfigureBody(b);
        if (!rb.isKinematic()) {
            b.body->setLinearVelocity(ToBullet(rb.velocity_));
            b.body->setAngularVelocity(ToBullet(rb.freezeRotation() ? Vector3(0.f) : rb.angularVelocity_));
            b.body->applyCentralForce(ToBullet(rb.pendingForce_));
        }
        rb.pendingForce_ = Vector3(0.f);
    } else {
        b.body->setCollisionShape(shape);
        // The object stays where it is; the body moves with the box it is placed at.
        const btTransform pose = PoseOf(t) * b.offset;
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.syncedVersion = t.worldVersion();
        ConfigureBody(b);
    }
    world_.addRigidBody(b.body.get());
    b.inWorld = true;
    b.rebuild = false;
    RefreshOwnObjectsOf(b);
}

void BulletWorld::RefreshOwnObjectsOf(BodyProxy& b) {
    for (auto& c : colliders_) {
        if (c->owner != &b || !c->object) continue;
        c->record.dynamic = !b.component->isKinematic();
        c->record.collides = b.component->detectCollisions();
        // Out and in again, so the broadphase pairs follow the new record.
        world_.removeCollisionObject(c->object.get());
        world_.addCollisionObject(c->object.get());
    }
}

// ---- following transforms ----------------------------------------------------------------------

void BulletWorld::SetBoxSize(ColliderProxy& c) {
    const btVector3& h = c.halfExtents;
    const float margin = std::min(kDefaultMargin, 0.2f * std::min({h.x(), h.y(), h.z()}));
    c.box->setMargin(margin);
    c.box->setImplicitShapeDimensions(h - btVector3(margin, margin, margin));
}

bool BulletWorld::UpdateGeometry(ColliderProxy& c) {
    const Collider& col = *c.component;
    const Transform& t = *c.transform;
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 size = glm::abs(col.localBoxSize() * scale);
    const btVector3 half(std::max(0.5f * size.x, kMinHalfExtent), std::max(0.5f * size.y, kMinHalfExtent),
                         std::max(0.5f * size.z, kMinHalfExtent));
    btTransform pose;
    if (c.inCompound) {
        const Transform& bt = *c.owner->transform;
        if (&bt == &t) {
            pose = btTransform(btQuaternion::getIdentity(), ToBullet(col.center() * t.lossyScale()));
        } else {
            const Quaternion inv = glm::conjugate(bt.rotation());
            const Vector3 origin = inv * (t.TransformPoint(col.center()) - bt.position());
            pose = btTransform(ToBullet(glm::normalize(inv * t.rotation())), ToBullet(origin));
        }
    } else {
        pose = btTransform(ToBullet(t.rotation()), ToBullet(t.TransformPoint(col.center())));
    }
    c.geometryDirty = false;
    const bool resized = !Near(half, c.halfExtents, 1e-6f);
    const bool moved = !Near(pose, c.pose);
    if (resized) {
        c.halfExtents = half;
        SetBoxSize(c);
    }
    if (moved) c.pose = pose;
    return resized || moved;
}

void BulletWorld::SyncBody(BodyProxy& b) {
    if (!b.body || !b.inWorld) return;
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.component;
    const Transform& t = *b.transform;
    const uint32_t v = t.worldVersion();
    bool placed = false;
    bool reshaped = false;
    for (ColliderProxy* c : b.solids) {
        const uint32_t cv = c->transform == b.transform ? v : c->transform->worldVersion();
        if (!c->geometryDirty && cv == c->syncedVersion) continue;
        c->syncedVersion = cv;
        if (c->transform != b.transform && MayHaveChangedBody(*c)) Pend(*c);  // re-parented
        if (!UpdateGeometry(*c)) continue;
        reshaped = true;
        if (b.single) {
            b.offset = c->pose;
            placed = true;
            continue;
        }
        for (int i = 0; i < b.shape->getNumChildShapes(); ++i)
            if (b.shape->getChildShape(i) == c->box.get()) b.shape->updateChildTransform(i, c->pose, false);
    }
    const bool moved = v != b.syncedVersion || placed;
    if (moved) {
        // Moved by code or a tween: a kinematic body travels there within the step (and pushes
        // what is in the way); a dynamic one is put there, keeping its velocity.
        b.syncedVersion = v;
        const btTransform pose = PoseOf(t) * b.offset;
        // A jump longer than any tween makes in one step is a teleport: no velocity, no push.
        const bool teleport =
            rb.isKinematic() && pose.getOrigin().distance2(body.getWorldTransform().getOrigin()) >
                                    kKinematicTeleportDistance * kKinematicTeleportDistance;
        body.setWorldTransform(pose);
        if (!rb.isKinematic() || teleport) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
    }
    if (reshaped) {
        if (!b.single) b.shape->recalculateLocalAabb();
        UpdateMassProperties(b);
        body.activate(true);
    }
    if (reshaped || moved) world_.updateSingleAabb(&body);
}

void BulletWorld::SyncOwnObject(ColliderProxy& c) {
    if (!c.object) return;
    const uint32_t v = c.transform->worldVersion();
    if (!c.geometryDirty && v == c.syncedVersion) return;
    c.syncedVersion = v;
    if (MayHaveChangedBody(c)) Pend(c);  // re-parented
    btVector3 oldLo, oldHi;
    c.box->getAabb(c.object->getWorldTransform(), oldLo, oldHi);
    if (!UpdateGeometry(c)) return;
    c.object->setWorldTransform(c.pose);
    world_.updateSingleAabb(c.object.get());
    if (!c.record.trigger && !c.owner) {
        btVector3 lo, hi;
        c.box->getAabb(c.pose, lo, hi);
        lo.setMin(oldLo);
        hi.setMax(oldHi);
        WakeBodiesTouching(lo, hi);
    }
}

void BulletWorld::WakeBodiesTouching(const btVector3& lo, const btVector3& hi) {
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    for (auto& b : bodies_) {
        if (!b->inWorld || b->body->isActive()) continue;
        btVector3 blo, bhi;
        b->body->getCollisionShape()->getAabb(b->body->getWorldTransform(), blo, bhi);
        if (TestAabbAgainstAabb2(lo - pad, hi + pad, blo, bhi)) b->body->activate(true);
    }
}

void BulletWorld::Sync(uint32_t layers) {
    if (resolveAll_ || !pending_.empty()) ResolveMembership();
    for (auto& b : bodies_)
        if (b->rebuild) RebuildBody(*b);
    const bool all = layers == 0xFFFFFFFFu;  // bodies without a solid collider count then too
    for (auto& b : bodies_)
        if (all || (b->record.layers & layers)) SyncBody(*b);
    for (auto& c : colliders_)
        if (c->record.layers & layers) SyncOwnObject(*c);
}

// ---- stepping --------------------------------------------------------------------------------

void BulletWorld::WriteBack() {
    for (auto& b : bodies_) {
        if (!b->inWorld || b->component->isKinematic() || !b->body->isActive()) continue;
        const btTransform pose = b->body->getWorldTransform() * b->offset.inverse();
        Transform& t = *b->transform;
        t.SetPosition(FromBullet(pose.getOrigin()));
        t.SetRotation(FromBullet(pose.getRotation()));
        b->syncedVersion = t.worldVersion();
        // Colliders on the body's own object moved with it, nothing more.
        for (ColliderProxy* c : b->solids)
            if (c->transform == b->transform) c->syncedVersion = b->syncedVersion;
    }
}

void BulletWorld::Step(float dt) {
    if (!(dt > 0.f)) return;
    Sync();
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        const Rigidbody& rb = *b->component;
        if (!rb.isKinematic() && body.isActive()) {
            if (rb.drag() > 0.f) body.setLinearVelocity(body.getLinearVelocity() / (1.f + dt * rb.drag()));
            if (rb.angularDrag() > 0.f)
                body.setAngularVelocity(body.getAngularVelocity() / (1.f + dt * rb.angularDrag()));
        }
        b->preVelocity = body.getLinearVelocity();
    }
    world_.stepSimulation(dt, 0, dt);
    for (auto& b : bodies_)
        if (b->inWorld && b->component->isKinematic()) b->preVelocity = b->body->getLinearVelocity();
    WriteBack();
    contacts_.Update(dispatcher_);
}

ColliderProxy* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsRecord* r = RecordOf(object);
    if (!r) return nullptr;
    if (r->collider) return r->collider;
    if (!r->body) return nullptr;
    if (r->body->single) return r->body->solids.front();
    if (!r->body->shape) return nullptr;
    const btCompoundShape& shape = *r->body->shape;
    if (childIndex < 0 || childIndex >= shape.getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(shape.getChildShape(childIndex)->getUserPointer());
}

}  // namespace engine
