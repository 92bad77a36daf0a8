/*
 * Implements the tween handle: a manager pointer with the index and generation of a record. Nearly
 * every call looks the record up through `Live` and does nothing, or returns a neutral value, when
 * the handle is empty or its record is gone. Setters return a copy of the handle for chaining.
 * Several options are refused once the tween has started or belongs to a sequence, so they have to
 * be set before that.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
using Flag = TweenRecord::Flag;
}

bool Tween::IsActive() const {
    return manager_ && manager_->Live(index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    if (!manager_) return false;
    const TweenRecord* r = manager_->Live(index_, generation_);
    // A tween in a sequence plays while the sequences above it do.
    while (r) {
        if (r->Has(Flag::kPaused)) return false;
        // Parent index 0 means "in no sequence", so a record at index 0 could not serve as a
        // parent.
        if (r->parent == 0) return true;
        r = &manager_->records_[r->parent];
    }
    return false;
}

void Tween::Kill(bool complete) const {
    if (manager_) manager_->Kill(index_, generation_, complete);
}

Tween Tween::Pause() const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    if (r && !r->Has(Flag::kNested)) {
        // Waiting time counts from now on only while playing.
        if (r->Has(Flag::kFresh)) {
            // The flag is cleared together with the addition, so the clock time is added once; a
            // second `Pause` would otherwise add it again.
            r->flags &= static_cast<uint16_t>(~Flag::kFresh);
            r->elapsed += manager_->context_.clock().time();
        }
        r->flags |= Flag::kPaused;
    }
    return *this;
}

Tween Tween::Play() const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    // A nested tween has no pause of its own to lift; its sequence drives it.
    if (r && !r->Has(Flag::kNested)) r->flags &= static_cast<uint16_t>(~Flag::kPaused);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    // Negative delays become 0.
    if (r && !r->Has(Flag::kStarted) && !r->Has(Flag::kNested)) r->delay = std::max(0.f, seconds);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return SetEase(ease, ease::kDefaultOvershoot, 0.f);
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude) const {
    return SetEase(ease, overshootOrAmplitude, 0.f);
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    // Sequences run their timeline linearly and ignore easing. There is no check for a started
    // tween, so the ease can change midway.
    if (r && r->kind != TweenRecord::Kind::Sequence) {
        r->ease = ease;
        r->easeA = overshootOrAmplitude;
        r->easeB = period;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    if (r && !r->Has(Flag::kNested)) {
        // Any negative count is stored as -1, for ever, and 0 becomes 1: -5 gives -1, 0 gives 1
        // and 3 stays 3.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    // Still allowed inside a sequence, as long as the tween has not started.
    if (r && !r->Has(Flag::kStarted)) {
        if (relative)
            r->flags |= Flag::kRelative;
        else
            r->flags &= static_cast<uint16_t>(~Flag::kRelative);
    }
    return *this;
}

Tween Tween::SetTarget(const void* key) const {
    // Changes only the key; an object set earlier stays watched.
    if (TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr) r->targetKey = key;
    return *this;
}

Tween Tween::SetTarget(const Object* object) const {
    if (TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr) {
        r->targetKey = object;
        r->target = object ? object->handle() : Handle{};
        // Null clears the key and handle but not the flag, which `SetLink` shares.
        if (object) r->flags |= Flag::kWatch;
    }
    return *this;
}

Tween Tween::SetTarget(const Transform* transform) const {
    if (TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr) {
        r->targetKey = transform;
        // The key is the transform, but the handle watched is its game object's.
        r->target = transform ? transform->gameObject().handle() : Handle{};
        if (transform) r->flags |= Flag::kWatch;
    }
    return *this;
}

Tween Tween::SetLink(const Object* object) const {
    if (TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr) {
        // The link is kept apart from the target, so the key used for killing by target is
        // unchanged.
        r->link = object ? object->handle() : Handle{};
        if (object) r->flags |= Flag::kWatch;
    }
    return *this;
}

Tween Tween::SetCallback(int slot, TweenCallback&& callback) const {
    if (manager_) manager_->SetCallback(index_, generation_, slot, std::move(callback));
    return *this;
}

float Tween::duration() const {
    const TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    return r ? r->duration : 0.f;
}

int Tween::completedLoops() const {
    const TweenRecord* r = manager_ ? manager_->Live(index_, generation_) : nullptr;
    return r ? r->completedLoops : 0;
}

}  // namespace engine
