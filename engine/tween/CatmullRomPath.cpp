/*
 * Build turns the points into a table of running lengths, and Evaluate searches that table to turn
 * a fraction of the length back into a segment and its parameter. SegmentPoint serves both, so
 * measuring and walking follow the same curve. Lengths are sums of straight chords, so a higher
 * resolution gives steadier speed.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

void CatmullRomPath::Build(std::span<const Vector3> points, int resolution) {
    points_.clear();
    lengths_.clear();
    resolution_ = std::max(1, resolution);
    if (points.empty()) return;
    if (points.size() == 1) {
        // Four copies form one segment of zero length, which Evaluate answers with points_[1].
        points_.assign(4, points[0]);
    } else {
        // Mirrored end controls keep the curve's ends heading along the first and last legs.
        points_.push_back(points[0] * 2.f - points[1]);
        points_.insert(points_.end(), points.begin(), points.end());
        points_.push_back(points.back() * 2.f - points[points.size() - 2]);
    }
    // Entry s * resolution_ + k holds the length up to sample k of segment s; Evaluate relies on
    // this layout.
    lengths_.push_back(0.f);
    float total = 0.f;
    for (int s = 0; s < segmentCount(); ++s) {
        Vector3 previous = SegmentPoint(s, 0.f);
        for (int k = 1; k <= resolution_; ++k) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(resolution_));
            total += glm::length(p - previous);
            lengths_.push_back(total);
            previous = p;
        }
    }
}

Vector3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    const Vector3& p0 = points_[static_cast<size_t>(segment)];
    const Vector3& p1 = points_[static_cast<size_t>(segment) + 1];
    const Vector3& p2 = points_[static_cast<size_t>(segment) + 2];
    const Vector3& p3 = points_[static_cast<size_t>(segment) + 3];
    if (u <= 0.f) return p1;  // exactly on the points, not a rounding away
    if (u >= 1.f) return p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vector3 CatmullRomPath::Evaluate(float fraction) const {
    if (points_.empty()) return Vector3(0.f);
    const float total = length();
    if (fraction <= 0.f || total <= 0.f) return points_[1];
    if (fraction >= 1.f) return points_[points_.size() - 2];
    const float target = fraction * total;
    // First sample at or beyond the target length; the one before it starts the span.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), target);
    const size_t k = static_cast<size_t>(std::min<ptrdiff_t>(it - lengths_.begin(), lengths_.size() - 1)) - 1;
    const float spanLength = lengths_[k + 1] - lengths_[k];
    const float within = spanLength > 0.f ? std::clamp((target - lengths_[k]) / spanLength, 0.f, 1.f) : 0.f;
    // With resolution 4, k = 5 is segment 1, sample 1; halfway along that span u is (1 + 0.5) / 4
    // = 0.375.
    const int segment = static_cast<int>(k) / resolution_;
    const int sample = static_cast<int>(k) % resolution_;
    return SegmentPoint(segment, (static_cast<float>(sample) + within) / static_cast<float>(resolution_));
}

}  // namespace engine
