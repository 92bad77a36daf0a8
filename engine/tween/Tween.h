// A handle to a running tween or sequence. Handles are cheap values and stay safe after the
// tween has ended: it then answers not-active and every call is a no-op. The option setters
// return the handle, so they chain:
//
//     tween::Move(transform(), {0, 1, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.3f).OnComplete([this] { ...
//     });
//
// Options are meant to be set in the frame the tween is made, before it first advances. A tween
// inside a sequence belongs to it: Kill, Pause and Play on its own handle do nothing.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenModes.h"

namespace engine {

class Object;
class Transform;
class TweenManager;

using TweenCallback = InlineFunction<void(), 48>;

class Tween {
public:
    Tween() = default;

    /// Still running (possibly waiting for its delay or paused); false once completed or killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Ends the tween now. With `complete` it first jumps to its end value (a sequence: every
    /// tween and callback still ahead on its timeline) and calls OnComplete. OnKill follows either
    /// way. Safe from inside any callback, including the tween's own.
    void Kill(bool complete = false) const;
    Tween Pause() const;
    Tween Play() const;

    /// Seconds to wait before the tween starts (its start value is read when the wait ends).
    Tween SetDelay(float seconds) const;
    /// The ease (OutQuad when none is set). `overshootOrAmplitude` is Back's overshoot, Elastic's
    /// amplitude or the number of flashes; `period` is Elastic's period as a fraction of the
    /// duration (see Ease.h).
    Tween SetEase(Ease ease) const;
    Tween SetEase(Ease ease, float overshootOrAmplitude) const;
    Tween SetEase(Ease ease, float overshootOrAmplitude, float period) const;
    /// `loops` runs in all (-1: for ever); Yoyo runs every other one backward.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Key for TweenManager::KillByTarget. An Object (or a Transform, through its object) is
    /// also watched: once it is destroyed the tween ends silently, without callbacks.
    Tween SetTarget(const void* key) const;
    Tween SetTarget(const Object* object) const;
    Tween SetTarget(const Transform* transform) const;
    /// Another object whose destruction ends the tween silently (for example the component
    /// whose callbacks the tween calls).
    Tween SetLink(const Object* object) const;

    /// When the delay has passed and the tween begins.
    template <class F>
    Tween OnStart(F&& f) const {
        return SetCallback(0, TweenCallback(std::forward<F>(f)));
    }
    /// At the end of every loop, the last included.
    template <class F>
    Tween OnStepComplete(F&& f) const {
        return SetCallback(1, TweenCallback(std::forward<F>(f)));
    }
    /// When the tween reaches its end (not when killed without completing).
    template <class F>
    Tween OnComplete(F&& f) const {
        return SetCallback(2, TweenCallback(std::forward<F>(f)));
    }
    /// When the tween ends for any reason, after OnComplete; not when its target was destroyed.
    /// Inside it the tween already answers not-active.
    template <class F>
    Tween OnKill(F&& f) const {
        return SetCallback(3, TweenCallback(std::forward<F>(f)));
    }

    /// Seconds of one loop (a sequence: of its whole timeline); 0 when not active.
    float duration() const;
    /// Loops finished so far.
    int completedLoops() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    Tween SetCallback(int slot, TweenCallback&& callback) const;

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
