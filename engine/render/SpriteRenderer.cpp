/*
 * Turns a sprite into one textured quad in the renderer's draw list. The sprite's world size and
 * pivot give the local corners, which serve both the bounding sphere and the matrix that stretches
 * a unit quad. Without a sprite there are no bounds and nothing is emitted.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

namespace engine {

// A 200x100 pixel sprite at 100 pixels per unit with a centred pivot runs from (-1, -0.5) to (1,
// 0.5).
Vector2 SpriteRenderer::localMin() const {
    if (!sprite) return Vector2(0.f);
    return -sprite->pivot() * sprite->worldSize();
}

Vector2 SpriteRenderer::localMax() const {
    if (!sprite) return Vector2(0.f);
    return (Vector2(1.f) - sprite->pivot()) * sprite->worldSize();
}

bool SpriteRenderer::GetWorldBounds(Vector3& center, float& radius) const {
    if (!sprite) return false;
    const Matrix4& m = transform().localToWorldMatrix();
    const Vector2 lo = localMin(), hi = localMax();
    center = Vector3(m * Vector4((lo + hi) * 0.5f, 0.f, 1.f));
    // The longest matrix column stands for the scale: scaled by (2, 3, 1), the half diagonal grows
    // by 3.
    const float scale =
        std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    radius = glm::length(hi - lo) * 0.5f * scale;
    return true;
}

void SpriteRenderer::Emit(const Camera&, std::vector<DrawItem>& out) const {
    if (!sprite) return;
    const Vector2 lo = localMin(), hi = localMax();
    const Vector2 size = hi - lo;
    // The unit quad spans -0.5..0.5; move and stretch it over the sprite's rectangle.
    Matrix4 local = glm::translate(Matrix4(1.f), Vector3((lo + hi) * 0.5f, 0.f));
    // The flip is applied before the move, so it mirrors about the quad's centre, not the pivot,
    // and the corners stay within the same bounds.
    local = glm::scale(local, Vector3(size.x * (flipX ? -1.f : 1.f), size.y * (flipY ? -1.f : 1.f), 1.f));
    const Rect uv = sprite->uvRect();
    DrawItem& item = out.emplace_back();
    item.kind = DrawItem::Kind::Mesh;
    // The item holds plain pointers, so the sprite and its texture must live until the list is
    // drawn.
    item.mesh = Primitives::UnitQuad().get();
    item.owner = this;
    item.texture = sprite->texture().get();
    item.model = transform().localToWorldMatrix() * local;
    const Color tint = sharedMaterial ? sharedMaterial->finalColor() : Color::White();
    item.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    item.uvScaleOffset = {uv.width, uv.height, uv.x, uv.y};
    item.blend = sharedMaterial ? sharedMaterial->blendMode : BlendMode::Transparent;
    if (item.blend == BlendMode::Opaque) item.blend = BlendMode::Transparent;  // sprites have soft edges
    item.lit = sharedMaterial ? sharedMaterial->lit : false;
    // Culling is off, so a flipped quad, whose winding is reversed, still shows.
    item.doubleSided = true;
    item.sortingOrder = sortingOrder;
    item.sequence = drawSequence();
}

void SpriteRenderer::ExportState(StateWriter& out) const {
    out.Field("sprite", sprite ? std::string_view(sprite->name) : std::string_view());
    out.Field("flipX", flipX);
    out.Field("flipY", flipY);
}

}  // namespace engine
