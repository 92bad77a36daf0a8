// The few tweens the interface and the curtain use, each made in one call with its ease, delay
// and completion: alpha of graphics and canvas groups, local scale, position and rotation.
// Each targets what it changes (the component, or the transform), so it ends quietly when that
// object is destroyed and KillTweens stops it.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"  // TweenCallback, for Tween.h

namespace engine {
class CanvasGroup;
class Component;
class Graphic;
class Transform;
}  // namespace engine

namespace game {

class UITweens {
public:
    using Done = std::function<void()>;

    static engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, float seconds, engine::Ease ease,
                                     float delay = 0.f, Done onComplete = {});
    static engine::Tween FadeGroup(engine::CanvasGroup& group, float alpha, float seconds, engine::Ease ease,
                                   float delay = 0.f, Done onComplete = {});
    static engine::Tween LocalScale(engine::Transform& transform, const engine::Vector3& scale, float seconds,
                                    engine::Ease ease, float delay = 0.f, Done onComplete = {});
    static engine::Tween LocalMove(engine::Transform& transform, const engine::Vector3& position,
                                   float seconds, engine::Ease ease, float delay = 0.f, Done onComplete = {});
    /// Turns the local rotation to `degrees` the shortest way.
    static engine::Tween LocalRotate(engine::Transform& transform, const engine::Vector3& degrees,
                                     float seconds, engine::Ease ease, float delay = 0.f,
                                     Done onComplete = {});
    /// Calls `fn` after `seconds` (a timed sequence that ends with `owner`).
    static engine::Tween Wait(engine::Component& owner, float seconds, Done fn);

    /// Moves an object of the interface: its rectangle's layout is settled first, so that the
    /// move carries into the anchored position instead of being undone by the first layout.
    static void SetLocalPosition(engine::Transform& transform, const engine::Vector3& position);

    /// Stops the tweens that target `component` or `transform`, without completing them.
    static void KillTweens(engine::Component& component);
    static void KillTweens(engine::Transform& transform);
};

}  // namespace game
