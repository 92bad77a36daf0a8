/*
 * Holds a collider's settings and tells the physics world when they change. Enabling finds the
 * world in the context and registers the collider; disabling removes it and clears the pointer, so
 * setters called while there is no world only store their value. A material change is stored
 * without notifying the world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_ && proxy_) world_->bullet().RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Warning("collider centre ignored: not a number (on " + gameObject().path() + ")");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cause the collider to be placed anew.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) world_->bullet().ColliderModeChanged(*this);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    // Negative, infinite and NaN values all become 0.
    const auto clean = [](float v) { return std::isfinite(v) ? std::max(v, 0.f) : 0.f; };
    material_ = {clean(material.friction), clean(material.bounciness)};
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest active body wins; a disabled one is passed over and the search goes on upward.
    for (const GameObject* g = &gameObject(); g; g = g->parentObject())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::ShapeChanged() {
    if (world_) world_->bullet().ColliderGeometryChanged(*this);
}

void Collider::OnEnable() {
    world_ = context().Get<PhysicsWorld>();
    if (world_) world_->bullet().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->bullet().RemoveCollider(*this);
    world_ = nullptr;
}

void Collider::OnLayerChanged() {
    if (world_) world_->bullet().ColliderModeChanged(*this);
}

}  // namespace engine
