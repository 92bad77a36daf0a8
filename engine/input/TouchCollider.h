// A 2D touch area: a rectangle that always faces the camera, at its object's depth. It follows
// the object's position, its x/y scale and its rotation about the camera's view axis only, so a
// tilted or turned object keeps an upright, full-size area for the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera;
class EventSystem;

class TouchCollider : public Component {
public:
    /// Width and height in the object's local units (multiplied by its scale).
    Vector2 size{1.f, 1.f};
    /// Centre of the rectangle relative to the object, in the rectangle's own axes.
    Vector2 offset{0.f, 0.f};

    /// Where `ray` (from `camera`) meets the rectangle: the world point and the distance along
    /// the ray. False when it misses, or when the rectangle is behind the camera's near plane.
    bool Raycast(const Camera& camera, const Ray& ray, Vector3& hitPoint, float& distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    EventSystem* registeredWith_ = nullptr;
};

}  // namespace engine
