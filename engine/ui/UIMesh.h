// Triangles a user-interface graphic draws, in screen pixels, with at most one texture. The
// canvas hands them to the renderer's screen-space draw list; headless they can be inspected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;
    Color color;
};

struct UIMesh {
    const Texture* texture = nullptr;  // null: plain colour
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        texture = nullptr;
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    /// A quad from four corners given counter-clockwise from the bottom left.
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        vertices.push_back(d);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
    }
};

}  // namespace engine
