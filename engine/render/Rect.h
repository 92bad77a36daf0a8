// An axis-aligned rectangle: x, y of its lower-left corner, width and height.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the lower and left edges, exclusive of the upper and right ones.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    /// The overlap of two rectangles (zero-sized when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
