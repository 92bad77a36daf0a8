// The small kit pictures made in code are painted with: soft-edged coverage of a shape given
// as a signed distance, and a sprite painted pixel by pixel.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content::art {

/// Coverage of a pixel by a shape at `distance` pixels (negative inside), with a one-pixel soft edge.
inline float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

/// A `width` × `height` sprite (100 pixels a unit) whose pixel colours come from
/// `colourAt(x, y)`, with x and y measured from the picture's centre.
template <class F>
std::shared_ptr<engine::Sprite> Paint(int width, int height, const std::string& name, F colourAt) {
    auto texture = engine::Texture::Create(width, height);
    texture->name = name;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              colourAt(static_cast<float>(x) + 0.5f - width * 0.5f,
                                       static_cast<float>(y) + 0.5f - height * 0.5f));
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, 100.f);
    sprite->name = name;
    return sprite;
}

}  // namespace content::art
