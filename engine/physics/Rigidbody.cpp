/*
 * Keeps a body's settings in its own fields and passes changes on to Bullet while a Bullet body
 * exists. OnEnable finds the context's PhysicsWorld and adds the body; OnDisable takes it out.
 * BulletWorld::BodyOf may give null, so the setters store the value first and then update the live
 * body if there is one. Changes of mass, kinematic state and collision detection go through
 * BodyChanged.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // OnDisable clears world_, so this acts only on a body still in the world.
    if (world_ && proxy_) world_->bullet().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails every comparison, so the range test alone would let it through. The lower bound
    // also keeps the division by mass_ in AddForce away from zero.
    if (!std::isfinite(mass) || mass < 1e-7f) {
        Log::Warning("rigid body mass ignored: must be a number >= 1e-7 (got " + std::to_string(mass) +
                     " on " + gameObject().path() + ")");
        return;
    }
    mass_ = mass;
    if (world_) world_->bullet().BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    // Steps change the speed inside Bullet, so the live body is asked first and velocity_ serves
    // only without one.
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) return FromBullet(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Warning("rigid body velocity ignored: not a number (on " + gameObject().path() + ")");
        return;
    }
    velocity_ = v;
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) {
        if (isKinematic_) return;
        b->setLinearVelocity(ToBullet(v));
        // Bullet does not move sleeping bodies, so a new speed must wake this one; a zero leaves a
        // resting body asleep.
        if (v != Vector3(0.f)) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) return FromBullet(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Warning("rigid body angular velocity ignored: not a number (on " + gameObject().path() + ")");
        return;
    }
    angularVelocity_ = v;
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) {
        if (isKinematic_) return;
        // Setting the velocity directly bypasses the angular factor from SetFreezeRotation, so a
        // frozen body needs the zero here.
        b->setAngularVelocity(ToBullet(freezeRotation_ ? Vector3(0.f) : v));
        if (v != Vector3(0.f)) b->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) {
        // Bullet keeps gravity per body, so turning it off means setting zero on this one. A
        // sleeping body must then wake to feel the change.
        b->setGravity(on && !isKinematic_ ? ToBullet(world_->gravity()) : btVector3(0, 0, 0));
        b->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // Stored and live velocities are both cleared, so no old speed survives the switch in either
    // direction.
    velocity_ = angularVelocity_ = Vector3(0.f);
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (world_) world_->bullet().BodyChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool on) {
    if (on == detectCollisions_) return;
    detectCollisions_ = on;
    if (world_) world_->bullet().BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // NaN and infinity become 0, and so does a negative such as -2, so drag never adds speed.
    drag_ = std::isfinite(drag) ? std::max(drag, 0.f) : 0.f;
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.f) : 0.f;
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (on == continuousCollision_) return;
    continuousCollision_ = on;
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) BulletWorld::ConfigureContinuousCollision(*b, *this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    if (on == freezeRotation_) return;
    freezeRotation_ = on;
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) {
        const float turn = on ? 0.f : 1.f;
        b->setAngularFactor(btVector3(turn, turn, turn));
        // The angular factor scales only later impulses; spin the body already has would go on
        // without this.
        if (on) b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning("force ignored: not a number (on " + gameObject().path() + ")");
        return;
    }
    if (isKinematic_ || !world_) return;
    btRigidBody* b = BulletWorld::BodyOf(*this);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // An acceleration of 3 on a mass of 2 becomes 6 newtons. Without a Bullet body yet,
            // the force waits in pendingForce_.
            const Vector3 newtons = mode == ForceMode::Force ? force : force * mass_;
            if (b)
                b->applyCentralForce(ToBullet(newtons));
            else
                pendingForce_ += newtons;
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 on a mass of 2 adds 5 to the velocity, at once and not over the
            // next step.
            const Vector3 change = mode == ForceMode::Impulse ? force / mass_ : force;
            if (b)
                b->setLinearVelocity(b->getLinearVelocity() + ToBullet(change));
            else
                velocity_ += change;
            break;
        }
    }
    if (b) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BulletWorld::BodyOf(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BulletWorld::BodyOf(*this)) b->activate(true);
}

void Rigidbody::OnEnable() {
    world_ = context().Get<PhysicsWorld>();
    if (world_) world_->bullet().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Must come before world_ is cleared, since the removal goes through it.
    if (world_) world_->bullet().RemoveBody(*this);
    world_ = nullptr;
}

}  // namespace engine
