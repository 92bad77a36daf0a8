/*
 * Paints the title and button pictures pixel by pixel from signed distances, negative inside a
 * shape and positive outside. Each public function works out its sizes, then hands Paint a lambda
 * that gives the colour at a point, with the origin at the picture's centre and y upward. Among
 * distances, std::min joins shapes, std::max with a negated distance cuts one out, and subtracting
 * a number grows one. Cover turns the final distance into alpha, and Over stacks coloured layers
 * from back to front.
 */
#include "content/play/TitleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/Painting.h"
#include "engine/render/Texture.h"

namespace content::art {

namespace {

using engine::Color;

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Clamping h to 0..1 measures from the nearer end once the point is past it, which gives the
// stroke round caps. The thickness is a half width: 0.1 draws a stroke 0.2 across. The ends must
// differ, or the division is zero by zero.
float Segment(float x, float y, float ax, float ay, float bx, float by, float thickness) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h) - thickness;
}

// Measures from a box shrunk by radius, then takes the radius off again, which rounds the corners
// without growing the box. The second term serves points inside. Keep radius no larger than either
// half size.
float Box(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(x - cx) - (halfW - radius), qy = std::abs(y - cy) - (halfH - radius);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Inside a triangle given counter-clockwise: the largest of the three edge distances.
float Triangle(float x, float y, const float (&p)[6]) {
    float d = -1e9f;
    for (size_t i = 0; i < 3; ++i) {
        const float ax = p[2 * i], ay = p[2 * i + 1];
        const float bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
        const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        // Negative to the left of the edge, which is the inner side only for counter-clockwise
        // corners; a clockwise triangle would not show at all.
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / len);
    }
    return d;
}

// Colours are not premultiplied, so the blend is divided by the joint alpha: white at 0.5 over
// clear stays pure white with alpha 0.5. The top colour's own alpha is ignored; a is its coverage.
Color Over(const Color& under, const Color& top, float a) {
    const float outA = a + under.a * (1.f - a);
    if (outA <= 0.f) return Color::Clear();
    auto mix = [&](float u, float t) { return (t * a + u * under.a * (1.f - a)) / outA; };
    return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), outA};
}

Color Darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

std::shared_ptr<engine::Sprite> TitleCloud(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Puffs along the top over a flat rounded base.
    struct Puff {
        float x, y, r;
    };
    const Puff puffs[] = {{-0.30f, -0.05f, 0.17f}, {-0.12f, 0.10f, 0.24f},  {0.10f, 0.13f, 0.27f},
                          {0.30f, 0.0f, 0.18f},    {-0.40f, -0.18f, 0.10f}, {0.42f, -0.17f, 0.09f}};
    return Paint(width, height, "TitleCloud", [=](float x, float y) {
        float d = Box(x, y, 0.f, -0.22f * h, 0.46f * w, 0.2f * h, 0.18f * h);
        for (const Puff& p : puffs) d = std::min(d, Circle(x, y, p.x * w, p.y * h, p.r * w * 0.62f));
        const float a = Cover(d);
        // A lilac shade under the belly, fading upwards.
        const float shade = std::clamp((-y / h - 0.12f) * 2.2f, 0.f, 0.35f);
        const Color white{1.f, 1.f, 1.f, 1.f}, lilac{0.80f, 0.76f, 1.f, 1.f};
        Color c{white.r + (lilac.r - white.r) * shade, white.g + (lilac.g - white.g) * shade,
                white.b + (lilac.b - white.b) * shade, a};
        return c;
    });
}

