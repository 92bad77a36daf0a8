/*
 * Draws the interface's pictures from formulas instead of image files. Each function hands Paint a
 * small function that gives the colour at a point measured from the picture's centre, with y
 * growing upwards. Shapes are written as signed distances, negative inside, which Cover turns into
 * opacity. The sky alone goes back to the finished texture, to blend its stars over the painted
 * gradient.
 */
#include "content/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Painting.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"

namespace content::art {

namespace {

// Signed distance to a rounded box around the origin: shrink the box by the radius, measure to
// that, then subtract the radius. With half sizes 10 and radius 2, the point (10, 0) gives qx = 2
// and qy = -8, so 2 + 0 - 2 = 0, on the edge; the centre gives 0 - 8 - 2 = -10.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::abs(x) - (halfW - radius);
    const float qy = std::abs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

}  // namespace

std::shared_ptr<engine::Sprite> FrameWithWindow(int side, float holeFraction) {
    // Half the window's width: side 100 with fraction 0.6 gives 30, and a corner radius of 13.5.
    const float half = side * holeFraction * 0.5f;
    return Paint(side, side, "CurtainFrame", [half](float x, float y) {
        const float inside = Cover(RoundedBoxDistance(x, y, half, half, half * 0.45f));
        return engine::Color{1.f, 1.f, 1.f, 1.f - inside};
    });
}

std::shared_ptr<engine::Sprite> StarrySky(int width, int height) {
    auto sprite = Paint(width, height, "StarrySky", [height](float, float y) {
        const float t = y / height + 0.5f;  // lighter towards the top
        return engine::Color{0.13f + 0.08f * t, 0.12f + 0.07f * t, 0.30f + 0.15f * t, 1.f};
    });
    engine::Texture& tex = *sprite->texture();
    // The fixed seed and the order of the draws (x, y, radius) decide the whole sky; one more draw
    // in between would move the stars that follow.
    engine::Random random(7);
    for (int i = 0; i < width * height / 180; ++i) {
        const int cx = static_cast<int>(random.Range(0.f, static_cast<float>(width)));
        const int cy = static_cast<int>(random.Range(0.f, static_cast<float>(height)));
        const float r = random.Range(0.6f, 1.8f);
        // Radii stay below about 1.8, so a 5 by 5 block around the centre is enough.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const float a = Cover(std::sqrt(float(dx * dx + dy * dy)) - r);
                if (a <= 0.f) continue;
                // Read back from the texture, so overlapping stars blend over each other.
                const engine::Color under = tex.GetPixel(cx + dx, cy + dy);
                const engine::Color star{1.f, 0.96f, 0.8f, 1.f};
                tex.SetPixel(cx + dx, cy + dy,
                             {under.r + (star.r - under.r) * a, under.g + (star.g - under.g) * a,
                              under.b + (star.b - under.b) * a, 1.f});
            }
    }
    tex.Apply();
    return sprite;
}

std::shared_ptr<engine::Sprite> QuobbleMark(int side) {
    const float outer = side * 0.46f, ring = side * 0.13f;
    return Paint(side, side, "QuobbleMark", [outer, ring](float x, float y) {
        const float d = std::sqrt(x * x + y * y);
        // A band around a circle: for side 100 the middle line has radius 33 and half width 13, so
        // the ring runs from 20 to 46.
        float a = Cover(std::abs(d - (outer - ring)) - ring);
        // The tail of the Q, a short bar towards the lower right.
        const float along = (x - y) * 0.7071f, across = (x + y) * 0.7071f;
        const float tail =
            std::max(std::abs(across) - ring * 0.8f, std::abs(along - outer * 0.85f) - outer * 0.32f);
        a = std::max(a, Cover(tail));
        return engine::Color{1.f, 0.957f, 0.878f, a};  // cream
    });
}

std::shared_ptr<engine::Sprite> Gear(int side, int teeth) {
    const float body = side * 0.34f, tooth = side * 0.12f, hole = side * 0.12f;
    return Paint(side, side, "Gear", [=](float x, float y) {
        const float d = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        // The cosine is positive for half of each period, so teeth and gaps are equally wide: 8
        // teeth give 22.5 degrees each.
        const float wave = std::cos(angle * static_cast<float>(teeth)) > 0.f ? tooth : 0.f;
        // The smaller cover keeps only what lies inside the outline and also outside the hole.
        const float a = std::min(Cover(d - (body + wave)), Cover(hole - d));
        return engine::Color{1.f, 1.f, 1.f, a};
    });
}

std::shared_ptr<engine::Sprite> RoundedPanel(int width, int height, float radius) {
    return Paint(width, height, "RoundedPanel", [=](float x, float y) {
        return engine::Color{1.f, 1.f, 1.f,
                             Cover(RoundedBoxDistance(x, y, width * 0.5f, height * 0.5f, radius))};
    });
}

}  // namespace content::art
