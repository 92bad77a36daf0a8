// The order of one frame. The runtime's Engine runs these phases in this order; changing it is
// a design change, and tests/engine/core checks it.
#pragma once

namespace engine {

enum class FramePhase {
    SceneLoading,  // pending scene loads are built and activated, unloads carried out
    Input,         // pointer and key events are delivered
    FixedPhysics,  // whole 0.02 s steps due: FixedUpdate, physics step, contact and trigger calls
    Start,         // Start of components that have not started yet
    Update,        // Update
    Scheduled,     // delayed calls and routine steps that are due
    Tweens,        // tweens advance and call back
    LateUpdate,    // LateUpdate
    Destruction,   // objects destroyed this frame get their final callbacks and are freed
    Render,        // cameras draw (nothing headless)
};

}  // namespace engine
