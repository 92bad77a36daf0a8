// Base of the shapes that collide. A collider joins the nearest Rigidbody on its object or on an
// ancestor (the body's colliders move as one compound); without one it is static and follows its
// transform when code or a tween moves it. Its layer is its object's layer. A trigger collides
// with nothing and reports what overlaps it (OnTriggerEnter / OnTriggerExit).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class BulletWorld;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
public:
    ~Collider() override;

    /// Centre of the shape in the object's local units.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const PhysicsMaterial& material() const { return material_; }
    /// Takes effect at the next contact step; friction and bounciness are clamped to >= 0.
    void SetMaterial(const PhysicsMaterial& material);

    /// The body this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// The box the shape fills, in the object's local units, centred on center().
    virtual Vector3 localBoxSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

protected:
    /// A subclass's shape changed size.
    void ShapeChanged();

private:
    friend class BulletWorld;

    Vector3 center_{0.f};
    PhysicsMaterial material_;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
