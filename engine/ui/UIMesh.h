// Triangles a user-interface graphic draws, in screen pixels, with at most one texture. The
// canvas hands them to the renderer's screen draw list; headless they can be inspected.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"

namespace engine {

struct UIMesh {
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::vector<ScreenVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        texture.reset();
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    /// A quad from four corners given counter-clockwise from the bottom left.
    void AddQuad(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const ScreenVertex& d) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void AddTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
};

}  // namespace engine
