// One hit of a physics ray cast. An entry whose collider is empty holds no hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0.f};
    /// The surface normal at the hit, in world space.
    Vector3 normal{0.f};
    /// From the ray's origin to the hit.
    float distance = 0.f;

    /// The collider's body, or nullptr for a static collider (or an empty entry).
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

}  // namespace engine
