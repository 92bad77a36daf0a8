// The few tweens the interface and the curtain use, on the engine's tween manager: alpha of
// images and canvas groups, local scale, position and Euler rotation. Each tween's target is
// the object it changes, so it ends quietly when that object is destroyed and KillTweens stops
// it. Without a tween manager (a bare test engine) the end value is set at once and the
// completion runs at once.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenRecord.h"  // TweenCallback, for Tween.h
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Context;
class Graphic;
class Object;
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
    static engine::Tween LocalMove(engine::Transform& transform, const engine::Vector3& position, float seconds,
                                   engine::Ease ease, float delay = 0.f, Done onComplete = {});
    /// Turns the local rotation to `degrees` the shortest way.
    static engine::Tween LocalRotate(engine::Transform& transform, const engine::Vector3& degrees, float seconds,
                                     engine::Ease ease, float delay = 0.f, Done onComplete = {});
    /// Calls `fn` after `seconds` (a timed interval that ends with `owner`).
    static engine::Tween Wait(engine::Object& owner, float seconds, Done fn);

    /// Stops the tweens whose target is `object` (a component or an object), without completing.
    static void KillTweens(const engine::Object& object);
};

}  // namespace game
