// What is drawn in screen space after every camera: textured, coloured triangles in pixels
// (origin bottom left), grouped by sort order, each batch with an optional clip rectangle.
// The user interface fills it each frame through IScreenDrawSource; the backend draws it.
// Capacity is kept between frames, so steady-state frames do not allocate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct ScreenVertex {
    Vector2 position{0.f};  // pixels
    Vector2 uv{0.f};        // texture coordinates, (0,0) bottom left
    Color color;            // multiplies the texture; straight (not premultiplied) alpha
};

class ScreenDrawList {
public:
    /// A run of triangles sharing texture, clip and sort order.
    struct Batch {
        std::shared_ptr<Texture> texture;  // never null (white when untextured)
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        int sortOrder = 0;
        bool clipped = false;
        Rect clipRect;          // pixels; only when clipped
        uint32_t sequence = 0;  // order of submission, ties sort orders
    };

    void Clear();

    /// Items added from now on draw in this sort order: lower orders first, equal orders in the
    /// order they were added.
    void SetSortOrder(int order);
    int sortOrder() const { return sortOrder_; }
    /// Items added from now on are cut to `pixels` (a scissor rectangle).
    void SetClipRect(const Rect& pixels);
    void ClearClipRect();

    /// A quad by its corners in pixels, counter-clockwise from the bottom left; `uv` is the
    /// texture rectangle that maps onto it. A null texture draws plain colour.
    void AddQuad(const Vector2& bottomLeft, const Vector2& topLeft, const Vector2& topRight,
                 const Vector2& bottomRight, const Color& color,
                 const std::shared_ptr<Texture>& texture = nullptr, const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    /// An axis-aligned rectangle.
    void AddRect(const Rect& pixels, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    /// Any triangles; indices refer to `vertices` (from 0).
    void AddTriangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                      const std::shared_ptr<Texture>& texture = nullptr);

    /// Orders the batches for drawing (by sort order, then submission). The renderer calls it
    /// once the sources have filled the list. When a plain opaque rectangle covers all of
    /// `screen`, whatever would be drawn under it is dropped and coversScreen() tells the
    /// backend the cameras need not draw either.
    void Finish(const Rect& screen = {});
    bool coversScreen() const { return coversScreen_; }

    const std::vector<ScreenVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    Batch& BatchFor(const std::shared_ptr<Texture>& texture);
    void DropCovered(const Rect& screen);

    // Plain, opaque, unclipped axis-aligned rectangles: what might cover the whole screen.
    struct Cover {
        Rect pixels;
        uint32_t sequence = 0;  // of its batch
        uint32_t firstIndex = 0;
    };
    std::vector<Cover> covers_;
    bool coversScreen_ = false;

    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    int sortOrder_ = 0;
    bool clipped_ = false;
    Rect clipRect_;
    uint32_t sequence_ = 0;
};

/// Something that draws into screen space each rendered frame (the user interface's canvases).
/// Register it with Renderer::AddScreenSource; it is called after the 3D cameras have drawn.
class IScreenDrawSource {
public:
    virtual ~IScreenDrawSource() = default;
    virtual void DrawScreen(ScreenDrawList& list) = 0;
};

}  // namespace engine
