/*
 * Gathers a frame's screen-space triangles into one vertex array and one index array, and records
 * runs of indices as batches. Sort order and clip rectangle are current state: they apply to
 * whatever is added after they are set. Quads and rectangles pass through AddTriangles, which also
 * notes rectangles that might hide the whole screen. A frame runs Clear, then the adding calls,
 * then Finish once; Finish sorts the batches and may cut away the part that a full-screen
 * rectangle hides.
 */
#include "engine/render/ScreenDrawList.h"

#include <algorithm>

namespace engine {

// clipRect_ may keep its old value, since it means nothing until SetClipRect sets clipped_ again.
void ScreenDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    covers_.clear();
    coversScreen_ = false;
    sortOrder_ = 0;
    clipped_ = false;
    sequence_ = 0;
}

void ScreenDrawList::SetSortOrder(int order) {
    sortOrder_ = order;
}

void ScreenDrawList::SetClipRect(const Rect& pixels) {
    clipped_ = true;
    clipRect_ = pixels;
}

void ScreenDrawList::ClearClipRect() {
    clipped_ = false;
}

// Returns the batch that the next indices belong to, opening a new one when texture, order or clip
// differ from the last. Null turns into the shared white texture first, so null and white join the
// same batch. The reference is good until batches_ grows again.
ScreenDrawList::Batch& ScreenDrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    // Only the last batch may grow: joining an earlier one would change what covers what.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == tex && last.sortOrder == sortOrder_ && last.clipped == clipped_ &&
            (!clipped_ || last.clipRect == clipRect_))
            return last;
    }
    Batch& b = batches_.emplace_back();
    b.texture = tex;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    b.sortOrder = sortOrder_;
    b.clipped = clipped_;
    b.clipRect = clipRect_;
    b.sequence = sequence_++;
    return b;
}

void ScreenDrawList::AddQuad(const Vector2& bottomLeft, const Vector2& topLeft, const Vector2& topRight,
                             const Vector2& bottomRight, const Color& color,
                             const std::shared_ptr<Texture>& texture, const Rect& uv) {
    const ScreenVertex corners[4] = {{bottomLeft, {uv.x, uv.y}, color},
                                     {topLeft, {uv.x, uv.yMax()}, color},
                                     {topRight, {uv.xMax(), uv.yMax()}, color},
                                     {bottomRight, {uv.xMax(), uv.y}, color}};
    // Two triangles that share the diagonal from bottom left to top right.
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, kQuad, texture);
}

void ScreenDrawList::AddRect(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                             const Rect& uv) {
    AddQuad({r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, color, texture, uv);
}

void ScreenDrawList::AddTriangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                                  const std::shared_ptr<Texture>& texture) {
    if (vertices.empty() || indices.size() < 3) return;
    // Too faint to move an 8-bit channel by half a step: nothing to draw.
    if (std::all_of(vertices.begin(), vertices.end(),
                    [](const ScreenVertex& v) { return v.color.a * 255.f < 0.5f; }))
        return;
    // The batch is opened before the indices are checked, so it can end up with no triangles; the
    // backend skips such a batch.
    Batch& b = BatchFor(texture);
    if ((!texture || texture == Texture::White()) && !clipped_ && vertices.size() == 4 &&
        indices.size() == 6 && std::all_of(vertices.begin(), vertices.end(), [](const ScreenVertex& v) {
            return v.color.a >= 1.f;
        })) {
        // The bounding box of the four corners, used to test whether they form an upright
        // rectangle. The cover stores the index count as it is before this shape is appended,
        // which is where its own triangles will start.
        Vector2 lo = vertices[0].position, hi = lo;
        for (const ScreenVertex& v : vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Every corner on the box's edges in both directions: an axis-aligned rectangle.
        const bool aligned = std::all_of(vertices.begin(), vertices.end(), [&](const ScreenVertex& v) {
            return (v.position.x == lo.x || v.position.x == hi.x) &&
                   (v.position.y == lo.y || v.position.y == hi.y);
        });
        if (aligned)
            covers_.push_back(
                {{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, b.sequence, static_cast<uint32_t>(indices_.size())});
    }
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Leftover indices that make no full triangle are ignored: of 8 given, 6 are used.
    const size_t whole = indices.size() - indices.size() % 3;
    uint32_t added = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // A triangle pointing past the given vertices is dropped rather than drawn from garbage.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            continue;
        // The caller counts vertices from 0. With 40 vertices already stored, its index 2 becomes
        // 42.
        indices_.push_back(base + indices[i]);
        indices_.push_back(base + indices[i + 1]);
        indices_.push_back(base + indices[i + 2]);
        added += 3;
    }
    b.indexCount += added;
}

void ScreenDrawList::Finish(const Rect& screen) {
    // Sequences are unique, so the order is total and needs no stable sort (nor its buffer).
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
    });
    // The default empty rectangle skips this step. It has to follow the sort, because it compares
    // positions in draw order.
    if (screen.width > 0.f && screen.height > 0.f) DropCovered(screen);
}

void ScreenDrawList::DropCovered(const Rect& screen) {
    // The covering rectangle drawn last hides everything drawn before it.
    size_t batch = 0;
    uint32_t from = 0;
    bool found = false;
    for (const Cover& c : covers_) {
        if (c.pixels.x > screen.x || c.pixels.y > screen.y || c.pixels.xMax() < screen.xMax() ||
            c.pixels.yMax() < screen.yMax())
            continue;
        const auto it = std::find_if(batches_.begin(), batches_.end(),
                                     [&](const Batch& b) { return b.sequence == c.sequence; });
        const auto at = static_cast<size_t>(it - batches_.begin());
        // A later position in the sorted batches draws later; within one batch the higher first
        // index does.
        if (!found || at > batch || (at == batch && c.firstIndex > from)) {
            batch = at;
            from = c.firstIndex;
            found = true;
        }
    }
    if (!found) return;
    coversScreen_ = true;
    // Only batches go: the vertex and index arrays stay whole, so the remaining batches' offsets
    // still hold.
    batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(batch));
    Batch& first = batches_.front();
    // For a batch of 18 indices starting at 12 with the cover at 18, the count becomes 18 - 6 =
    // 12. It must change before firstIndex, whose old value it uses.
    first.indexCount -= from - first.firstIndex;
    first.firstIndex = from;
}

}  // namespace engine
