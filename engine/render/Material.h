// How a surface looks: colour, an optional texture with offset and scale, a tint, blending and
// lighting. Several renderers share one material through std::shared_ptr, so changing it
// changes all of them; MeshRenderer::material() gives a renderer its own copy.
//
// Named properties: "_Color" (color), "_TintColor" (tintColor), "_MainTex" (mainTexture and
// its offset and scale). The drawn colour is texture x color x tintColor.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode {
    Opaque,       // depth-tested and written, no blending
    Transparent,  // alpha blended, drawn after opaque things, far to near
    Additive,     // added to what is behind (glows, sparkles)
};

class Material {
public:
    Material() = default;
    explicit Material(const Color& color, std::string name = {}) : name(std::move(name)), color(color) {}
    static std::shared_ptr<Material> Create(const Color& color, std::string name = {});
    /// A copy with its own identity (for a renderer's private material).
    std::shared_ptr<Material> Clone() const;

    std::string name;
    Color color = Color::White();
    Color tintColor = Color::White();
    std::shared_ptr<Texture> mainTexture;  // null: plain colour
    Vector2 mainTextureOffset{0.f};
    Vector2 mainTextureScale{1.f};
    BlendMode blendMode = BlendMode::Opaque;
    bool lit = true;           // false: the colour as it is, without lights (sky, glows)
    bool flatShading = false;  // light each triangle by its own face: the faceted low-poly look
    bool doubleSided = false;  // draw back faces too (planes seen from both sides)

    bool HasProperty(std::string_view name) const;
    /// Unknown names are kept (and read back) but do not change what is drawn; the first
    /// use of each logs a warning.
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& value);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& value);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    /// The colour the shader multiplies the texture by.
    Color finalColor() const {
        return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
    }

private:
    struct Extra {
        std::string name;
        Color color;
        Vector2 offset{0.f};
        Vector2 scale{1.f};
        std::shared_ptr<Texture> texture;
    };
    Extra& ExtraFor(std::string_view name);
    const Extra* FindExtra(std::string_view name) const;

    std::vector<Extra> extras_;
};

}  // namespace engine
