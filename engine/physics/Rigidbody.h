// A body moved by the physics world: gravity, velocity, forces and contacts. Its colliders are
// those on its object and on child objects without a body of their own. A kinematic body is not
// moved by physics: it follows its transform (set by code or tweens) and pushes dynamic bodies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BulletWorld;
class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step: dv = F * dt / mass
    Acceleration,    // like Force but ignoring mass: dv = a * dt
    Impulse,         // at once: dv = impulse / mass
    VelocityChange,  // at once, ignoring mass: dv = change
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Kilograms; values below 1e-7 or not finite are refused with a warning.
    void SetMass(float mass);

    /// World units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    /// A body turned dynamic starts at rest.
    void SetIsKinematic(bool on);
    /// Off: the body's colliders touch and trigger nothing (ray casts still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);

    /// Slows the body each step: v *= 1 / (1 + dt * drag). 0 keeps speed.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// Contacts and forces never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    /// Ignored on kinematic bodies and on bodies not in a running world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// On (the default): a dynamic body moving farther than half its thinnest size in a step is
    /// swept, so it stops at what it would otherwise pass through. Off for a body that must be
    /// free to sink into what it is pressed against.
    bool continuousCollision() const { return continuousCollision_; }
    void SetContinuousCollision(bool on);
    /// Resting bodies sleep until something touches or moves them.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_{0.f};  // kept while the body is out of the world
    Vector3 angularVelocity_{0.f};
    Vector3 pendingForce_{0.f};  // newtons asked for before the body joined the world
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool freezeRotation_ = false;
    bool continuousCollision_ = true;
    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
