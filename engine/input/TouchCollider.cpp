/*
 * Tests a pointer's ray against a rectangle rebuilt on each call from the current camera and
 * transform. The rectangle's axes are the camera's right and up, turned by the object's roll, and
 * the ray is cut with the plane through its centre that faces the camera. Enabling and disabling
 * keep the event system's list of areas in step.
 */
#include "engine/input/TouchCollider.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"

namespace engine {

bool TouchCollider::Raycast(const Camera& camera, const Ray& ray, Vector3& hitPoint, float& distance) const {
    const Transform& cam = camera.transform();
    const Quaternion camRot = cam.rotation();
    const Vector3 f = camRot * Vector3(0, 0, 1);
    const Vector3 r = camRot * Vector3(1, 0, 0);
    const Vector3 u = camRot * Vector3(0, 1, 0);

    const Transform& t = transform();
    // The object's turn about the view axis, read from its right axis as the camera sees it
    // (from its up axis when the right axis points along the view).
    float c = glm::dot(t.right(), r), s = glm::dot(t.right(), u);
    if (c * c + s * s < 1e-8f) {
        const Vector3 up = t.up();
        c = glm::dot(up, u);
        s = -glm::dot(up, r);
    }
    const float len = std::sqrt(c * c + s * s);
    if (len < 1e-6f) {
        c = 1.f;
        s = 0.f;
    } else {
        c /= len;
        s /= len;
    }
    // When the object's right axis lies along the camera's up, c is 0 and s is 1, so rectRight
    // becomes u and rectUp becomes -r.
    const Vector3 rectRight = c * r + s * u;
    const Vector3 rectUp = -s * r + c * u;

    const Vector3 scale = t.lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const Vector3 centre = t.position() + rectRight * (offset.x * sx) + rectUp * (offset.y * sy);

    if (glm::dot(centre - cam.position(), f) < camera.nearClipPlane) return false;
    const float denom = glm::dot(ray.direction, f);
    if (denom <= 1e-6f) return false;
    const float along = glm::dot(centre - ray.origin, f) / denom;
    if (!(along >= 0.f)) return false;  // also refuses NaN
    const Vector3 q = ray.GetPoint(along);
    const Vector3 d = q - centre;
    // A width of 2 at scale 3 reaches 3 units to either side of the centre, and a point exactly on
    // the edge still hits.
    if (std::fabs(glm::dot(d, rectRight)) > 0.5f * std::fabs(size.x) * sx) return false;
    if (std::fabs(glm::dot(d, rectUp)) > 0.5f * std::fabs(size.y) * sy) return false;
    hitPoint = q;
    distance = along;
    return true;
}

void TouchCollider::OnEnable() {
    registeredWith_ = context().Get<EventSystem>();
    if (registeredWith_) registeredWith_->AddTouchCollider(*this);
}

void TouchCollider::OnDisable() {
    if (registeredWith_) registeredWith_->RemoveTouchCollider(*this);
    registeredWith_ = nullptr;
}

}  // namespace engine
