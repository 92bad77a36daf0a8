#include "engine/core/Math.h"

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0.f) r += 360.f;
    // fmod of a tiny negative can round up to exactly 360
    if (r >= 360.f) r = 0.f;
    return r;
}

float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    return d > 180.f ? d - 360.f : d;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion FromEuler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz, so R[1][2] = -sin(x), R[0][2] / R[2][2] give y and R[1][0] / R[1][1] give z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = std::clamp(-R(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.f;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);  // forward parallel to up
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;  // columns: the images of +X, +Y, +Z
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace math
}  // namespace engine
