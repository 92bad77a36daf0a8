#include "engine/render/ScreenDrawList.h"

#include <algorithm>

namespace engine {

void ScreenDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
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
    Batch& b = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({bottomLeft, {uv.x, uv.y}, color});
    vertices_.push_back({topLeft, {uv.x, uv.yMax()}, color});
    vertices_.push_back({topRight, {uv.xMax(), uv.yMax()}, color});
    vertices_.push_back({bottomRight, {uv.xMax(), uv.y}, color});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
    b.indexCount += 6;
}

void ScreenDrawList::AddRect(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                             const Rect& uv) {
    AddQuad({r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, color, texture, uv);
}

void ScreenDrawList::AddTriangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                                  const std::shared_ptr<Texture>& texture) {
    if (vertices.empty() || indices.size() < 3) return;
    Batch& b = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const size_t whole = indices.size() - indices.size() % 3;
    uint32_t added = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // A triangle pointing past the given vertices is dropped rather than drawn from garbage.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            continue;
        indices_.push_back(base + indices[i]);
        indices_.push_back(base + indices[i + 1]);
        indices_.push_back(base + indices[i + 2]);
        added += 3;
    }
    b.indexCount += added;
}

void ScreenDrawList::Finish() {
    // Sequences are unique, so the order is total and needs no stable sort (nor its buffer).
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
    });
}

}  // namespace engine
