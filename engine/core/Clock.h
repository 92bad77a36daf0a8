// Game time. The main loop advances it once per frame; tests drive it by hand, so nothing in
// the logic ever reads a wall clock.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kFrameTime = 1.f / 60.f;
    static constexpr float kFixedDeltaTime = 0.02f;

    /// Seconds of game time since the engine started.
    double time() const { return time_; }
    /// Seconds the current frame advanced the game by.
    float deltaTime() const { return deltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    /// Frames begun since the engine started; the first frame is 1.
    int64_t frameCount() const { return frameCount_; }
    /// Seconds since the last scene finished loading.
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }

    /// Starts a new frame that advances time by `dt` seconds.
    void BeginFrame(float dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frameCount_;
    }
    void MarkLevelLoaded() { levelLoadTime_ = time_; }

private:
    double time_ = 0.0;
    double levelLoadTime_ = 0.0;
    float deltaTime_ = 0.f;
    int64_t frameCount_ = 0;
};

}  // namespace engine
