// Plays like toddlers: random taps, drags of any speed (many of them on the things in view), up to
// ten fingers at once, palms resting on the bottom edge, the back key, taps on the interface's
// buttons and idle waits. Its own random numbers, so a seed replays the same hands.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace monkey {

class Monkey {
public:
    static constexpr int kFingers = 10;

    /// With `trace`, each press, release and back key is printed with its time and place.
    Monkey(engine::Engine& engine, uint64_t seed, bool trace = false);

    /// Injects this frame's touches; call once before each frame.
    void Step();
    bool AnyFingerDown() const;
    int64_t gestures() const { return gestures_; }

private:
    enum class Kind { Free, Drag, Palm };
    struct Finger {
        Kind kind = Kind::Free;
        engine::Vector2 from{0.f}, to{0.f};
        int frames = 0;  // length of the move (or of the rest, for a palm)
        int elapsed = 0;
        int wiggle = 0;  // frames of the final 1-2 px tremble
    };

    void StartSomething();
    void StartDrag(engine::Vector2 from, engine::Vector2 to, int frames);
    void StartPalm();
    void TapButton();
    void Advance(int id, Finger& f);
    int FreeFinger() const;
    void Trace(const char* what, int id, engine::Vector2 at) const;
    engine::Vector2 RandomPoint();
    engine::Vector2 ThingOrPoint();
    engine::Vector2 Clamp(engine::Vector2 p) const;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    engine::Engine& engine_;
    std::mt19937_64 random_;
    std::array<Finger, kFingers> fingers_{};
    int idleFrames_ = 0;
    int64_t gestures_ = 0;
    bool trace_ = false;
};

}  // namespace monkey
