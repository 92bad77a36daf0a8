// A container that pours or serves (a jug, a teapot): held over a receiving object of its kind
// it tilts in a short pouring gesture while the receiver fills.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/interaction/IWhileDragAndDropEvents.h"

namespace game {

class InteractableServing : public engine::Component, public IWhileDragAndDropEvents {
public:
    static constexpr float kTiltSeconds = 0.2f;
    static constexpr float kBackDelay = 0.4f;
    static constexpr float kBackSeconds = 0.4f;
    /// How far the view lifts while it pours.
    static constexpr engine::Vector3 kLift{0.f, 0.5f, 0.f};

    // Set in the scene.
    /// Something to pour.
    bool HasContent = true;
    /// Content given to what it fills: 0 its own, t >= 1 the receiver's alternative content t.
    int RefillType = 0;
    /// Tilt of the view while pouring (Euler angles).
    engine::Vector3 servingRotation{0.f, 0.f, 90.f};

    /// The pouring gesture runs.
    bool IsBusy = false;
    engine::Tween initRotationTweener;
    engine::Tween finalRotationTweener;
    engine::Tween initMoveTweener;
    engine::Tween finalMoveTweener;

    void ShowServingTransition();
    void CancelServingTransition();
    void BackToIdleState();

    void OnDrag() override {}
    void OnDrop() override { CancelServingTransition(); }

    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    engine::GameObject* View() const;
};

}  // namespace game
