/*
 * Turns random draws into pointer and back-key events, one step for each frame. Step first moves
 * the fingers already down, then either counts down the idle wait or starts a new gesture.
 * Gestures share a fixed set of finger slots whose index is the pointer id: a press takes a free
 * slot, Advance moves it frame by frame, and the release frees it. Waits hold back only new
 * gestures, so long drags and palms overlap with later ones.
 */
#include "tools/monkey/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/Interactable.h"
#include "tools/monkey/AllOf.h"

namespace monkey {

namespace {

constexpr float kFrame = 1.f / 60.f;

// Rounds to the nearest frame but gives at least one: 0.03 s is 1.8 frames and becomes 2, and 0 s
// becomes 1. Advance divides by this length, so it must not be zero.
int Frames(float seconds) {
    return std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
}

}  // namespace

Monkey::Monkey(engine::Engine& engine, uint64_t seed, bool trace)
    : engine_(engine), random_(seed), trace_(trace) {}

void Monkey::Trace(const char* what, int id, engine::Vector2 at) const {
    // This is the clock the soak's reports use, so a press can be matched to a report by time.
    if (trace_)
        std::printf("monkey: t=%.3f s: %s %d %.0f,%.0f\n", engine_.clock().time(), what, id, at.x, at.y);
}

bool Monkey::AnyFingerDown() const {
    // Palms count as well, and a drag counts until its release, through the final tremble.
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.kind != Kind::Free; });
}

int Monkey::FreeFinger() const {
    for (int i = 0; i < kFingers; ++i)
        if (fingers_[static_cast<size_t>(i)].kind == Kind::Free) return i;
    return -1;
}

// The last pixel is width - 1 or height - 1; the screen must be at least one pixel each way for
// the bounds to be in order.
engine::Vector2 Monkey::Clamp(engine::Vector2 p) const {
    const engine::Screen& screen = engine_.context().screen();
    return {std::clamp(p.x, 0.f, static_cast<float>(screen.width - 1)),
            std::clamp(p.y, 0.f, static_cast<float>(screen.height - 1))};
}

engine::Vector2 Monkey::RandomPoint() {
    const engine::Screen& screen = engine_.context().screen();
    return {Uniform(0.f, static_cast<float>(screen.width - 1)),
            Uniform(0.f, static_cast<float>(screen.height - 1))};
}

