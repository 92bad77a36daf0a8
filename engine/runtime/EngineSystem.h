// An engine facility that takes part in the frame (physics, input, tweens, audio, rendering).
// The Engine calls every system for each phase of FrameOrder.h, in the order the systems were
// added, and FixedStep once per 0.02 s physics step.
#pragma once

#include "engine/core/FrameOrder.h"

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Work this system does in `phase`; most systems handle one or two phases.
    virtual void RunPhase(FramePhase phase) { (void)phase; }
    /// One fixed physics step of `dt` seconds, after the components' FixedUpdate.
    virtual void FixedStep(float dt) { (void)dt; }
    /// Called before the scenes are destroyed at shutdown.
    virtual void BeforeShutdown() {}
};

}  // namespace engine
