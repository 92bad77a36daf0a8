// How tweens loop, how rotation tweens choose their way round, and the options of path tweens.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forward and backward
};

enum class RotateMode : uint8_t {
    ShortestWay,   // each Euler angle turns the short way round (never more than 180°)
    Beyond360,     // each Euler angle turns by exactly end - start, full turns included
    LocalAxisAdd,  // the end value is added about the object's own axes (always relative)
};

}  // namespace engine

namespace engine {

/// Options of a path tween.
struct PathOptions {
    /// Samples per curve segment used to measure its length; more samples, steadier speed.
    int resolution = 10;
    /// When above 0, the object turns to face the point this fraction of the path ahead.
    float lookAhead = 0.f;
    /// The object's own axis that is turned along the path.
    Vector3 forward{0.f, 0.f, 1.f};
    Vector3 up{0.f, 1.f, 0.f};
};

}  // namespace engine
