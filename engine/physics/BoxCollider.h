// A box-shaped collider: `size` in the object's local units, scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    /// Negative or non-finite components are refused with a warning.
    void SetSize(const Vector3& size);

    Vector3 localBoxSize() const override { return size_; }

private:
    Vector3 size_{1.f};
};

}  // namespace engine
