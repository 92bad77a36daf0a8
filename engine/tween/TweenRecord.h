// The pooled record behind every tween, sequence and sequence callback (internal to tween/).
// The first cache line and the second hold what the per-frame loop reads; the rest is touched
// only when a tween starts, loops, ends or is configured.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/PropertyAccess.h"
#include "engine/tween/TweenModes.h"

namespace engine {

using TweenCallback = InlineFunction<void(), 48>;

struct alignas(64) TweenRecord {
    enum class Kind : uint8_t {
        Lerp,       // float, vectors, colours: from + change * eased
        Euler,      // a rotation through Euler angles (shortest way or beyond 360)
        LocalAxis,  // a rotation added about the object's own axes
        Jump,
        Path,
        Shake,      // a rotation shake
        Sequence,
        Callback,   // a callback placed in a sequence
    };
    enum class State : uint8_t { Free, Pending, Running, Dead };
    enum Flag : uint16_t {
        kFresh = 1 << 0,          // made before this frame's tween phase: it advances by 0 first
        kPaused = 1 << 1,
        kReversed = 1 << 2,       // the current loop runs backward (yoyo)
        kRelative = 1 << 3,
        kNested = 1 << 4,         // lives in a sequence, which drives it
        kInActive = 1 << 5,       // listed in the manager's top-level list
        kPendingFree = 1 << 6,    // freed while still listed: the list returns it to the pool
        kCompleting = 1 << 7,
        kWatch = 1 << 8,          // has a target or link whose destruction ends it
        kCompleteFired = 1 << 9,  // reached its end in the current run (nested tweens)
        kFired = 1 << 10,         // a sequence callback already called in this loop
        kStarted = 1 << 11,
    };

    // Read every frame.
    double time = 0.0;  // started: seconds into the current loop; before that: seconds since made
    float duration = 0.f;
    float invDuration = 0.f;
    Ease ease = Ease::OutQuad;
    Kind kind = Kind::Lerp;
    State state = State::Free;
    uint8_t components = 1;
    uint16_t flags = 0;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::ShortestWay;
    float easeA = ease::kDefaultOvershoot;
    float easeB = 0.f;
    float from[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};  // before the start: the end value as given

    PropertyAccess access;
    Handle target;  // the object whose destruction ends the tween, if any
    Handle link;

    // Touched at the start, on loops and ends, and by the options.
    uint32_t generation = 1;
    uint32_t callbacks = 0;  // index in the callback pool, 0 = none
    uint32_t extra = 0;      // index in the extra pool (paths, shakes), 0 = none
    uint32_t parent = 0;     // the sequence that holds it
    uint32_t firstChild = 0, lastChild = 0, next = 0;
    float delay = 0.f;
    int32_t loops = 1;  // -1: for ever
    int32_t completedLoops = 0;
    double insertAt = 0.0;      // start time in the parent sequence
    double lastInsertAt = 0.0;  // sequences: where the last appended or inserted child began
    const void* targetKey = nullptr;

    bool Has(uint16_t f) const { return (flags & f) != 0; }
    bool Alive() const { return state == State::Pending || state == State::Running; }
};

/// The four callbacks of a tween, kept apart so that tweens without callbacks stay small.
struct TweenCallbacks {
    enum Slot { kStart = 0, kStepComplete = 1, kComplete = 2, kKill = 3 };
    TweenCallback slot[4];
};

/// What paths and shakes need beyond the record.
struct TweenExtra {
    std::vector<Vector3> points;  // path waypoints as given, or the shake's offsets
    CatmullRomPath path;
    PathOptions pathOptions;
    bool local = false;
    Vector3 strength{0.f};
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;
};

}  // namespace engine
