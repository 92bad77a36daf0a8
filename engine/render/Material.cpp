#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kTint = "_TintColor";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

std::shared_ptr<Material> Material::Create(const Color& color, std::string name) {
    return std::make_shared<Material>(color, std::move(name));
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

bool Material::HasProperty(std::string_view n) const {
    return n == kColor || n == kTint || n == kMainTex || FindExtra(n) != nullptr;
}

const Material::Extra* Material::FindExtra(std::string_view n) const {
    for (const Extra& e : extras_)
        if (e.name == n) return &e;
    return nullptr;
}

Material::Extra& Material::ExtraFor(std::string_view n) {
    for (Extra& e : extras_)
        if (e.name == n) return e;
    Log::Warning("Material '" + name + "' has no property '" + std::string(n) +
                 "'; the value is kept but not drawn");
    Extra& e = extras_.emplace_back();
    e.name = std::string(n);
    return e;
}

void Material::SetColor(std::string_view n, const Color& value) {
    if (n == kColor)
        color = value;
    else if (n == kTint)
        tintColor = value;
    else
        ExtraFor(n).color = value;
}

Color Material::GetColor(std::string_view n) const {
    if (n == kColor) return color;
    if (n == kTint) return tintColor;
    const Extra* e = FindExtra(n);
    return e ? e->color : Color::Black();
}

void Material::SetTextureOffset(std::string_view n, const Vector2& value) {
    if (n == kMainTex)
        mainTextureOffset = value;
    else
        ExtraFor(n).offset = value;
}

Vector2 Material::GetTextureOffset(std::string_view n) const {
    if (n == kMainTex) return mainTextureOffset;
    const Extra* e = FindExtra(n);
    return e ? e->offset : Vector2(0.f);
}

void Material::SetTextureScale(std::string_view n, const Vector2& value) {
    if (n == kMainTex)
        mainTextureScale = value;
    else
        ExtraFor(n).scale = value;
}

Vector2 Material::GetTextureScale(std::string_view n) const {
    if (n == kMainTex) return mainTextureScale;
    const Extra* e = FindExtra(n);
    return e ? e->scale : Vector2(1.f);
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> texture) {
    if (n == kMainTex)
        mainTexture = std::move(texture);
    else
        ExtraFor(n).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    if (n == kMainTex) return mainTexture;
    const Extra* e = FindExtra(n);
    return e ? e->texture : nullptr;
}

}  // namespace engine
