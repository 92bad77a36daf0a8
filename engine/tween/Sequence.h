// A handle to a sequence: a timeline of tweens, intervals and callbacks that runs as one tween
// (delay, loops, callbacks and Kill as in Tween). Build it in the frame it is made:
//
//     tweens.CreateSequence()
//         .Append(tween::Scale(t, Vector3(1.2f), 0.2f))
//         .Join(tween::LocalMoveY(t, 1.f, 0.2f))
//         .AppendInterval(0.3f)
//         .AppendCallback([this] { Land(); })
//         .Insert(0.1f, tween::ShakeRotation(t, 0.3f, 10.f));
//
// A tween added to a sequence stops running on its own; the sequence drives it. Its start value
// is read when the sequence first reaches it. A tween that loops for ever plays once in a
// sequence. Callbacks at a time fire in the frame that reaches that time.
#pragma once

#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds `tween` starting `atSeconds` into the timeline, which grows to hold it.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Adds `tween` at the start time of the last tween appended or inserted.
    Sequence& Join(const Tween& tween);
    /// Adds a wait at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    template <class F>
    Sequence& AppendCallback(F&& f) {
        return AddCallback(-1.f, TweenCallback(std::forward<F>(f)));
    }
    template <class F>
    Sequence& InsertCallback(float atSeconds, F&& f) {
        return AddCallback(atSeconds < 0.f ? 0.f : atSeconds, TweenCallback(std::forward<F>(f)));
    }

    // The options of Tween, returning the sequence. A sequence runs its timeline linearly.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetTarget(const void* key);
    Sequence& SetTarget(const Object* object);
    Sequence& SetLink(const Object* object);
    template <class F>
    Sequence& OnStart(F&& f) {
        Tween::OnStart(std::forward<F>(f));
        return *this;
    }
    template <class F>
    Sequence& OnStepComplete(F&& f) {
        Tween::OnStepComplete(std::forward<F>(f));
        return *this;
    }
    template <class F>
    Sequence& OnComplete(F&& f) {
        Tween::OnComplete(std::forward<F>(f));
        return *this;
    }
    template <class F>
    Sequence& OnKill(F&& f) {
        Tween::OnKill(std::forward<F>(f));
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : Tween(manager, index, generation) {}
    Sequence& AddCallback(float atSeconds, TweenCallback&& callback);  // negative: append
};

}  // namespace engine
