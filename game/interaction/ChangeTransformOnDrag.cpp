/*
 * Tweens a view to one of two scale and rotation pairs, one for the start of a drag and one for
 * its end. Both public calls go through Pose, which stops the previous tweens first, so a quick
 * grab and release doesn't leave two poses pulling on the same view.
 */
#include "game/interaction/ChangeTransformOnDrag.h"

#include "engine/tween/TransformTweens.h"
#include "game/interaction/Interactable.h"

namespace game {

const engine::FieldTable& ChangeTransformOnDrag::Table() {
    using T = ChangeTransformOnDrag;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .Vector("ScaleOnStartDrag", &T::ScaleOnStartDrag, engine::kFileField)
            .Vector("RotationOnStartDrag", &T::RotationOnStartDrag, engine::kFileField)
            .Vector("ScaleOnEndDrag", &T::ScaleOnEndDrag, engine::kFileField)
            .Vector("RotationOnEndDrag", &T::RotationOnEndDrag, engine::kFileField);
    return table;
}

void ChangeTransformOnDrag::Start() {
    // A view set in the scene wins, and the early return makes it harmless for Pose to call this
    // again.
    if (InteractableViewTransform) return;
    if (const Interactable* interactable = GetComponent<Interactable>())
        InteractableViewTransform = interactable->View;
}

void ChangeTransformOnDrag::RemoveTweeners() {
    scaleTween.Kill();
    rotateTween.Kill();
    moveTween.Kill();
}

void ChangeTransformOnDrag::Pose(const engine::Vector3& scale, const engine::Vector3& rotation) {
    RemoveTweeners();
    // A drag may begin before this component's first frame.
    if (!InteractableViewTransform) Start();
    engine::GameObject* view = InteractableViewTransform.get();
    // Without a view nothing new starts, though the old tweens have already been stopped.
    if (!view) return;
    engine::Transform& t = view->transform();
    scaleTween = engine::tween::Scale(t, scale, kSeconds).SetEase(engine::Ease::OutQuad);
    rotateTween = engine::tween::LocalRotate(t, rotation, kSeconds, engine::RotateMode::ShortestWay)
                      .SetEase(engine::Ease::OutQuad);
    // Both poses bring the view back to its parent's origin, undoing any local offset.
    moveTween = engine::tween::LocalMove(t, engine::Vector3(0.f), kSeconds).SetEase(engine::Ease::OutQuad);
}

void ChangeTransformOnDrag::ChangeTransformOnStartDrag() {
    Pose(ScaleOnStartDrag, RotationOnStartDrag);
}

void ChangeTransformOnDrag::ChangeTransformOnEndDrag() {
    Pose(ScaleOnEndDrag, RotationOnEndDrag);
}

}  // namespace game
