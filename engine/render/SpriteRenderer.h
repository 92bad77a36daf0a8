// Draws a sprite in the world: a quad facing -Z (towards an unturned camera), as large as the
// sprite's pixels divided by its pixels per unit, placed by its pivot. Unlit and alpha blended
// unless a material says otherwise.
#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Optional: blending, lighting and tint; its texture is replaced by the sprite's.
    std::shared_ptr<Material> sharedMaterial;

    /// The quad's corners in the object's space: the sprite's world size around its pivot.
    Vector2 localMin() const;
    Vector2 localMax() const;

    bool GetWorldBounds(Vector3& center, float& radius) const override;
    void Emit(const Camera& camera, std::vector<DrawItem>& out) const override;
    void ExportState(StateWriter& out) const override;
};

}  // namespace engine
