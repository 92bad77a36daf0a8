// Vector, quaternion and colour types of the engine, and the Euler-angle convention.
//
// Coordinates: Y up, X right, Z away from the camera (left-handed), angles in degrees.
// Euler angles (x, y, z) rotate about Z, then X, then Y: q = qY * qX * qZ. Reading them back
// gives each angle in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm's constructor order is (w, x, y, z)
using Matrix4 = glm::mat4;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    /// 0xRRGGBB, as written in the palette, fully opaque.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
/// Wraps an angle into [0, 360).
float Repeat360(float degrees);
/// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b);

/// Rotation from Euler angles in degrees, in the engine's convention (Z, then X, then Y).
Quaternion FromEuler(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation that turns +Z to `forward` with +Y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }

}  // namespace math
}  // namespace engine
