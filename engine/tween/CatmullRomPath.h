// A Catmull-Rom curve through a list of points, walked at constant speed: fraction f of the way
// is the point at f of the curve's length. Rebuilding keeps the buffers, so a pooled path
// allocates only while it grows.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    /// The curve through `points` (two or more; fewer gives a path that stays at the one point),
    /// each segment measured with `resolution` samples.
    void Build(std::span<const Vector3> points, int resolution);

    /// The point at `fraction` (0..1, clamped) of the curve's length.
    Vector3 Evaluate(float fraction) const;
    /// The point at parameter `u` (0..1) of segment `segment` (from point `segment` to the next).
    Vector3 SegmentPoint(int segment, float u) const;

    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    int segmentCount() const { return points_.size() < 4 ? 0 : static_cast<int>(points_.size()) - 3; }

private:
    std::vector<Vector3> points_;  // the points with one made-up control point at each end
    std::vector<float> lengths_;   // length of the curve up to each sample
    int resolution_ = 1;
};

}  // namespace engine
