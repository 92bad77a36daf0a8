/*
 * Ties a texture to a pixel rectangle that the constructor makes usable, so that the getters need
 * no checks of their own; both Create functions go through it.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f) {
    if (!texture_) texture_ = Texture::White();
    // A rect that reaches outside the texture is cut to it.
    const Rect whole(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    rect_ = Rect::Intersect(rect_, whole);
    // A rect that is empty or misses the texture altogether falls back to the whole image.
    if (rect_.width <= 0.f || rect_.height <= 0.f) rect_ = whole;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // The size is read before the pointer is moved away. A null pointer is passed on, and the
    // constructor replaces it with white.
    const Texture& t = texture ? *texture : *Texture::White();
    const Rect whole(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height()));
    return std::make_shared<Sprite>(std::move(texture), whole, Vector2(0.5f), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

// A 32x64 rect at (32, 0) in a 128x64 texture gives (0.25, 0, 0.25, 1).
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
