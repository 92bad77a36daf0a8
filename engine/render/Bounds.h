// An axis-aligned box by its centre and half-size.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};  // half the size

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(const Vector3& p) {
        const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace engine
