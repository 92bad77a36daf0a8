/*
 * Runs tweens as pooled records that are named by index and generation, so an old handle stops
 * matching once its record is freed. Creation puts a record in list_; Advance walks that list each
 * tween phase, sweeps out dead or nested entries and either writes a plain value directly or hands
 * over to Step. Step works out finished loops, fires callbacks and passes a loop-local time to
 * ApplyAt, which writes the property or renders a sequence, and a sequence steps its children in
 * turn. Callbacks may end the tween being run, so these methods return false once it must not be
 * touched further.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Frame times add up in doubles from different starting points; a tween due at exactly the
// clock's time must not slip a frame over the last bits.
constexpr double kEps = 1e-5;

using Flag = TweenRecord::Flag;

Quaternion ReadQuaternion(const float* v) {
    return TweenValue<Quaternion>::Read(v);
}

// Fast forms of the two eases nearly every tween uses; the rest go through the table.
inline float EaseOf(const TweenRecord& r, float t) {
    // With t = 0.5 the OutQuad form gives 0.5 * 1.5 = 0.75.
    if (r.ease == Ease::OutQuad) return t * (2.f - t);
    if (r.ease == Ease::Linear) return t;
    return ease::Evaluate(r.ease, t, r.easeA, r.easeB);
}

}  // namespace

// Hands out a free slot, adding a whole block when none is left. Existing blocks are never moved
// by this, so a TweenRecord& held by a caller stays valid while a callback makes more tweens.
template <class T>
uint32_t TweenManager::Pool<T>::Acquire() {
    if (free_.empty()) {
        // Read before the block is added, so it is the first index of the new block.
        const uint32_t base = size();
        blocks_.push_back(std::make_unique<T[]>(kBlock));
        free_.reserve(size());
        // Lowest index handed out first, so records made together sit together. Index 0 means
        // "none" and is never handed out.
        for (uint32_t i = kBlock; i-- > 0;)
            if (base + i != 0) free_.push_back(base + i);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

TweenManager::TweenManager(Context& context) : context_(context) {}

TweenManager::~TweenManager() {
    Clear();
}

// Only the Tweens phase does any work; every other phase is ignored.
void TweenManager::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) Advance(context_.clock().deltaTime());
}

// Ends everything without callbacks. The destructor clears again, which then finds nothing alive
// unless tweens were made in between.
void TweenManager::BeforeShutdown() {
    Clear();
}

// ---- Making tweens ------------------------------------------------------------------------

uint32_t TweenManager::NewRecord(Kind kind) {
    const uint32_t index = records_.Acquire();
    TweenRecord& r = records_[index];
    // The generation has to survive the reset below; starting it over could make a handle to the
    // slot's former tween match again.
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.kind = kind;
    r.state = TweenRecord::State::Alive;
    r.flags = Flag::kFresh | Flag::kListed;
    // Counted from the moment it is made: the first step adds the clock's time back.
    r.elapsed = -context_.clock().time();
    list_.push_back(index);
    ++alive_;
    return index;
}

// Gives the record its side data on first use. Slots are reused, so what a former owner left is
// reset here, except the path, which Start builds before Apply reads it.
TweenExtra& TweenManager::ExtraOf(TweenRecord& r) {
    if (r.extra == 0) {
        r.extra = extras_.Acquire();
        TweenExtra& x = extras_[r.extra];
        x.children.clear();
        x.points.clear();
        x.pathOptions = {};
        x.strength = Vector3(0.f);
        x.jumpHeight = 0.f;
        x.jumpCount = 1;
        x.vibrato = 10;
        x.randomness = 90.f;
        x.fadeOut = true;
        x.lastRotation = Quaternion(1.f, 0.f, 0.f, 0.f);
    }
    return extras_[r.extra];
}

// Makes a top-level tween and stores the end value in `change`, where it stays until Start turns
// it into a distance. Without a property it logs an error and returns an empty handle, which Live
// answers with null, so the makers below skip their extra setup.
Tween TweenManager::Create(Kind kind, PropertyAccess access, int components, const float* end,
                           float duration) {
    if (!access) {
        Log::Error("Tween: a tween needs a property to change; none was given");
        return {};
    }
    const uint32_t index = NewRecord(kind);
    TweenRecord& r = records_[index];
    // Taken before the access is moved away. Only Lerp gets a direct field, because the fast path
    // in Advance is the one place that writes through it.
    if (kind == Kind::Lerp) r.field = access.field();
    r.access = std::move(access);
    r.components = static_cast<uint8_t>(components);
    if (end)
        for (int i = 0; i < components && i < 4; ++i) r.change[i] = end[i];
    // A zero, negative or NaN duration becomes 0, and the inverse is then 0 as well instead of a
    // division by zero. Such a tween reaches its end in its first step after the delay.
    r.duration = duration > 0.f ? duration : 0.f;
    r.invDuration = r.duration > 0.f ? 1.f / r.duration : 0.f;
    return Tween(this, index, r.generation);
}

Tween TweenManager::ToRotation(PropertyAccess access, const Vector3& endDegrees, float duration,
                               RotateMode mode) {
    const float end[3] = {endDegrees.x, endDegrees.y, endDegrees.z};
    Tween t = Create(mode == RotateMode::LocalAxisAdd ? Kind::LocalAxis : Kind::Euler, std::move(access), 3,
                     end, duration);
    if (TweenRecord* r = Live(t.index_, t.generation_)) r->rotateMode = mode;
    return t;
}

Tween TweenManager::ToJump(PropertyAccess access, const Vector3& end, float height, int count,
                           float duration) {
    const float v[3] = {end.x, end.y, end.z};
    Tween t = Create(Kind::Jump, std::move(access), 3, v, duration);
    if (TweenRecord* r = Live(t.index_, t.generation_)) {
        TweenExtra& x = ExtraOf(*r);
        x.jumpHeight = height;
        x.jumpCount = std::max(1, count);
    }
    return t;
}

Tween TweenManager::ToPath(PropertyAccess access, std::span<const Vector3> points, float duration,
                           const PathOptions& options) {
    // A path pose takes eight floats, the size of the buffers in Start and Apply: the position
    // comes first and the rotation begins at index 3. No end value is passed, since the points
    // live in the extra data.
    Tween t = Create(Kind::Path, std::move(access), 8, nullptr, duration);
    if (TweenRecord* r = Live(t.index_, t.generation_)) {
        TweenExtra& x = ExtraOf(*r);
        x.points.assign(points.begin(), points.end());
        x.pathOptions = options;
    }
    return t;
}

Tween TweenManager::ToShakeRotation(PropertyAccess access, float duration, const Vector3& strength,
                                    int vibrato, float randomness, bool fadeOut) {
    Tween t = Create(Kind::Shake, std::move(access), 4, nullptr, duration);
    if (TweenRecord* r = Live(t.index_, t.generation_)) {
        TweenExtra& x = ExtraOf(*r);
        x.strength = strength;
        // At least one swing per second and an angle within 0 to 180; Start uses both as they are
        // stored here.
        x.vibrato = std::max(1, vibrato);
        x.randomness = std::clamp(randomness, 0.f, 180.f);
        x.fadeOut = fadeOut;
    }
    return t;
}

Sequence TweenManager::CreateSequence() {
    const uint32_t index = NewRecord(Kind::Sequence);
    TweenRecord& r = records_[index];
    r.ease = Ease::Linear;
    // Every sequence owns extra data from the start, even while empty, so RenderSequence and
    // NewLoop can read its children without testing for index 0.
    ExtraOf(r);
    return Sequence(this, index, r.generation);
}

// Turns a handle's index and generation into a record, or null for an empty handle, an index out
// of range, a reused slot or a tween that has ended.
TweenRecord* TweenManager::Live(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= records_.size()) return nullptr;
    TweenRecord& r = records_[index];
    return r.generation == generation && r.Alive() ? &r : nullptr;
}

const TweenRecord* TweenManager::Live(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= records_.size()) return nullptr;
    const TweenRecord& r = records_[index];
    return r.generation == generation && r.Alive() ? &r : nullptr;
}

// ---- Sequences ----------------------------------------------------------------------------

void TweenManager::Add(uint32_t sequence, uint32_t generation, uint32_t child, uint32_t childGeneration,
                       double at, bool join) {
    TweenRecord* s = Live(sequence, generation);
    TweenRecord* c = Live(child, childGeneration);
    if (!s || !c) return;  // an ended sequence or tween: nothing to add
    // Walks up from the sequence through its parents: adding one of them, or the sequence itself,
    // would make a loop that rendering and freeing would follow without end.
    bool cycle = child == sequence;
    for (uint32_t p = s->parent; p != 0 && !cycle; p = records_[p].parent) cycle = p == child;
    if (s->Has(Flag::kStarted) || c->Has(Flag::kNested) || c->Has(Flag::kStarted) || cycle) {
        Log::Warning(
            "Tween: a tween joins one sequence, before either has started; this one was left as it was");
        return;
    }
    // Time now comes from the sequence, so the clock offset that NewRecord set up is dropped with
    // the fresh flag. The entry in list_ stays until the next Advance sweeps it out.
    c->flags = static_cast<uint16_t>((c->flags | Flag::kNested) & ~Flag::kFresh);
    c->parent = sequence;
    c->elapsed = 0.0;
    if (c->loops < 0) c->loops = 1;  // a sequence has an end
    // Nested records are not counted as alive; NewRecord had counted this one.
    --alive_;
    // Delay, duration and loops are read once, here. A child with delay 0.2, duration 0.5 and 2
    // loops spans 1.2 seconds; appended to a sequence 1 second long it starts at 1 and stretches
    // the sequence to 2.2.
    const double span = c->delay + static_cast<double>(c->duration) * std::max(1, c->loops);
    // A join starts together with the tween added last, and a negative `at` means the current end.
    // Callbacks and intervals leave lastInsertAt alone, so a join after one of them still lines up
    // with the last tween.
    const double start = join ? s->lastInsertAt : (at < 0.0 ? static_cast<double>(s->duration) : at);
    c->insertAt = start;
    s->lastInsertAt = start;
    s->duration = static_cast<float>(std::max<double>(s->duration, start + span));
    s->invDuration = s->duration > 0.f ? 1.f / s->duration : 0.f;
    // Children stay in the order they were added and are not sorted by start time; RenderSequence
    // walks them in this order or its reverse.
    ExtraOf(*s).children.push_back(child);
}

void TweenManager::AddInterval(uint32_t sequence, uint32_t generation, float seconds) {
    TweenRecord* s = Live(sequence, generation);
    // Only a positive interval lengthens the sequence, which also keeps the division below away
    // from zero.
    if (!s || s->Has(Flag::kStarted) || seconds <= 0.f) return;
    s->duration += seconds;
    s->invDuration = 1.f / s->duration;
}

void TweenManager::AddCallback(uint32_t sequence, uint32_t generation, double at, TweenCallback&& callback) {
    TweenRecord* s = Live(sequence, generation);
    if (!s || s->Has(Flag::kStarted)) return;
    const double when = at < 0.0 ? static_cast<double>(s->duration) : at;
    // A callback on the timeline is a record of its own with no property and no duration. Its
    // function sits in the kComplete slot, which RenderSequence fires when the time reaches
    // insertAt.
    const uint32_t index = NewRecord(Kind::Callback);
    TweenRecord& c = records_[index];
    s = &records_[sequence];
    --alive_;
    c.flags = static_cast<uint16_t>((c.flags | Flag::kNested) & ~Flag::kFresh);
    c.parent = sequence;
    c.insertAt = when;
    c.callbacks = callbacks_.Acquire();
    callbacks_[c.callbacks].slot[TweenCallbacks::kComplete] = std::move(callback);
    s->duration = static_cast<float>(std::max<double>(s->duration, when));
    s->invDuration = s->duration > 0.f ? 1.f / s->duration : 0.f;
    ExtraOf(*s).children.push_back(index);
}

// ---- Ending -------------------------------------------------------------------------------

void TweenManager::SetCallback(uint32_t index, uint32_t generation, int slot, TweenCallback&& callback) {
    TweenRecord* r = Live(index, generation);
    if (!r) return;
    if (r->callbacks == 0) r->callbacks = callbacks_.Acquire();
    callbacks_[r->callbacks].slot[slot] = std::move(callback);
}

// Calls one callback if it is set and tells whether the record is still the same living tween.
// Callers inside Step must stop on false. With `keep` the function goes back into its slot for
// later loops.
bool TweenManager::Fire(uint32_t index, uint32_t generation, int slot, bool keep) {
    {
        TweenRecord& r = records_[index];
        if (r.callbacks == 0 || !callbacks_[r.callbacks].slot[slot])
            return r.generation == generation && r.Alive();
    }
    // Called from a local: the callback may end its own tween, which frees the slot it sat in.
    TweenCallback call(std::move(callbacks_[records_[index].callbacks].slot[slot]));
    call();
    TweenRecord& r = records_[index];
    const bool same = r.generation == generation;
    // Put back only if the tween was not freed meanwhile and the slot is still empty, so a
    // callback that sets a new function in its own slot is not overwritten.
    if (keep && same && r.callbacks != 0 && !callbacks_[r.callbacks].slot[slot])
        callbacks_[r.callbacks].slot[slot] = std::move(call);
    return same && r.Alive();
}

void TweenManager::Kill(uint32_t index, uint32_t generation, bool complete) {
    TweenRecord* r = Live(index, generation);
    if (!r || r->Has(Flag::kNested)) return;
    if (complete) {
        CompleteNow(index, generation);
        // Usually CompleteNow has already run the tween to its end, callbacks included, and
        // nothing is left to do.
        if (!Live(index, generation)) return;
    }
    // Reached with `complete` when the call comes from the tween's own OnStepComplete after its
    // last loop: Step finds no loop left to run, so OnComplete and OnKill are fired from here.
    End(index, complete, true);
}

void TweenManager::CompleteNow(uint32_t index, uint32_t generation) {
    TweenRecord& r = records_[index];
    if (r.Has(Flag::kFresh)) {
        r.flags &= static_cast<uint16_t>(~Flag::kFresh);
        r.elapsed += context_.clock().time();
    }
    // The delay is not waited for: a tween completed during its delay still reads its start value
    // and calls OnStart before it jumps to the end.
    if (!r.Has(Flag::kStarted) && !Start(index)) return;
    if (!Live(index, generation)) return;
    // Straight to the last loop (an endless tween ends with the loop it is in), then to its end.
    if (r.loops < 0) r.loops = r.completedLoops + 1;
    // Loops in between are skipped, so OnStepComplete comes once. With delay 0.5, duration 1 and 3
    // loops, loops done becomes 2, loopStart 2.5 and elapsed 3.5, and Step then finishes just the
    // third loop.
    r.SetLoopsDone(std::max(r.completedLoops, r.loops - 1));
    r.loopStart = r.delay + static_cast<double>(r.duration) * r.completedLoops;
    r.elapsed = r.loopStart + r.duration;
    Step(index);
}

// Ends a record once. The state leaves Alive before the callbacks run, so a Kill from inside them
// finds no live tween and cannot end it a second time.
void TweenManager::End(uint32_t index, bool complete, bool callbacks) {
    TweenRecord& r = records_[index];
    if (!r.Alive()) return;
    const uint32_t generation = r.generation;
    r.state = TweenRecord::State::Ending;
    if (!r.Has(Flag::kNested)) --alive_;
    if (callbacks) {
        if (complete) Fire(index, generation, TweenCallbacks::kComplete, false);
        Fire(index, generation, TweenCallbacks::kKill, false);
    }
    Free(index);
}

// Ends a tween whose target has gone, without callbacks. A nested one keeps its record, marked
// kGone and without its property, because the sequence still lists its index; it is freed along
// with the sequence.
void TweenManager::Quietly(uint32_t index) {
    TweenRecord& r = records_[index];
    if (r.Has(Flag::kNested)) {
        // The sequence carries on without it.
        r.flags |= Flag::kGone;
        r.access.Reset();
        r.field = nullptr;
        return;
    }
    End(index, false, false);
}

// Raises the generation, which makes all handles to the record stale, then gives back its
// callbacks and extra data and frees its children with it.
void TweenManager::Free(uint32_t index) {
    TweenRecord& r = records_[index];
    if (r.state == TweenRecord::State::Free) return;
    r.state = TweenRecord::State::Free;
    // On wrapping round it skips 0, the generation an empty handle carries.
    if (++r.generation == 0) r.generation = 1;
    r.access.Reset();
    r.field = nullptr;
    if (r.callbacks != 0) {
        for (TweenCallback& c : callbacks_[r.callbacks].slot) c.Reset();
        callbacks_.Release(r.callbacks);
        r.callbacks = 0;
    }
    if (r.extra != 0) {
        const uint32_t extra = r.extra;
        r.extra = 0;
        TweenExtra& x = extras_[extra];
        for (const uint32_t child : x.children) Free(child);
        x.children.clear();
        extras_.Release(extra);
    }
    // A record still in the top-level list goes back to the pool when the list is swept.
    if (!r.Has(Flag::kListed)) records_.Release(index);
}

int TweenManager::KillByTarget(const void* key, bool complete) {
    if (!key) return 0;
    int count = 0;
    // Goes by index and reads the size anew each time, because callbacks may add to list_ and move
    // its storage. Ended entries stay in the list until Advance sweeps it, so positions do not
    // shift during the loop.
    for (size_t i = 0; i < list_.size(); ++i) {
        const uint32_t index = list_[i];
        TweenRecord& r = records_[index];
        if (!r.Alive() || r.Has(Flag::kNested) || r.targetKey != key) continue;
        Kill(index, r.generation, complete);
        ++count;
    }
    return count;
}

void TweenManager::Clear() {
    for (size_t i = 0; i < list_.size(); ++i) {
        TweenRecord& r = records_[list_[i]];
        if (r.Alive() && !r.Has(Flag::kNested)) End(list_[i], false, false);
    }
}

// ---- Running ------------------------------------------------------------------------------

bool TweenManager::Watched(const TweenRecord& r) const {
    return (r.target.generation == 0 || Object::Resolve(r.target) != nullptr) &&
           (r.link.generation == 0 || Object::Resolve(r.link) != nullptr);
}

// Moves every top-level tween on by one frame while closing the gaps in list_. A tween inside its
// loop takes the short way; a new one, one at a loop end or any other kind goes through Step.
void TweenManager::Advance(float dt) {
    const double now = context_.clock().time();
    size_t kept = 0;
    // Tweens made by callbacks join the end of the list and take their first step this frame.
    for (size_t i = 0; i < list_.size(); ++i) {
        const uint32_t index = list_[i];
        // Records a few steps ahead are on their way while this one runs.
        if (i + 8 < list_.size()) __builtin_prefetch(&records_[list_[i + 8]]);
        TweenRecord& r = records_[index];
        if (!r.Alive() || r.Has(Flag::kNested)) {
            // Once off the list, a nested record is released by Free itself. One that was freed
            // while still listed goes back to the pool only here, so its index cannot be handed
            // out while the list still holds it.
            r.flags &= static_cast<uint16_t>(~Flag::kListed);
            if (r.state == TweenRecord::State::Free) records_.Release(index);
            continue;
        }
        if (kept != i) list_[kept] = index;
        ++kept;
        if (r.flags & (Flag::kFresh | Flag::kPaused | Flag::kWatch)) {
            // Tested first, so a paused tween neither advances nor has its target checked.
            if (r.Has(Flag::kPaused)) continue;
            if (r.Has(Flag::kWatch) && !Watched(r)) {
                Quietly(index);
                continue;
            }
            if (r.Has(Flag::kFresh)) {  // not started yet: catches up from when it was made
                r.flags &= static_cast<uint16_t>(~Flag::kFresh);
                // NewRecord stored minus the clock's time, so this leaves the time since creation:
                // made at 10.0 and first run at 10.016, the tween is 0.016 in. The frame's dt is
                // not added on top.
                r.elapsed += now;
                Step(index);
                continue;
            }
        }
        if (r.Has(Flag::kStarted)) {
            const double local = r.local + dt;
            // Most frames of most tweens: a plain value inside its current loop.
            if (r.kind == Kind::Lerp && local + kEps < r.duration) {
                r.local = local;
                float u = static_cast<float>(local) * r.invDuration;
                if (r.Reversed()) u = 1.f - u;
                const float e = EaseOf(r, u);
                // A direct write has no result to test, unlike access.Set below, which ends the
                // tween quietly when it fails.
                if (float* f = r.field) {
                    if (r.components == 1)
                        f[0] = r.from[0] + r.change[0] * e;
                    else
                        for (int c = 0; c < r.components; ++c) f[c] = r.from[c] + r.change[c] * e;
                    continue;
                }
                float v[4];
                for (int c = 0; c < r.components; ++c) v[c] = r.from[c] + r.change[c] * e;
                if (!r.access.Set(v)) Quietly(index);
                continue;
            }
            // The short way above updates only `local`, so elapsed may be out of date and is
            // rebuilt from the loop's start before Step reads it.
            r.elapsed = r.loopStart + local;
        } else {
            r.elapsed += dt;
        }
        Step(index);
    }
    // The loop also ran over entries added during it, so everything worth keeping lies in the
    // first `kept` places.
    list_.resize(kept);
}

// Reads the property and turns the stored end value into a start and a distance. It returns false
// if the property could not be read or the OnStart callback ended the tween.
bool TweenManager::Start(uint32_t index) {
    TweenRecord& r = records_[index];
    const uint32_t generation = r.generation;
    r.flags |= Flag::kStarted;
    if (r.loops == 0) r.loops = 1;
    if (r.duration <= 0.f && r.loops < 0) r.loops = 1;  // an endless loop of nothing
    r.SetLoopsDone(0);
    r.loopStart = r.delay;
    const bool relative = r.Has(Flag::kRelative);
    float current[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (r.access && !r.access.Get(current)) {
        Quietly(index);
        return false;
    }
    switch (r.kind) {
        case Kind::Lerp:
        case Kind::Jump:
            for (int c = 0; c < r.components; ++c) {
                const float end = r.change[c];
                r.from[c] = current[c];
                // From 2 to an end value of 5 the change becomes 3; as a relative tween the 5 is
                // kept and it ends at 7.
                r.change[c] = relative ? end : end - current[c];
            }
            break;
        case Kind::Euler: {
            const Vector3 start = math::ToEuler(ReadQuaternion(current));
            const float from[3] = {start.x, start.y, start.z};
            for (int c = 0; c < 3; ++c) {
                const float end = r.change[c];
                r.from[c] = from[c];
                if (relative)
                    r.change[c] = end;
                else if (r.rotateMode == RotateMode::Beyond360)
                    r.change[c] = end - from[c];
                else
                    r.change[c] = math::DeltaAngle(from[c], end);
            }
            break;
        }
        case Kind::LocalAxis:
        case Kind::Shake:
            for (int c = 0; c < 4; ++c) r.from[c] = current[c];
            break;
        case Kind::Path: {
            TweenExtra& x = extras_[r.extra];
            const Vector3 start = TweenValue<Vector3>::Read(current);
            x.lastRotation = TweenValue<Quaternion>::Read(current + 3);
            // The curve runs from where the object is through the points given.
            x.points.insert(x.points.begin(), start);
            if (relative)
                for (size_t k = 1; k < x.points.size(); ++k) x.points[k] += start;
            x.path.Build(x.points, x.pathOptions.resolution);
            break;
        }
        case Kind::Sequence:
        case Kind::Callback:
            break;
    }
    if (r.kind == Kind::Shake) {
        TweenExtra& x = extras_[r.extra];
        Random& random = context_.random();
        // Vibrato counts points per second: 10 over 0.5 seconds gives 5. At least two are kept,
        // one swing and the closing zero, so the fade below never divides by 0.
        const int count = std::max(2, static_cast<int>(static_cast<float>(x.vibrato) * r.duration));
        x.points.resize(static_cast<size_t>(count));
        // The small offset keeps an all-zero draw from being normalized.
        Vector3 direction = glm::normalize(
            Vector3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)) +
            Vector3(1e-3f, 0.f, 0.f));
        for (int k = 0; k < count - 1; ++k) {
            // Each swing goes back roughly the other way, within `randomness` of straight back.
            if (k > 0) {
                Vector3 axis = glm::cross(direction, Vector3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f),
                                                             random.Range(-1.f, 1.f)));
                // A drawn axis almost parallel to the direction gives a cross product near zero.
                // The y axis is tried next, and if the direction itself runs along y, x is used.
                if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, Vector3(0.f, 1.f, 0.f));
                if (glm::length(axis) < 1e-4f) axis = Vector3(1.f, 0.f, 0.f);
                direction = math::AngleAxis(random.Range(-x.randomness, x.randomness), axis) * -direction;
            }
            // With 5 points the four swings are scaled by 1, 0.75, 0.5 and 0.25.
            const float fade = x.fadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(count - 1) : 1.f;
            x.points[static_cast<size_t>(k)] = direction * x.strength * fade;
        }
        x.points.back() = Vector3(0.f);
    }
    // Called last, when the start values are complete, so a callback that completes the tween at
    // once can rely on them.
    return Fire(index, generation, TweenCallbacks::kStart, false);
}

// Brings a record to the time in `elapsed`, which may span several loops or, inside a sequence,
// lie before the last one. It returns false when the caller must leave the record alone.
bool TweenManager::Step(uint32_t index) {
    TweenRecord& r = records_[index];
    const uint32_t generation = r.generation;
    const bool nested = r.Has(Flag::kNested);
    if (!r.Has(Flag::kStarted)) {
        if (r.elapsed + kEps < r.delay) return true;
        if (!Start(index)) return false;
    } else if (r.elapsed + kEps < r.delay) {
        // A sequence went back before this tween: it shows its start once, then waits.
        if (nested && !r.Has(Flag::kRewound)) Rewind(index);
        return Live(index, generation) != nullptr;
    }
    const double position = r.elapsed - r.delay;
    const bool finite = r.loops >= 0;
    int64_t done;
    if (r.duration > 0.f)
        done = static_cast<int64_t>(std::floor((position + kEps) / r.duration));
    else
        done = finite ? r.loops : 1;
    if (finite) done = std::min<int64_t>(done, r.loops);
    if (done < r.completedLoops) {
        // Moved back by its sequence.
        r.SetLoopsDone(static_cast<int32_t>(std::max<int64_t>(done, 0)));
        r.flags &= static_cast<uint16_t>(~Flag::kSpanDone);
    }
    while (r.completedLoops < done) {
        const bool last = finite && r.completedLoops + 1 >= r.loops;
        if (!ApplyAt(index, r.duration)) return false;  // the end of the loop that just ran
        r.SetLoopsDone(r.completedLoops + 1);
        r.loopStart = r.delay + static_cast<double>(r.duration) * r.completedLoops;
        if (last) {
            if (!nested) {
                if (!Fire(index, generation, TweenCallbacks::kStepComplete, false)) return false;
                End(index, true, true);
                return false;
            }
            r.flags |= Flag::kSpanDone;
            // A nested tween keeps its callbacks, since its sequence may loop and run it again; a
            // top-level one is at its end and does not.
            if (!Fire(index, generation, TweenCallbacks::kStepComplete, true)) return false;
            return Fire(index, generation, TweenCallbacks::kComplete, true);
        }
        if (r.kind == Kind::Sequence) NewLoop(index);
        if (!Fire(index, generation, TweenCallbacks::kStepComplete, true)) return false;
    }
    // A finished part writes nothing more, which leaves the property to later parts.
    if (finite && r.completedLoops >= r.loops) return true;  // a finished part of a sequence
    r.loopStart = r.delay + static_cast<double>(r.duration) * r.completedLoops;
    // Running again, so the next move back before its start may rewind it once more.
    r.flags &= static_cast<uint16_t>(~Flag::kRewound);
    const double local = std::clamp(position - static_cast<double>(r.duration) * r.completedLoops, 0.0,
                                    static_cast<double>(r.duration));
    r.local = local;
    return ApplyAt(index, local);
}

// Writes the state at a time within the current loop. A backward sequence of 2 seconds at local
// 0.5 is rendered at 1.5.
bool TweenManager::ApplyAt(uint32_t index, double local) {
    TweenRecord& r = records_[index];
    const bool reversed = r.Reversed();
    if (r.kind == Kind::Sequence)
        return RenderSequence(index, reversed ? r.duration - local : local, reversed);
    if (r.kind == Kind::Callback) return true;
    float u = r.duration > 0.f ? std::clamp(static_cast<float>(local / r.duration), 0.f, 1.f) : 1.f;
    // Flipped before easing, so a backward run retraces the same curve: a quarter into it u is
    // 0.75, and OutQuad gives 0.9375.
    if (reversed) u = 1.f - u;
    if (!Apply(r, EaseOf(r, u), u)) {
        Quietly(index);
        return false;
    }
    return true;
}

bool TweenManager::Apply(TweenRecord& r, float e, float linear) {
    float v[8];
    switch (r.kind) {
        case Kind::Lerp:
            for (int c = 0; c < r.components; ++c) v[c] = r.from[c] + r.change[c] * e;
            return r.access.Set(v);
        case Kind::Euler: {
            const Vector3 d(r.from[0] + r.change[0] * e, r.from[1] + r.change[1] * e,
                            r.from[2] + r.change[2] * e);
            TweenValue<Quaternion>::Write(math::FromEuler(d), v);
            return r.access.Set(v);
        }
        case Kind::LocalAxis: {
            const Vector3 d(r.change[0] * e, r.change[1] * e, r.change[2] * e);
            TweenValue<Quaternion>::Write(ReadQuaternion(r.from) * math::FromEuler(d), v);
            return r.access.Set(v);
        }
        case Kind::Jump: {
            const TweenExtra& x = extras_[r.extra];
            for (int c = 0; c < 3; ++c) v[c] = r.from[c] + r.change[c] * e;
            // Each hop is a parabola in time over the eased way, up to its height and back.
            const float hops = linear * static_cast<float>(x.jumpCount);
            // Two hops at linear 0.25 give hops = 0.5 and p = 0.5, the full height. At the very
            // end p is forced to 0, so the jump lands on its end value.
            const float p = linear >= 1.f ? 0.f : hops - std::floor(hops);
            v[1] += 4.f * x.jumpHeight * p * (1.f - p);
            return r.access.Set(v);
        }
        case Kind::Path: {
            TweenExtra& x = extras_[r.extra];
            PathPose pose;
            pose.position = x.path.Evaluate(e);
            const PathOptions& o = x.pathOptions;
            if (o.lookAhead > 0.f) {
                Vector3 direction = x.path.Evaluate(std::min(1.f, e + o.lookAhead)) - pose.position;
                // With e = 1 and a lookAhead of 0.1 both samples are the end point, so the
                // direction is taken from 0.9 to 1 instead. If that is too short as well,
                // lastRotation stands, which begins as the object's own rotation.
                if (glm::length(direction) < 1e-5f)  // at the end: keep facing the way it came
                    direction = pose.position - x.path.Evaluate(std::max(0.f, e - o.lookAhead));
                if (glm::length(direction) >= 1e-5f) {
                    // Turn the object's own forward axis onto the direction.
                    x.lastRotation = math::LookRotation(direction, o.up) *
                                     glm::inverse(math::LookRotation(o.forward, Vector3(0.f, 1.f, 0.f)));
                }
                pose.rotation = x.lastRotation;
                pose.rotate = true;
            }
            TweenValue<PathPose>::Write(pose, v);
            return r.access.Set(v);
        }
        case Kind::Shake: {
            const TweenExtra& x = extras_[r.extra];
            const int count = static_cast<int>(x.points.size());
            Vector3 offset(0.f);
            if (count > 0) {
                // With 5 points and e = 0.5, s is 2.5 and the offset lies halfway between points 1
                // and 2. At e = 1 it is the last point, zero, so the shake ends on the rotation it
                // started from.
                const float s = std::clamp(e, 0.f, 1.f) * static_cast<float>(count);
                const int k = std::min(static_cast<int>(s), count - 1);
                const Vector3 a = k == 0 ? Vector3(0.f) : x.points[static_cast<size_t>(k - 1)];
                offset = glm::mix(a, x.points[static_cast<size_t>(k)],
                                  std::clamp(s - static_cast<float>(k), 0.f, 1.f));
            }
            TweenValue<Quaternion>::Write(ReadQuaternion(r.from) * math::FromEuler(offset), v);
            return r.access.Set(v);
        }
        case Kind::Sequence:
        case Kind::Callback:
            return true;
    }
    return true;
}

// Places every child at the given timeline time. It returns false as soon as a callback has ended
// the sequence, since its children are freed with it.
bool TweenManager::RenderSequence(uint32_t index, double time, bool reversed) {
    const uint32_t generation = records_[index].generation;
    const uint32_t extra = records_[index].extra;
    const size_t count = extras_[extra].children.size();
    // Forward, earlier parts first; backward, later ones first, so the part that owns a moment
    // writes last.
    for (size_t k = 0; k < count; ++k) {
        const uint32_t child = extras_[extra].children[reversed ? count - 1 - k : k];
        TweenRecord& c = records_[child];
        if (c.Has(Flag::kGone) || !c.Alive()) continue;
        if (c.kind == Kind::Callback) {
            const bool reached = reversed ? time <= c.insertAt + kEps : time + kEps >= c.insertAt;
            // kFired holds a callback to one call per loop, though its time counts as reached in
            // every later frame; NewLoop clears it.
            if (!reached || c.Has(Flag::kFired)) continue;
            c.flags |= Flag::kFired;
            Fire(child, c.generation, TweenCallbacks::kComplete, true);
        } else {
            if (c.Has(Flag::kWatch) && !Watched(c)) {
                Quietly(child);
                continue;
            }
            const double local = time - c.insertAt;
            // A child that has started is still stepped when the time lies before it, so that Step
            // can rewind it to its start value.
            if (local + kEps < 0.0 && !c.Has(Flag::kStarted)) continue;  // not reached yet
            c.elapsed = local;
            Step(child);
        }
        if (!Live(index, generation)) return false;  // a callback ended the sequence
    }
    return true;
}

// Readies the children for the next run. Timeline callbacks may fire again in either loop type,
// but only a restart puts the tweens back; otherwise they stay where the run left them.
void TweenManager::NewLoop(uint32_t index) {
    TweenRecord& r = records_[index];
    const std::vector<uint32_t>& children = extras_[r.extra].children;
    const bool restart = r.loopType == LoopType::Restart;
    // A restart shows the start of the timeline: later parts go back first, so the earliest part's
    // start value is the one left.
    for (size_t k = children.size(); k-- > 0;) {
        TweenRecord& c = records_[children[k]];
        c.flags &= static_cast<uint16_t>(~(Flag::kFired | Flag::kSpanDone));
        if (restart && c.kind != Kind::Callback && c.Has(Flag::kStarted) && !c.Has(Flag::kGone))
            Rewind(children[k]);
    }
}

// Puts a started record back to its start value and marks it, so Step does this once and not in
// every frame it waits.
void TweenManager::Rewind(uint32_t index) {
    TweenRecord& r = records_[index];
    r.SetLoopsDone(0);
    r.loopStart = r.delay;
    r.flags = static_cast<uint16_t>((r.flags | Flag::kRewound) & ~Flag::kSpanDone);
    if (r.kind == Kind::Sequence) {
        NewLoop(index);
        const std::vector<uint32_t>& children = extras_[r.extra].children;
        // NewLoop has already rewound the children of a restarting sequence; for the other loop
        // type it is done here, also from last to first.
        if (r.loopType != LoopType::Restart)
            for (size_t k = children.size(); k-- > 0;) {
                TweenRecord& c = records_[children[k]];
                if (c.kind != Kind::Callback && c.Has(Flag::kStarted) && !c.Has(Flag::kGone))
                    Rewind(children[k]);
            }
        return;
    }
    if (r.kind == Kind::Callback || r.Has(Flag::kGone)) return;
    // Rewinding calls nothing back, so the only way out is a vanished target.
    const float u = 0.f;
    if (!Apply(r, EaseOf(r, u), u)) Quietly(index);
}

}  // namespace engine
