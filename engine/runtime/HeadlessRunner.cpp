/*
 * Drives the engine by frame count, so results do not depend on real time.
 */
#include "engine/runtime/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(Clock::kFrameTime);
}

void HeadlessRunner::Seconds(double seconds) {
    // 0.5 s gives 30 frames.
    Frames(static_cast<int>(std::llround(seconds / Clock::kFrameTime)));
}

bool HeadlessRunner::Until(const std::function<bool()>& done, double maxSeconds) {
    const int limit = static_cast<int>(std::llround(maxSeconds / Clock::kFrameTime));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine_.Frame(Clock::kFrameTime);
    }
    // Checks once more, so the last frame's effect counts.
    return done();
}

}  // namespace engine
