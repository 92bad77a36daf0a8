// A half-line in world space: where it starts and the unit direction it points to.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};

    Ray() = default;
    /// The direction is normalised; a zero direction keeps +Z.
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_) {
        const float len = glm::length(direction_);
        if (len > 1e-12f) direction = direction_ / len;
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
