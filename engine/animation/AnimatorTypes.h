// What an Animator is made of: states with their poses and events, transitions, and what a layer
// reports about the state it plays.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// At `time` seconds into its state, `name` is handed to every component of the animated object
/// (Component::OnAnimationEvent).
struct AnimationEvent {
    float time = 0.f;
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;
    /// Poses the object (usually its children) at `time` seconds into the state, 0..length.
    std::function<void(GameObject& object, float time)> pose;
    std::vector<AnimationEvent> events;
};

/// Leaves `from` for `to` when the bool `parameter` holds `value`. With `atEnd` it waits until
/// `from` has played to its end (the end of a loop, for a looping state); a transition at the end
/// needs no parameter. Transitions are tried in the order they were added; the first that passes
/// is taken.
struct AnimatorTransition {
    std::string from;  // empty: from any state of the layer but `to` itself
    std::string to;
    std::string parameter;  // empty: no condition (only with atEnd)
    bool value = true;
    bool atEnd = false;
};

/// The state a layer plays now.
struct AnimatorStateInfo {
    std::string name;  // empty when the layer has no states
    float length = 0.f;
    bool loop = false;
    float time = 0.f;            // seconds into the current loop
    float normalizedTime = 0.f;  // loops completed plus the fraction of the current one
};

}  // namespace engine
