/*
 * Turns a sprite, or a plain colour when there is none, into a quad or a triangle fan. Populate
 * lays out the rectangle, optionally shrinks it to the sprite's proportions, then draws it whole
 * or filled in part. Straight fills cut the rectangle and the uv at the same fractions, and
 * AddRadial does the same per vertex, so a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/StateWriter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The point of `r` at fraction `f` of it.
Vector2 Within(const Rect& r, const Vector2& f) {
    return r.min() + f * r.size();
}

// The part of `r` between fractions `a` and `b` of it.
Rect Part(const Rect& r, const Vector2& a, const Vector2& b) {
    // With a at (0.75, 0) and b at (1, 1), a rectangle {-100, -20, 200, 40} yields {50, -20, 50,
    // 40}.
    const Vector2 p = Within(r, a), size = (b - a) * r.size();
    return {p.x, p.y, size.x, size.y};
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSize(sprite->rect().size());
}

void Image::Populate(UIMesh& mesh, float alpha) const {
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->UpdateLayout();
    Rect r = rt->rect();
    const Rect uv = sprite ? sprite->uvRect() : Rect{0.f, 0.f, 1.f, 1.f};
    mesh.texture = sprite ? sprite->texture() : nullptr;
    // A 200 x 100 rectangle with a square sprite is too wide (2 > 1) and shrinks to 100 x 100
    // about its centre. The height checks guard the divisions.
    if (preserveAspect && sprite && sprite->rect().height > 0.f && r.height > 0.f) {
        const float want = sprite->rect().width / sprite->rect().height;
        const Vector2 c = r.center();
        if (r.width / r.height > want)
            r = {c.x - r.height * want * 0.5f, r.y, r.height * want, r.height};
        else
            r = {r.x, c.y - r.width / want * 0.5f, r.width, r.width / want};
    }
    const Color c = DrawColor(alpha);
    if (type == ImageType::Simple) {
        AddRect(mesh, *rt, r, uv, c);
        return;
    }
    // NaN and infinity count as an empty fill.
    const float amount = std::isfinite(fillAmount) ? math::Clamp01(fillAmount) : 0.f;
    if (amount <= 0.f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const bool fromRight = fillOrigin == 1;
            const float x0 = fromRight ? 1.f - amount : 0.f, x1 = fromRight ? 1.f : amount;
            const Vector2 a(x0, 0.f), b(x1, 1.f);
            AddRect(mesh, *rt, Part(r, a, b), Part(uv, a, b), c);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = fillOrigin == 1;
            const float y0 = fromTop ? 1.f - amount : 0.f, y1 = fromTop ? 1.f : amount;
            const Vector2 a(0.f, y0), b(1.f, y1);
            AddRect(mesh, *rt, Part(r, a, b), Part(uv, a, b), c);
            break;
        }
        case FillMethod::Radial360:
            AddRadial(mesh, *rt, r, uv, c, amount);
            break;
    }
}

void Image::AddRadial(UIMesh& mesh, const RectTransform& rt, const Rect& r, const Rect& uv, const Color& c,
                      float amount) const {
    // A fan from the centre over the part of the rectangle swept by a hand that starts at the
    // origin side and turns `amount` of a full turn.
    const Vector2 centre = r.center();
    const Vector2 half = r.size() * 0.5f;
    // The vertex lambda divides by the rectangle's size, so a flat one has to stop here.
    if (half.x <= 0.f || half.y <= 0.f) return;
    auto at = [&](float degrees) {
        const float rad = degrees * math::kDeg2Rad;
        const Vector2 d(std::cos(rad), std::sin(rad));
        // Distances along the ray to the vertical and horizontal sides; the nearer is hit first.
        // With half at 50 x 25 and 45 degrees they are about 70.7 and 35.4, giving a point (25,
        // 25) from the centre. A ray parallel to a side gets INFINITY, leaving the other axis to
        // decide.
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : INFINITY;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : INFINITY;
        return centre + d * std::min(tx, ty);
    };
    auto vertex = [&](const Vector2& local) {
        const Vector2 f = (local - r.min()) / r.size();
        return ScreenVertex{ToScreen(rt, local), Within(uv, f), c};
    };
    static constexpr float kOriginAngle[4] = {-90.f, 0.f, 90.f, 180.f};
    // The table is indexed by the kOrigin constants; clamping keeps any other fillOrigin inside
    // it.
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = (fillClockwise ? -360.f : 360.f) * amount;
    // Corners lie at these angles from the centre; the fan needs a vertex at each one it passes.
    const float cornerAngle = std::atan2(half.y, half.x) * math::kRad2Deg;
    // These lie in 0..360 while the hand can reach from -450 to 540, hence the whole turns added
    // below. For a square half filled clockwise from the bottom, the hand goes from -90 to -270
    // and passes -135 and -225, giving three triangles.
    const float corners[4] = {cornerAngle, 180.f - cornerAngle, 180.f + cornerAngle, 360.f - cornerAngle};
    std::vector<float> angles{start};
    const float direction = sweep < 0.f ? -1.f : 1.f;
    std::vector<float> passed;
    for (float k : corners)
        for (float turn : {-720.f, -360.f, 0.f, 360.f}) {
            const float a = k + turn;
            const float along = (a - start) * direction;
            // The margin drops corners that coincide with either end, which would add triangles of
            // almost no area.
            if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) passed.push_back(a);
        }
    // Angles were gathered corner by corner, so they are put in the order the hand meets them.
    std::sort(passed.begin(), passed.end(),
              [&](float x, float y) { return (x - start) * direction < (y - start) * direction; });
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);
    const ScreenVertex mid = vertex(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Counter-clockwise winding whichever way the hand turns.
        const ScreenVertex a = vertex(at(angles[i])), b = vertex(at(angles[i + 1]));
        if (direction > 0.f)
            mesh.AddTriangle(mid, a, b);
        else
            mesh.AddTriangle(mid, b, a);
    }
}

void Image::ExportState(StateWriter& out) const {
    Graphic::ExportState(out);
    out.Field("fillAmount", fillAmount);
    out.Field("sprite", sprite ? sprite->name : std::string());
}

}  // namespace engine
