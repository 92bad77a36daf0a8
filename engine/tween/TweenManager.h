// Runs every tween and sequence of the engine: advances them once a frame on game time, after
// the routines and delayed calls, and calls their callbacks. Records live in pools that are
// reused, so once the pools have grown to the busiest moment, making, running and ending tweens
// allocates nothing.
//
// Components reach it through their context (`context().Get<TweenManager>()`); the helpers of
// TransformTweens.h and PropertyTweens.h do that for them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/tween/PropertyAccess.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Context;

class TweenManager : public EngineSystem {
public:
    explicit TweenManager(Context& context);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void RunPhase(FramePhase phase) override;
    void BeforeShutdown() override;

    /// Advances every tween by `dt` seconds. The engine calls it in the tween phase with the
    /// frame's game time; a tween made earlier in the same frame first catches up to the clock.
    void Advance(float dt);

    /// A tween of any property of type T (float, Vector2, Vector3, Color) from its value when the
    /// tween starts to `end`.
    template <class T, class G, class S>
    Tween To(G&& get, S&& set, const T& end, float duration) {
        return To<T>(PropertyAccess::Make<T>(std::forward<G>(get), std::forward<S>(set)), end, duration);
    }
    /// A tween of a plain value in memory (a float, vector or colour variable or field) that
    /// lives as long as the tween; give the tween its owner as target or link when it may not.
    template <class T>
    Tween To(T& value, const T& end, float duration) {
        return To<T>(PropertyAccess::Field<T>(&value), end, duration);
    }
    template <class T>
    Tween To(PropertyAccess access, const T& end, float duration) {
        float v[4] = {0, 0, 0, 0};
        TweenValue<T>::Write(end, v);
        return Create(TweenRecord::Kind::Lerp, std::move(access), TweenValue<T>::kCount, v, duration);
    }
    /// A rotation property (a quaternion) turned to the Euler angles `endDegrees`, or by them
    /// about its own axes with RotateMode::LocalAxisAdd.
    Tween ToRotation(PropertyAccess quaternionAccess, const Vector3& endDegrees, float duration,
                     RotateMode mode = RotateMode::ShortestWay);
    /// Jumps of a position property to `end`: `count` hops of `height` above the straight way.
    Tween ToJump(PropertyAccess positionAccess, const Vector3& end, float height, int count, float duration);
    /// A Catmull-Rom path from the position when the tween starts through `points`, at even
    /// speed. The access reads and writes a PathPose.
    Tween ToPath(PropertyAccess poseAccess, std::span<const Vector3> points, float duration,
                 const PathOptions& options = {});
    /// Shakes a rotation property about its start: random turns up to `strength` degrees per
    /// axis, `vibrato` of them a second, each direction within `randomness` degrees of the
    /// opposite of the last, shrinking to nothing with `fadeOut`; it ends where it began.
    Tween ToShakeRotation(PropertyAccess quaternionAccess, float duration, const Vector3& strength,
                          int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

    /// An empty sequence; fill it in the same frame.
    Sequence CreateSequence();

    /// Ends the top-level tweens and sequences whose target is `key` (see Tween::SetTarget);
    /// tweens inside sequences belong to their sequence. Returns how many ended.
    int KillByTarget(const void* key, bool complete = false);
    /// Ends every tween, without callbacks.
    void Clear();

    /// Top-level tweens and sequences still active (waiting, running or paused).
    int activeCount() const { return alive_; }

private:
    friend class Tween;
    friend class Sequence;
    using Kind = TweenRecord::Kind;

    // Pools with stable addresses: blocks never move, so a record stays put while callbacks
    // make new tweens.
    template <class T>
    class Pool {
    public:
        static constexpr uint32_t kBlock = 256;
        uint32_t Acquire();
        void Release(uint32_t index) { free_.push_back(index); }
        T& operator[](uint32_t index) { return blocks_[index / kBlock][index % kBlock]; }
        const T& operator[](uint32_t index) const { return blocks_[index / kBlock][index % kBlock]; }
        uint32_t size() const { return static_cast<uint32_t>(blocks_.size()) * kBlock; }

    private:
        std::vector<std::unique_ptr<T[]>> blocks_;
        std::vector<uint32_t> free_;
    };

    Tween Create(Kind kind, PropertyAccess access, int components, const float* end, float duration);
    uint32_t NewRecord(Kind kind);
    TweenExtra& ExtraOf(TweenRecord& r);
    TweenRecord* Live(uint32_t index, uint32_t generation);
    const TweenRecord* Live(uint32_t index, uint32_t generation) const;

    // Handle operations.
    void Kill(uint32_t index, uint32_t generation, bool complete);
    void SetCallback(uint32_t index, uint32_t generation, int slot, TweenCallback&& callback);
    void Add(uint32_t sequence, uint32_t generation, uint32_t child, uint32_t childGeneration, double at,
             bool join);
    void AddInterval(uint32_t sequence, uint32_t generation, float seconds);
    void AddCallback(uint32_t sequence, uint32_t generation, double at, TweenCallback&& callback);

    // Running. Those returning bool answer whether the record is still alive afterwards.
    bool Watched(const TweenRecord& r) const;
    bool Start(uint32_t index);
    bool Step(uint32_t index);  // to r.elapsed: start, loops, end
    bool ApplyAt(uint32_t index, double local);
    bool Apply(TweenRecord& r, float eased, float linear);
    bool RenderSequence(uint32_t index, double time, bool reversed);
    void NewLoop(uint32_t sequence);
    void Rewind(uint32_t index);
    void CompleteNow(uint32_t index, uint32_t generation);
    bool Fire(uint32_t index, uint32_t generation, int slot, bool keep);
    void End(uint32_t index, bool complete, bool callbacks);
    void Free(uint32_t index);
    void Quietly(uint32_t index);  // its target is gone: no callbacks

    Context& context_;
    Pool<TweenRecord> records_;
    Pool<TweenCallbacks> callbacks_;
    Pool<TweenExtra> extras_;
    std::vector<uint32_t> list_;  // top-level records in the order they were made
    int alive_ = 0;
};

}  // namespace engine
