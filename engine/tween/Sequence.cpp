/*
 * Forwards timeline building to the `TweenManager`, naming the sequence and the added tween by
 * index and generation. A tween is added only if it comes from the same manager, so empty handles
 * are ignored. The option setters call those of `Tween` but return the `Sequence`, so a chain can
 * go on to `Append`.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    // The time -1.0 means "at the end"; `Insert` therefore raises negative times to 0, so that
    // -0.5 becomes 0.0 and does not append.
    if (manager_ && tween.manager_ == manager_)
        manager_->Add(index_, generation_, tween.index_, tween.generation_, -1.0, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (manager_ && tween.manager_ == manager_)
        manager_->Add(index_, generation_, tween.index_, tween.generation_, atSeconds < 0.f ? 0.0 : atSeconds,
                      false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (manager_ && tween.manager_ == manager_)
        manager_->Add(index_, generation_, tween.index_, tween.generation_, 0.0, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (manager_) manager_->AddInterval(index_, generation_, seconds);
    return *this;
}

// Only `AppendCallback` passes a negative time, since `InsertCallback` clamps its own to 0.
Sequence& Sequence::AddCallback(float atSeconds, TweenCallback&& callback) {
    if (manager_) manager_->AddCallback(index_, generation_, atSeconds, std::move(callback));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetTarget(const void* key) {
    Tween::SetTarget(key);
    return *this;
}

Sequence& Sequence::SetTarget(const Object* object) {
    Tween::SetTarget(object);
    return *this;
}

Sequence& Sequence::SetLink(const Object* object) {
    Tween::SetLink(object);
    return *this;
}

}  // namespace engine