// Small hands go for the things they see: most presses land on a thing in view.
engine::Vector2 Monkey::ThingOrPoint() {
    const engine::Camera* camera = engine::Camera::main(engine_.context());
    // Three draws in ten ignore the things and press anywhere.
    if (!camera || Range(0, 9) < 3) return RandomPoint();
    std::vector<engine::Vector2> seen;
    const engine::Screen& screen = engine_.context().screen();
    for (const game::Interactable* thing : AllOf<game::Interactable>(engine_)) {
        if (!thing->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 s = camera->WorldToScreenPoint(thing->transform().position());
        // A point behind the camera can still project onto the screen, so depth is tested as well.
        if (s.z > 0.f && s.x >= 0.f && s.y >= 0.f && s.x < static_cast<float>(screen.width) &&
            s.y < static_cast<float>(screen.height))
            seen.emplace_back(s.x, s.y);
    }
    // Range includes both ends, so an empty list would ask for a number from 0 to -1.
    if (seen.empty()) return RandomPoint();
    return seen[static_cast<size_t>(Range(0, static_cast<int>(seen.size()) - 1))];
}

void Monkey::StartDrag(engine::Vector2 from, engine::Vector2 to, int frames) {
    const int id = FreeFinger();
    // With all ten fingers in use the gesture is dropped and not counted.
    if (id < 0) return;
    Finger& f = fingers_[static_cast<size_t>(id)];
    f = Finger{Kind::Drag, Clamp(from), Clamp(to), frames, 0, Range(1, 3)};
    engine_.context().Get<engine::EventSystem>()->InjectPointer(id, engine::PointerPhase::Down, f.from);
    Trace("press", id, f.from);
    ++gestures_;
}

// A palm or a wrist resting on the bottom edge of a tablet, for seconds.
void Monkey::StartPalm() {
    const engine::Screen& screen = engine_.context().screen();
    const float x = Uniform(0.f, static_cast<float>(screen.width - 1));
    // Each contact draws its own length, so the parts of one palm lift at different times.
    for (int n = Range(2, 5); n > 0; --n) {
        const int id = FreeFinger();
        if (id < 0) return;
        Finger& f = fingers_[static_cast<size_t>(id)];
        const engine::Vector2 at = Clamp({x + Uniform(-80.f, 80.f), Uniform(0.f, 25.f)});
        f = Finger{Kind::Palm, at, at, Frames(Uniform(1.f, 6.f)), 0, 0};
        engine_.context().Get<engine::EventSystem>()->InjectPointer(id, engine::PointerPhase::Down, at);
        Trace("palm", id, at);
    }
    ++gestures_;
}

void Monkey::TapButton() {
    std::vector<engine::Vector2> buttons;
    for (const engine::Button* b : AllOf<engine::Button>(engine_))
        if (b->gameObject().activeInHierarchy() && b->interactable)
            if (const auto* rect = b->gameObject().GetComponent<engine::RectTransform>())
                buttons.push_back(rect->screenCenter());
    if (buttons.empty()) return;
    const engine::Vector2 at = buttons[static_cast<size_t>(Range(0, static_cast<int>(buttons.size()) - 1))];
    StartDrag(at, at + engine::Vector2(Uniform(-2.f, 2.f), Uniform(-2.f, 2.f)), Range(1, 4));
}

void Monkey::StartSomething() {
    // Out of 100: 30 drags, 15 taps, 12 many-finger presses, 8 palms, 13 buttons, 4 back keys and
    // 18 pauses.
    const int pick = Range(0, 99);
    if (pick < 30) {  // a drag at any speed: a flick, a sweep, a slow careful carry
        const float seconds = Range(0, 2) == 0 ? Uniform(0.03f, 0.3f) : Uniform(0.3f, 4.f);
        StartDrag(ThingOrPoint(), RandomPoint(), Frames(seconds));
    } else if (pick < 45) {  // a tap
        const engine::Vector2 at = ThingOrPoint();
        StartDrag(at, at, Range(1, 6));
    } else if (pick < 57) {  // many fingers at once
        for (int n = Range(2, kFingers); n > 0; --n)
            StartDrag(ThingOrPoint(), RandomPoint(), Frames(Uniform(0.1f, 3.f)));
    } else if (pick < 65) {
        StartPalm();
    } else if (pick < 78) {
        TapButton();
    } else if (pick < 82) {
        engine_.context().Get<engine::EventSystem>()->InjectBackKey();
        Trace("back", -1, engine::Vector2(0.f));
        ++gestures_;
    } else {  // a pause to look
        // Returns at once, or the short gap below would overwrite the pause.
        idleFrames_ = Frames(Uniform(0.3f, 5.f));
        return;
    }
    idleFrames_ = Frames(Uniform(0.f, 0.6f));
}

void Monkey::Advance(int id, Finger& f) {
    auto& input = *engine_.context().Get<engine::EventSystem>();
    // Counting up first makes a six-frame move run from 1/6 to 6/6, so its last step lands exactly
    // on the target.
    ++f.elapsed;
    if (f.elapsed <= f.frames) {
        const float k = static_cast<float>(f.elapsed) / static_cast<float>(f.frames);
        // A palm starts and ends at the same point, so this is all that moves it.
        const engine::Vector2 jitter = f.kind == Kind::Palm
                                           ? engine::Vector2(Uniform(-1.f, 1.f), Uniform(-1.f, 1.f))
                                           : engine::Vector2(0.f);
        input.InjectPointer(id, engine::PointerPhase::Move, Clamp(f.from + (f.to - f.from) * k + jitter));
        return;
    }
    // The tremble follows the arrival: a six-frame drag with a wiggle of 2 is released on its
    // ninth call.
    if (f.wiggle > 0) {
        --f.wiggle;
        input.InjectPointer(id, engine::PointerPhase::Move,
                            Clamp(f.to + engine::Vector2(static_cast<float>(Range(1, 2)), 0.f)));
        return;
    }
    input.InjectPointer(id, engine::PointerPhase::Up, f.to);
    Trace("release", id, f.to);
    // The slot is free from here on, so a new gesture may take it within the same Step.
    f = Finger{};
}

void Monkey::Step() {
    // Runs before anything new starts, so a fresh press gets its first move only on the next Step.
    for (int i = 0; i < kFingers; ++i)
        if (Finger& f = fingers_[static_cast<size_t>(i)]; f.kind != Kind::Free) Advance(i, f);
    if (idleFrames_ > 0) {
        --idleFrames_;
        return;
    }
    StartSomething();
}

}  // namespace monkey
