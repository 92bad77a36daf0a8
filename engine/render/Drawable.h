// Base of the components that put something on screen (meshes, sprites, particles). While
// enabled on an active object it is known to the Renderer, which culls it by its object's
// layer and by its bounds and asks it for draw items.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"

namespace engine {

class Camera;
class Renderer;

class Drawable : public Component {
public:
    /// Among transparent things, higher orders draw later (on top); sprites use it most.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// World bounding sphere for culling; false when it has nothing to draw.
    virtual bool GetWorldBounds(Vector3& center, float& radius) const = 0;
    /// Appends what `camera` draws of it.
    virtual void Emit(const Camera& camera, std::vector<DrawItem>& out) const = 0;

    uint32_t drawSequence() const { return sequence_; }

private:
    friend class Renderer;
    uint32_t sequence_ = 0;
    int slot_ = -1;  // index in the renderer's list
};

}  // namespace engine
