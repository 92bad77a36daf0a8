// A state machine that animates its object: states made in code (length, looping, a pose at each
// moment, events at given times), on one or more layers, moved between by bool parameters.
//
// - Animators advance once a frame on game time, after tweens and before LateUpdate, so
//   LateUpdate sees this frame's poses. A state's time is the game time since it was entered;
//   one entered during a frame starts counting from that frame's time.
// - Every event fires once each time its state passes its time, however large the step: once
//   per loop for a looping state; an event at 0 fires as the state begins, one at `length` as it
//   ends. A non-looping state holds its last pose when it has played out. An event goes to every
//   component of the object, enabled or not; a Play from a handler begins the new state at once.
// - The first state added to a layer is where the layer begins. Play restarts a state even when
//   it is the one playing.
// - While the animator or its object is disabled, time stands still for it; nothing restarts.
// - Mistakes in the definition (unknown names, bad lengths) are logged and the step is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorTypes.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
public:
    ~Animator() override;

    /// Adds a state to `layer` (0..kMaxLayers-1; layers are made as needed). False when refused.
    bool AddState(AnimatorState state, int layer = 0);
    /// Declares a bool parameter shared by all layers.
    bool AddBool(std::string name, bool value = false);
    /// Adds a transition between states of `layer`; its states and parameter must exist.
    bool AddTransition(const AnimatorTransition& transition, int layer = 0);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Enters `state` from its start on `layer`; layer -1 means the first layer that has it.
    void Play(std::string_view state, int layer = 0);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(std::string_view state, int layer = 0) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    /// The current state's name and length on `layer` ("" and 0 for a layer without states).
    const std::string& currentStateName(int layer = 0) const;
    float currentStateLength(int layer = 0) const;

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

    static constexpr int kMaxLayers = 8;
    /// State changes one layer may make within one frame; beyond that it goes on next frame, so
    /// states of zero length that lead to each other cannot hang the game.
    static constexpr int kMaxChangesPerFrame = 16;

private:
    friend class AnimationSystem;

    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        int parameter = -1;  // -1: none
        bool value = true;
        bool atEnd = false;
    };
    struct Layer {
        // Held by pointer: an event may add states while the layer walks one of them.
        std::vector<std::unique_ptr<const AnimatorState>> states;
        std::vector<Transition> transitions;
        int current = 0;
        double time = 0.0;      // seconds into the current loop
        size_t nextEvent = 0;   // first event of the current loop not yet fired
        int64_t loops = 0;      // loops completed in the current state
        bool ended = false;     // a non-looping state has played out
        double syncTime = 0.0;  // game time up to which the layer has advanced
        uint64_t entries = 0;   // counts state entries, so a Play from an event is noticed
    };
    struct Parameter {
        std::string name;
        bool value = false;
    };

    /// Brings every layer up to the game time `now`.
    void Advance(double now);
    /// False when the animator stopped running meanwhile (destroyed or disabled by an event).
    bool Step(Layer& layer, double dt);
    bool TakeTransition(Layer& layer, bool atEnd);
    void Enter(Layer& layer, int state);
    /// Hands an event to the components; false when the animator no longer runs.
    bool Fire(const std::string& name);
    int FindState(const Layer& layer, std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const Layer* LayerAt(int layer) const;
    double Now() const;
    /// Logs a run-time mistake once per `key`.
    void ReportOnce(std::string key, std::string_view message);

    std::vector<Layer> layers_;  // capacity kMaxLayers from the first state on, never moved after
    std::vector<Parameter> parameters_;
    std::vector<std::string> reported_;
    AnimationSystem* system_ = nullptr;
    int systemIndex_ = -1;
};

}  // namespace engine
