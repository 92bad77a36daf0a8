/*
 * Validates a new box size before storing it and reporting the change.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    // Checked in full before storing, so (1, -2, 3) leaves the old size whole.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.f) {
            Log::Warning("box collider size ignored: each side must be a number >= 0 (on " +
                         gameObject().path() + ")");
            return;
        }
    size_ = size;
    ShapeChanged();
}

}  // namespace engine