std::shared_ptr<engine::Sprite> TitleRainbow(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color bands[] = {Color::Hex(0xFF7A6B), Color::Hex(0xFFD66B), Color::Hex(0x8EE6C4),
                           Color::Hex(0x8FD3FF), Color::Hex(0xB79CFF)};
    const float outer = std::min(w * 0.5f, h) - 2.f, band = outer * 0.11f;
    return Paint(width, height, "TitleRainbow", [=](float x, float y) {
        const float cy = -h * 0.5f;  // the centre sits on the bottom edge
        const float d = std::hypot(x, y - cy);
        for (int i = 0; i < 5; ++i) {
            const float rOut = outer - band * static_cast<float>(i), rIn = rOut - band;
            // Bands are tried from the outside in and the first match wins, so a pixel on a seam
            // goes to the outer band. That band stays opaque on its inner edge, or a faint line
            // would show between the colours.
            if (d <= rOut + 0.5f && d >= rIn - 0.5f) {
                const float a = std::min(Cover(d - rOut), i == 4 ? Cover(rIn - d) : 1.f);
                return Color{bands[i].r, bands[i].g, bands[i].b, a};
            }
        }
        return Color::Clear();
    });
}

std::shared_ptr<engine::Sprite> TitleRibbon(int width, int height, const Color& color) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Paint(width, height, "TitleRibbon", [=](float x, float y) {
        const float body = Box(x, y, 0.f, 0.f, w * 0.5f - 2.f, h * 0.42f, h * 0.16f);
        // A notch cut into each end.
        const float ax = std::abs(x);
        // Positive, and so cut away, where the pixel is nearer to the end than 0.3h - 0.7|y|. For
        // h = 100 the notch is 30 pixels deep in the middle and 16 at y = 20.
        const float notch = -((w * 0.5f - ax) - (h * 0.3f - std::abs(y) * 0.7f));
        const float a = std::min(Cover(body), Cover(notch));
        const Color shade = Darker(color, 0.86f);
        return y < -h * 0.2f ? Color{shade.r, shade.g, shade.b, a} : Color{color.r, color.g, color.b, a};
    });
}

std::shared_ptr<engine::Sprite> RoundButton(int side, const Color& color, ButtonIcon icon) {
    const float s = static_cast<float>(side);
    // For side 100, r is 48 and rim is 5: the dark disc spans y from -48 to 38 and the face from
    // -38 to 43, so a 10 pixel lip shows at the bottom and none at the top.
    const float r = s * 0.5f - 2.f, rim = s * 0.05f;
    const Color white{1.f, 1.f, 1.f, 1.f};
    const std::string name = "RoundButton" + std::to_string(static_cast<int>(icon));
    return Paint(side, side, name, [=](float x, float y) {
        Color c = Color::Clear();
        c = Over(c, Darker(color, 0.78f), Cover(Circle(x, y, 0.f, -rim, r - rim)));
        c = Over(c, color, Cover(Circle(x, y, 0.f, rim * 0.5f, r - rim * 1.5f)));
        const float u = r;  // icon units
        // Stays this large when there is no icon, which the test after the switch uses to skip the
        // white layer.
        float d = 1e9f;
        switch (icon) {
            case ButtonIcon::Play: {
                const float p[6] = {-0.22f * u, -0.34f * u, 0.38f * u, 0.f, -0.22f * u, 0.34f * u};
                d = Triangle(x, y, p) - 0.04f * u;
                break;
            }
            case ButtonIcon::ArrowLeft:
            case ButtonIcon::ArrowRight: {
                const float m = icon == ButtonIcon::ArrowRight ? 1.f : -1.f;
                d = std::min(Segment(x * m, y, -0.12f * u, 0.36f * u, 0.2f * u, 0.f, 0.11f * u),
                             Segment(x * m, y, 0.2f * u, 0.f, -0.12f * u, -0.36f * u, 0.11f * u));
                break;
            }
            case ButtonIcon::Home: {
                const float roof[6] = {-0.5f * u, 0.05f * u, 0.5f * u, 0.05f * u, 0.f, 0.48f * u};
                d = std::min(Triangle(x, y, roof) - 0.03f * u,
                             Box(x, y, 0.f, -0.17f * u, 0.32f * u, 0.24f * u, 0.05f * u));
                d = std::max(d, -Box(x, y, 0.f, -0.25f * u, 0.09f * u, 0.16f * u, 0.04f * u));  // the door
                break;
            }
            case ButtonIcon::Close:
                d = std::min(Segment(x, y, -0.26f * u, -0.26f * u, 0.26f * u, 0.26f * u, 0.1f * u),
                             Segment(x, y, -0.26f * u, 0.26f * u, 0.26f * u, -0.26f * u, 0.1f * u));
                break;
            case ButtonIcon::Padlock: {
                // The shackle: an arch over the body on two straight legs.
                const float top = 0.08f * u, leg = 0.24f * u, thick = 0.075f * u;
                const float shackle = y >= top ? std::abs(Circle(x, y, 0.f, top, leg)) - thick
                                               : std::min(Segment(x, y, -leg, top, -leg, -0.1f * u, thick),
                                                          Segment(x, y, leg, top, leg, -0.1f * u, thick));
                const float body = Box(x, y, 0.f, -0.2f * u, 0.4f * u, 0.28f * u, 0.08f * u);
                d = std::min(shackle, body);
                // The keyhole, cut out of the body.
                const float hole = std::min(Circle(x, y, 0.f, -0.14f * u, 0.07f * u),
                                            Box(x, y, 0.f, -0.26f * u, 0.03f * u, 0.1f * u, 0.02f * u));
                d = std::max(d, -hole);
                break;
            }
            case ButtonIcon::None:
                break;
        }
        if (d < 1e8f) c = Over(c, white, Cover(d));
        return c;
    });
}

