#include "game/ui/UITweens.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

// The engine's tween manager is not part of the build yet: values are set at once and waits go
// through delayed calls.
namespace game {

namespace {

engine::Tween Done(UITweens::Done& onComplete) {
    if (onComplete) onComplete();
    return {};
}

}  // namespace

engine::Tween UITweens::FadeGraphic(engine::Graphic& graphic, float alpha, float, engine::Ease, float,
                                    Done onComplete) {
    graphic.color.a = alpha;
    return game::Done(onComplete);
}

engine::Tween UITweens::FadeGroup(engine::CanvasGroup& group, float alpha, float, engine::Ease, float,
                                  Done onComplete) {
    group.alpha = alpha;
    return game::Done(onComplete);
}

engine::Tween UITweens::LocalScale(engine::Transform& transform, const engine::Vector3& scale, float, engine::Ease,
                                   float, Done onComplete) {
    transform.SetLocalScale(scale);
    return game::Done(onComplete);
}

engine::Tween UITweens::LocalMove(engine::Transform& transform, const engine::Vector3& position, float, engine::Ease,
                                  float, Done onComplete) {
    transform.SetLocalPosition(position);
    return game::Done(onComplete);
}

engine::Tween UITweens::LocalRotate(engine::Transform& transform, const engine::Vector3& degrees, float,
                                    engine::Ease, float, Done onComplete) {
    transform.SetLocalEulerAngles(degrees);
    return game::Done(onComplete);
}

engine::Tween UITweens::Wait(engine::Object& owner, float seconds, Done fn) {
    static int serial = 0;
    if (auto* c = dynamic_cast<engine::Component*>(&owner)) {
        c->Invoke("UITweens.Wait." + std::to_string(++serial), seconds, std::move(fn));
        return {};
    }
    return game::Done(fn);
}

void UITweens::KillTweens(const engine::Object&) {}

}  // namespace game
