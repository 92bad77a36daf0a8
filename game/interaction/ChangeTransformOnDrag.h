// Gives a held object its own pose: the view is scaled and turned while held and posed again
// when let go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class ChangeTransformOnDrag : public engine::Component {
public:
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

    static constexpr float kSeconds = 0.2f;

    // Set in the scene.
    /// What is animated; the interactable's view when left empty.
    engine::Ref<engine::GameObject> InteractableViewTransform;
    engine::Vector3 ScaleOnStartDrag{1.f, 1.f, 1.f};
    engine::Vector3 RotationOnStartDrag{0.f, 0.f, 0.f};
    engine::Vector3 ScaleOnEndDrag{1.f, 1.f, 1.f};
    engine::Vector3 RotationOnEndDrag{0.f, 0.f, 0.f};

    engine::Tween scaleTween;
    engine::Tween rotateTween;
    engine::Tween moveTween;

    void RemoveTweeners();
    void ChangeTransformOnStartDrag();
    void ChangeTransformOnEndDrag();

    void Start() override;

private:
    void Pose(const engine::Vector3& scale, const engine::Vector3& rotation);
};

}  // namespace game
