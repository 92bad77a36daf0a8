// A rectangle of a texture with a pivot: what sprite renderers and user-interface images show.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    /// `rect` in texture pixels (origin bottom left); `pivot` normalised within the rect;
    /// `pixelsPerUnit` sets the world size a sprite renderer gives it.
    Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f);
    /// The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    std::string name;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The rect in texture coordinates (0..1).
    Rect uvRect() const;
    /// Size in world units (rect size / pixels per unit).
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
