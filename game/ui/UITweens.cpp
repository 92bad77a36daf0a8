/*
 * Wraps the engine's tweens so that ease, delay and completion are set in one place. Each fade,
 * scale, move or turn is created by the engine and passed through Configure; Wait builds a
 * sequence instead. The returned handle can be ignored, as the kill methods find tweens by their
 * target.
 */
#include "game/ui/UITweens.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// An empty completion is not registered, so the default argument of the callers leaves the tween
// without a callback.
engine::Tween Configure(engine::Tween t, engine::Ease ease, float delay, UITweens::Done onComplete) {
    t.SetEase(ease).SetDelay(delay);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

}  // namespace

engine::Tween UITweens::FadeGraphic(engine::Graphic& graphic, float alpha, float seconds, engine::Ease ease,
                                    float delay, Done onComplete) {
    return Configure(engine::tween::Fade(graphic, alpha, seconds), ease, delay, std::move(onComplete));
}

engine::Tween UITweens::FadeGroup(engine::CanvasGroup& group, float alpha, float seconds, engine::Ease ease,
                                  float delay, Done onComplete) {
    return Configure(engine::tween::Fade(group, alpha, seconds), ease, delay, std::move(onComplete));
}

engine::Tween UITweens::LocalScale(engine::Transform& transform, const engine::Vector3& scale, float seconds,
                                   engine::Ease ease, float delay, Done onComplete) {
    return Configure(engine::tween::Scale(transform, scale, seconds), ease, delay, std::move(onComplete));
}

engine::Tween UITweens::LocalMove(engine::Transform& transform, const engine::Vector3& position,
                                  float seconds, engine::Ease ease, float delay, Done onComplete) {
    return Configure(engine::tween::LocalMove(transform, position, seconds), ease, delay,
                     std::move(onComplete));
}

engine::Tween UITweens::LocalRotate(engine::Transform& transform, const engine::Vector3& degrees,
                                    float seconds, engine::Ease ease, float delay, Done onComplete) {
    return Configure(engine::tween::LocalRotate(transform, degrees, seconds, engine::RotateMode::ShortestWay),
                     ease, delay, std::move(onComplete));
}

// The callback is appended after the interval, so it runs once the time has passed. Because the
// sequence targets the owner, KillTweens on that component also cancels the pending call. Without
// a tween manager an empty tween is returned and the callback never runs.
engine::Tween UITweens::Wait(engine::Component& owner, float seconds, Done fn) {
    engine::TweenManager* manager = engine::tween::ManagerOf(owner.gameObject());
    if (!manager) return {};
    engine::Sequence s = manager->CreateSequence();
    s.AppendInterval(seconds).SetTarget(static_cast<const engine::Object*>(&owner));
    if (fn) s.AppendCallback(std::move(fn));
    return s;
}

void UITweens::SetLocalPosition(engine::Transform& transform, const engine::Vector3& position) {
    // Plain transforms have no layout to settle and are simply moved.
    if (const auto* rt = transform.gameObject().GetComponent<engine::RectTransform>()) rt->UpdateLayout();
    transform.SetLocalPosition(position);
}

// Stops fades and waits aimed at this component. Scale, move and turn tweens target the transform,
// so they run on until the other overload is called.
void UITweens::KillTweens(engine::Component& component) {
    engine::tween::Kill(component);
}

void UITweens::KillTweens(engine::Transform& transform) {
    engine::tween::Kill(transform);
}

}  // namespace game
