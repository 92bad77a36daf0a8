#include "engine/runtime/FramePacer.h"

#include <cmath>

namespace engine {

FramePacer::FramePacer(double hertz) : period_(1.0 / (std::isfinite(hertz) && hertz >= 1.0 ? hertz : 60.0)) {}

double FramePacer::WaitAfterFrame(double now) {
    if (next_ < 0.0) next_ = now;
    next_ += period_;
    if (next_ > now) return next_ - now;
    // Late: the frames go on from here, not from a schedule already missed.
    next_ = now;
    return 0.0;
}

}  // namespace engine
