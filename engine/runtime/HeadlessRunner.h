// Steps an engine at a fixed 1/60 s per frame, as fast as the machine allows.
#pragma once

#include <functional>

#include "engine/runtime/Engine.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    void Frames(int count);
    /// Runs whole frames until `seconds` of game time have passed (rounded to frames).
    void Seconds(double seconds);
    /// Runs frames until `done` holds or `maxSeconds` have passed; true when it held.
    bool Until(const std::function<bool()>& done, double maxSeconds);

private:
    Engine& engine_;
};

}  // namespace engine
