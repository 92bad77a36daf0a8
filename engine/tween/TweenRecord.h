// The pooled record behind every tween, sequence and sequence callback (internal to tween/).
// The first cache line holds what the per-frame loop reads for a tween of a field, the second
// what a getter and setter add; the rest is touched only when a tween starts, loops, ends or is
// configured.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PropertyAccess.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModes.h"

namespace engine {

struct alignas(64) TweenRecord {
    enum class Kind : uint8_t {
        Lerp,       // float, vectors, colours: from + change * eased
        Euler,      // a rotation through Euler angles (shortest way or beyond 360)
        LocalAxis,  // a rotation added about the object's own axes
        Jump,
        Path,
        Shake,  // a rotation shake
        Sequence,
        Callback,  // a callback placed in a sequence
    };
    enum class State : uint8_t {
        Free,
        Alive,   // waiting for its delay or running
        Ending,  // its last callbacks are running; it no longer counts as active
    };
    enum Flag : uint16_t {
        kFresh = 1 << 0,    // not yet advanced: its first step counts from the moment it was made
        kStarted = 1 << 1,  // the delay has passed and the start value was read
        kPaused = 1 << 2,
        kRelative = 1 << 3,
        kNested = 1 << 4,     // lives in a sequence, which drives it
        kListed = 1 << 5,     // still in the manager's list of top-level tweens
        kWatch = 1 << 6,      // has a target or link whose destruction ends it
        kSpanDone = 1 << 7,   // nested: reached the end of its span in the current run of the parent
        kFired = 1 << 8,      // a sequence callback already called in this loop
        kGone = 1 << 9,       // nested: its target was destroyed; the sequence skips it
        kRewound = 1 << 10,   // nested: set back to its start value since it last ran
        kReversed = 1 << 11,  // the current loop runs backward (yoyo); kept here for the per-frame loop
    };

    // Read every frame: one cache line, which is all a tween of a field touches.
    double local = 0.0;      // started: seconds into the current loop
    float* field = nullptr;  // the value written in place, when the property is a plain field
    float duration = 0.f;    // one loop; a sequence: its whole timeline
    float invDuration = 0.f;
    Ease ease = Ease::OutQuad;
    Kind kind = Kind::Lerp;
    State state = State::Free;
    uint8_t components = 1;
    uint16_t flags = 0;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::ShortestWay;
    float from[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};  // before the start: the end value as given

    // Read every frame by tweens with a getter and setter and by eases with parameters.
    PropertyAccess access;
    float easeA = ease::kDefaultOvershoot;
    float easeB = 0.f;

    // Touched at the start, on loops and ends, and by the options.
    double elapsed = 0.0;    // seconds since made (or since its sequence reached it), delay included
    double loopStart = 0.0;  // `elapsed` at which the current loop began
    Handle target;           // an object whose destruction ends the tween quietly
    Handle link;
    uint32_t generation = 1;
    uint32_t callbacks = 0;  // index in the callback pool, 0 = none
    uint32_t extra = 0;      // index in the extra pool (jumps, paths, shakes), 0 = none
    uint32_t parent = 0;     // the sequence that holds it
    float delay = 0.f;
    int32_t loops = 1;  // -1: for ever
    int32_t completedLoops = 0;
    double insertAt = 0.0;      // start time in the parent sequence
    double lastInsertAt = 0.0;  // sequences: where the last appended or inserted child began
    const void* targetKey = nullptr;

    bool Has(uint16_t f) const { return (flags & f) != 0; }
    bool Alive() const { return state == State::Alive; }
    bool Reversed() const { return Has(kReversed); }
    void SetLoopsDone(int32_t n) {
        completedLoops = n;
        if (loopType == LoopType::Yoyo && (n & 1) != 0)
            flags |= kReversed;
        else
            flags &= static_cast<uint16_t>(~kReversed);
    }
};

/// The four callbacks of a tween, kept apart so that tweens without callbacks stay small.
struct TweenCallbacks {
    enum Slot { kStart = 0, kStepComplete = 1, kComplete = 2, kKill = 3 };
    TweenCallback slot[4];
};

/// What sequences, jumps, paths and shakes need beyond the record. Pooled with their buffers,
/// so a reused one allocates only when it holds more than before.
struct TweenExtra {
    std::vector<uint32_t> children;  // sequences: their tweens and callbacks in the order added
    std::vector<Vector3> points;     // path waypoints as given, or the shake's offsets
    CatmullRomPath path;
    PathOptions pathOptions;
    Vector3 strength{0.f};
    float jumpHeight = 0.f;
    int jumpCount = 1;
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;
    Quaternion lastRotation{1.f, 0.f, 0.f, 0.f};  // paths: kept where the way ahead is too short to face
};

}  // namespace engine
