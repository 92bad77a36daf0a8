/*
 * Plays named states on layers by moving each layer's clock forward in steps, firing the events
 * passed on the way, taking transitions, then posing the object. Setup comes first and in order:
 * states and bools must exist before a transition that names them, because names are turned into
 * indices when it is added. Once a frame Advance runs Step on the layers in turn; Step asks
 * TakeTransition for a change and Fire to hand events out. Callbacks may call back into the
 * animator, so the walk relies on layers that do not move in memory, an entry counter per layer,
 * and a false result that ends the frame early.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"

namespace engine {

namespace {
// currentStateName returns a reference, so the answer for a layer without states needs a string
// that outlives the call.
const std::string kNoName;
}

Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

double Animator::Now() const {
    return context().clock().time();
}

// Keys are kept for the animator's lifetime and carry a prefix for the kind of mistake, so an
// event and a parameter of the same name are reported separately. Play puts the layer in its key
// as well: "state:0:run" and "state:-1:run" each log once.
void Animator::ReportOnce(std::string key, std::string_view message) {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(std::move(key));
    Log::Warning("Animator on \"" + gameObject().path() + "\": " + std::string(message));
}

bool Animator::AddState(AnimatorState state, int layer) {
    const std::string where = "Animator on \"" + gameObject().path() + "\": ";
    if (layer < 0 || layer >= kMaxLayers) {
        Log::Error(where + "layer " + std::to_string(layer) + " is out of range; state \"" + state.name +
                   "\" not added");
        return false;
    }
    // A length of 0 is allowed: such a state ends in the step that begins it. NaN and infinity are
    // refused because Step's comparisons against the length need a real end.
    if (state.name.empty() || !std::isfinite(state.length) || state.length < 0.f) {
        Log::Error(where + "state \"" + state.name + "\" needs a name and a length of 0 or more; not added");
        return false;
    }
    // In Step a loop of length 0 would never satisfy `target < length`, so the walk could not
    // finish. The state is still added, but without looping.
    if (state.loop && state.length <= 0.f) {
        Log::Error(where + "looping state \"" + state.name + "\" has no length; it plays once");
        state.loop = false;
    }
    // Step and Advance hold a Layer reference while handlers run, and a handler may land here.
    // Reserving the maximum up front means growth never moves the layers. Lower layers are made
    // along the way: a first state on layer 2 also creates empty layers 0 and 1.
    if (layers_.capacity() < kMaxLayers) layers_.reserve(kMaxLayers);
    while (static_cast<int>(layers_.size()) <= layer) layers_.emplace_back();
    Layer& l = layers_[static_cast<size_t>(layer)];
    // Lookups return the first match, so a second state of the same name could never be reached.
    if (FindState(l, state.name) >= 0) {
        Log::Error(where + "layer " + std::to_string(layer) + " already has a state \"" + state.name + "\"");
        return false;
    }
    // This must come before the clamp and the sort: NaN passes through a clamp unchanged and
    // breaks the ordering a sort depends on.
    std::erase_if(state.events, [&](const AnimationEvent& e) {
        if (std::isfinite(e.time)) return false;
        Log::Error(where + "event \"" + e.name + "\" of state \"" + state.name +
                   "\" has no valid time; dropped");
        return true;
    });
    // Step never looks past the state's length, so an event beyond it would not fire. In a state
    // of length 1, an event at 1.5 moves to 1 and fires as the state ends.
    for (AnimationEvent& e : state.events) {
        if (e.time >= 0.f && e.time <= state.length) continue;
        Log::Error(where + "event \"" + e.name + "\" of state \"" + state.name +
                   "\" lies outside the state; " + "moved to its nearest end");
        e.time = std::clamp(e.time, 0.f, state.length);
    }
    // Step stops at the first event that is not yet due, so the list has to be in time order. The
    // stable sort keeps events with equal times in the order they were given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    l.states.push_back(std::make_unique<const AnimatorState>(std::move(state)));
    // From here on `current` is a valid index, since states are only ever appended. The clock is
    // set as well: syncTime starts at 0, so a state added at game time 40 would otherwise receive
    // a first step of 40 seconds.
    if (l.states.size() == 1) {
        Enter(l, 0);
        l.syncTime = Now();
    }
    return true;
}

bool Animator::AddBool(std::string name, bool value) {
    if (name.empty() || FindParameter(name) >= 0) {
        Log::Error("Animator on \"" + gameObject().path() + "\": parameter \"" + name +
                   "\" is unnamed or declared twice");
        return false;
    }
    parameters_.push_back({std::move(name), value});
    return true;
}

// Names are resolved to indices here, once, so trying a transition each frame compares no strings.
// The indices stay right because states and parameters are never removed or reordered.
bool Animator::AddTransition(const AnimatorTransition& transition, int layer) {
    const std::string what = "Animator on \"" + gameObject().path() + "\": transition \"" +
                             (transition.from.empty() ? "(any)" : transition.from) + "\" -> \"" +
                             transition.to + "\" on layer " + std::to_string(layer);
    Layer* l = layer >= 0 && layer < layerCount() ? &layers_[static_cast<size_t>(layer)] : nullptr;
    Transition t;
    t.from = l && !transition.from.empty() ? FindState(*l, transition.from) : -1;
    t.to = l ? FindState(*l, transition.to) : -1;
    t.parameter = transition.parameter.empty() ? -1 : FindParameter(transition.parameter);
    t.value = transition.value;
    t.atEnd = transition.atEnd;
    // An index of -1 in `from` can mean "any state" or "not found"; only the given name tells the
    // two apart. The parameter check below works the same way.
    if (!l || t.to < 0 || (!transition.from.empty() && t.from < 0)) {
        Log::Error(what + " names a state the layer does not have; not added");
        return false;
    }
    if (!transition.parameter.empty() && t.parameter < 0) {
        Log::Error(what + " needs the undeclared parameter \"" + transition.parameter + "\"; not added");
        return false;
    }
    if (transition.parameter.empty() && !transition.atEnd) {
        Log::Error(what + " has neither a parameter nor atEnd, so it would always be taken; not added");
        return false;
    }
    l->transitions.push_back(t);
    return true;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = FindParameter(name);
    if (i < 0) {
        ReportOnce("parameter:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
        return;
    }
    parameters_[static_cast<size_t>(i)].value = value;
}

// An unknown name reads as false and is not logged, unlike in SetBool.
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name);
    return i >= 0 && parameters_[static_cast<size_t>(i)].value;
}

// An unknown state is reported and leaves the layer playing what it played. With layer -1 the
// search stops at the lowest layer that has the name, so a state of that name on a higher layer is
// not touched.
void Animator::Play(std::string_view state, int layer) {
    int found = -1;
    int index = -1;
    if (layer == -1) {
        for (int i = 0; i < layerCount() && found < 0; ++i)
            if ((index = FindState(layers_[static_cast<size_t>(i)], state)) >= 0) found = i;
    } else if (layer >= 0 && layer < layerCount()) {
        if ((index = FindState(layers_[static_cast<size_t>(layer)], state)) >= 0) found = layer;
    }
    if (found < 0) {
        ReportOnce("state:" + std::to_string(layer) + ":" + std::string(state),
                   "no state \"" + std::string(state) + "\" on layer " + std::to_string(layer));
        return;
    }
    Layer& l = layers_[static_cast<size_t>(found)];
    Enter(l, index);
    // The layer's clock moves along with the entry; otherwise the next Advance would give the new
    // state time that passed before it began.
    l.syncTime = Now();
}

bool Animator::HasState(std::string_view state, int layer) const {
    const Layer* l = LayerAt(layer);
    return l && FindState(*l, state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    const Layer* l = LayerAt(layer);
    if (!l || l->states.empty()) return info;
    const AnimatorState& s = *l->states[static_cast<size_t>(l->current)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    info.time = static_cast<float>(l->time);
    // With length 2, three loops done and 0.5 seconds into the fourth, this gives 3 + 0.25 = 3.25.
    // A state of length 0 has no fraction to divide, so it reports 0 until it has ended and 1
    // after.
    if (s.length > 0.f)
        info.normalizedTime = static_cast<float>(static_cast<double>(l->loops) + l->time / s.length);
    else
        info.normalizedTime = l->ended ? 1.f : 0.f;
    return info;
}

// The reference points into the state itself, which stays in place as long as the animator lives.
const std::string& Animator::currentStateName(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && !l->states.empty() ? l->states[static_cast<size_t>(l->current)]->name : kNoName;
}

float Animator::currentStateLength(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && !l->states.empty() ? l->states[static_cast<size_t>(l->current)]->length : 0.f;
}

void Animator::OnEnable() {
    if (!system_)
        if (AnimationSystem* s = context().Get<AnimationSystem>()) s->Add(*this);
    // Time stood still while disabled.
    const double now = Now();
    // An animator disabled at 5 and enabled at 9 would otherwise take a step of 4 seconds on its
    // next Advance.
    for (Layer& l : layers_) l.syncTime = now;
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
}

// Layers without states are written too, so an entry's position matches its layer number.
void Animator::ExportState(StateWriter& out) const {
    out.Begin("layers", true);
    for (int i = 0; i < layerCount(); ++i) {
        out.Begin("");
        out.Field("state", currentStateName(i));
        out.Field("time", layers_[static_cast<size_t>(i)].time);
        out.End();
    }
    out.End();
    out.Begin("parameters");
    for (const Parameter& p : parameters_) out.Field(p.name, p.value);
    out.End();
}

void Animator::Advance(double now) {
    // By index and against the reserved capacity: an event may add a layer meanwhile.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        // A clock that went backwards gives a step of 0, not a negative one. Empty layers have
        // their syncTime moved on as well.
        const double dt = std::max(now - l.syncTime, 0.0);
        l.syncTime = now;
        if (l.states.empty()) continue;
        // False means a handler destroyed or disabled the animator, so the remaining layers are
        // neither advanced nor posed.
        if (!Step(l, dt)) return;
        // Read after Step, which may have changed the state. Only the state the layer ends up in
        // is posed, once per frame, however many it went through; later layers pose on top of
        // earlier ones.
        const AnimatorState& s = *l.states[static_cast<size_t>(l.current)];
        if (s.pose) {
            s.pose(gameObject(), static_cast<float>(l.time));
            if (IsDestroyed() || !isActiveAndEnabled()) return;
        }
    }
}

// Each pass plays up to the end of the current state or to the end of the step, whichever comes
// first. What is left over carries into the next loop or the next state, so the result does not
// depend on how the time was cut into frames, apart from the limit on changes.
bool Animator::Step(Layer& layer, double dt) {
    int changes = 0;
    auto change = [&](bool atEnd) {
        if (changes >= kMaxChangesPerFrame || !TakeTransition(layer, atEnd)) return false;
        ++changes;
        return true;
    };
    double remaining = dt;
    for (;;) {
        // Transitions that do not wait for the end go first, before any time is played, so the
        // whole remaining step goes to the new state. The state is looked up only afterwards
        // because this call can replace it.
        change(false);
        const AnimatorState& s = *layer.states[static_cast<size_t>(layer.current)];
        if (layer.ended) {
            // A played-out state waits at its end for a transition that may pass later.
            if (change(true)) continue;
            return true;
        }
        const double length = s.length;
        const double target = layer.time + remaining;
        const double reach = std::min(target, length);
        // Cleared before events fire: a state entered by a handler then starts at 0 with no time
        // left to play in this frame.
        remaining = 0.0;
        // Comparing `current` would miss a handler that restarts the same state; the entry count
        // changes even then.
        const uint64_t entries = layer.entries;
        while (layer.nextEvent < s.events.size() && s.events[layer.nextEvent].time <= reach) {
            // The index moves on before the handler runs. If the handler calls Play, Enter sets it
            // to 0, and an increment afterwards would skip the new state's first event.
            const AnimationEvent& e = s.events[layer.nextEvent++];
            layer.time = e.time;  // what a handler reading the state sees
            if (!Fire(e.name)) return false;
            if (layer.entries != entries) break;
        }
        if (layer.entries != entries) {
            // Play from an event: the new state begins now, at this frame's time.
            if (++changes >= kMaxChangesPerFrame) return true;
            continue;
        }
        layer.time = reach;
        // Landing exactly on the end counts as reaching it: at 0.75 of a state of length 1, a step
        // of 0.25 ends the state in this frame with nothing left over.
        if (target < length) return true;

        remaining = target - length;
        if (s.loop) {
            ++layer.loops;
            layer.time = 0.0;
            layer.nextEvent = 0;
        } else {
            layer.ended = true;
        }
        if (change(true)) continue;  // the overshoot goes to the next state
        if (!s.loop) return true;
        // Example: length 1, time 0.9, step 2.3. The target is 3.2, so the first wrap leaves 2.2
        // and one loop counted; here two whole loops are added at once, and the last 0.2 is played
        // in the next pass.
        if (s.events.empty() && remaining >= length) {
            // Nothing can call out during the skipped loops, so nothing could change in them.
            const double whole = std::floor(remaining / length);
            layer.loops += static_cast<int64_t>(whole);
            remaining -= whole * length;
        }
    }
}

bool Animator::TakeTransition(Layer& layer, bool atEnd) {
    for (const Transition& t : layer.transitions) {
        if (t.atEnd != atEnd) continue;
        // A transition from any state is skipped while its target is already playing, or it would
        // restart that state again and again. One with a named `from` may lead back to the same
        // state.
        if (t.from >= 0 ? t.from != layer.current : t.to == layer.current) continue;
        if (t.parameter >= 0 && parameters_[static_cast<size_t>(t.parameter)].value != t.value) continue;
        Enter(layer, t.to);
        return true;
    }
    return false;
}

// Does not touch syncTime: AddState and Play set it themselves, while during a step Advance has
// already done so.
void Animator::Enter(Layer& layer, int state) {
    layer.current = state;
    layer.time = 0.0;
    layer.nextEvent = 0;
    layer.loops = 0;
    layer.ended = false;
    ++layer.entries;
}

bool Animator::Fire(const std::string& name) {
    GameObject& object = gameObject();
    bool handled = false;
    // Every component hears it, also ones added or disabled by an earlier handler.
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsDestroyed() && c->OnAnimationEvent(name)) handled = true;
    }
    if (!handled) ReportOnce("event:" + name, "no component handles the event \"" + name + "\"");
    // Checked after all handlers have run, so one that disables the animator does not keep the
    // event from the components after it.
    return !IsDestroyed() && isActiveAndEnabled();
}

int Animator::FindState(const Layer& layer, std::string_view name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i]->name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives null for -1 too: only Play takes it to mean a search through the layers.
const Animator::Layer* Animator::LayerAt(int layer) const {
    return layer >= 0 && layer < layerCount() ? &layers_[static_cast<size_t>(layer)] : nullptr;
}

}  // namespace engine