std::shared_ptr<engine::Sprite> Ring(int side, float thickness) {
    // This is the middle of the stroke, so half the thickness comes off too: side 100 and
    // thickness 8 give 44, a ring from 40 to 48.
    const float r = static_cast<float>(side) * 0.5f - 2.f - thickness * 0.5f;
    return Paint(side, side, "Ring", [=](float x, float y) {
        return Color{1.f, 1.f, 1.f, Cover(std::abs(Circle(x, y, 0.f, 0.f, r)) - thickness * 0.5f)};
    });
}

std::shared_ptr<engine::Sprite> Star(int side) {
    // The margin of 6 pixels holds the 4 that rounding adds further down and leaves 2 for the soft
    // edge.
    const float outer = static_cast<float>(side) * 0.5f - 6.f, inner = outer * 0.5f;
    constexpr float kPi = 3.14159265f;
    struct Point {
        float x, y;
    };
    std::array<Point, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.f;
        const float r = i % 2 ? inner : outer;
        // Tips fall on even indices, starting straight up. The shift down makes up for the top tip
        // reaching further than the two lower ones.
        points[i] = {r * std::cos(a), r * std::sin(a) - outer * 0.05f};
    }
    return Paint(side, side, "Star", [=](float x, float y) {
        // Signed distance to the ten-sided outline, less a little to round the tips.
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const float ax = points[j].x, ay = points[j].y, bx = points[i].x, by = points[i].y;
            d = std::min(d, Segment(x, y, ax, ay, bx, by, 0.f));
            // Even-odd test: each edge crossed to the right of the pixel flips inside. The first
            // comparison is false for a level edge, so the division never meets ay == by.
            if ((by > y) != (ay > y) && x < (ax - bx) * (y - by) / (ay - by) + bx) inside = !inside;
        }
        const float rounding = 4.f;
        return Color{1.f, 1.f, 1.f, Cover((inside ? -d : d) - rounding)};
    });
}

std::shared_ptr<engine::Sprite> Knob(int side) {
    // The shade uses fixed pixels: for side 64 the grey disc ends at y = -31 and the white one at
    // -26, so 5 pixels of grey show below.
    const float r = static_cast<float>(side) * 0.5f - 2.f;
    return Paint(side, side, "Knob", [=](float x, float y) {
        Color c =
            Over(Color::Clear(), Color{0.72f, 0.7f, 0.78f, 1.f}, Cover(Circle(x, y, 0.f, -2.f, r - 1.f)));
        return Over(c, Color{1.f, 1.f, 1.f, 1.f}, Cover(Circle(x, y, 0.f, 1.f, r - 3.f)));
    });
}

}  // namespace content::art
