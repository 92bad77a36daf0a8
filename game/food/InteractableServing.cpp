/*
 * Plays the pouring gesture on the object's view: two tweens tilt and lift it together, and two
 * delayed ones bring it back to zero. IsBusy spans the whole gesture; a new one is refused while
 * it is set, and ServingReceiver reads it to hold off the next fill. It is cleared when the return
 * rotation completes, or earlier by a drop, which kills all four tweens.
 */
#include "game/food/InteractableServing.h"

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/interaction/Interactable.h"

namespace game {

engine::GameObject* InteractableServing::View() const {
    const Interactable* interactable = GetComponent<Interactable>();
    return interactable ? interactable->View.get() : nullptr;
}

void InteractableServing::ShowServingTransition() {
    if (IsBusy) return;
    engine::GameObject* view = View();
    if (!view) {
        engine::Log::Error("InteractableServing on " + gameObject().path() + " has no view to pour with");
        return;
    }
    IsBusy = true;
    engine::Transform& t = view->transform();
    constexpr auto ease = engine::Ease::InOutQuad;
    // All four tweens are created at once and ordered by delay alone: the view tilts until 0.2 s,
    // stays tilted until 0.4 s and is back at 0.8 s. A longer tilt must still end before
    // kBackDelay, or the two pairs would overlap.
    initRotationTweener =
        engine::tween::LocalRotate(t, servingRotation, kTiltSeconds).SetEase(ease).SetLink(this);
    initMoveTweener = engine::tween::LocalMove(t, kLift, kTiltSeconds).SetEase(ease).SetLink(this);
    // One callback is enough to end the gesture, because the return move has the same delay and
    // duration as this rotation.
    finalRotationTweener = engine::tween::LocalRotate(t, engine::Vector3(0.f), kBackSeconds)
                               .SetEase(ease)
                               .SetDelay(kBackDelay)
                               .SetLink(this)
                               .OnComplete([this] { IsBusy = false; });
    finalMoveTweener = engine::tween::LocalMove(t, engine::Vector3(0.f), kBackSeconds)
                           .SetEase(ease)
                           .SetDelay(kBackDelay)
                           .SetLink(this);
}

void InteractableServing::CancelServingTransition() {
    for (engine::Tween* tween :
         {&initRotationTweener, &finalRotationTweener, &initMoveTweener, &finalMoveTweener}) {
        // A return tween left running would clear IsBusy through its callback, possibly in the
        // middle of a gesture started later.
        tween->Kill();
        *tween = engine::Tween();
    }
    BackToIdleState();
}

void InteractableServing::BackToIdleState() {
    // A drop without a running gesture must leave the view's position alone.
    if (!IsBusy) return;
    IsBusy = false;
    if (engine::GameObject* view = View()) view->transform().SetLocalPosition(engine::Vector3(0.f));
}

const engine::FieldTable& InteractableServing::Table() {
    using T = InteractableServing;
    static const engine::FieldTableOf<T> table = engine::FieldTableOf<T>()
                                                     .Bool("HasContent", &T::HasContent)
                                                     .Int("RefillType", &T::RefillType, 0, 21)
                                                     .Bool("IsBusy", &T::IsBusy, engine::kDumpField);
    return table;
}

}  // namespace game
