// The wardrobe's own door animation, run by its Door: the door folds up, the clothes rod drops
// into view and the painted eyes flip when it opens, and all of it returns when it closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/interaction/IDoorEvents.h"

namespace game {

class WardrobeDoorAnimation : public engine::Component, public IDoorEvents {
public:
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr float kEyesSeconds = 0.1f;
    static constexpr float kRodOpenY = 0.573f;
    static constexpr float kRodClosedY = 2.437732f;
    static inline const engine::Vector3 kDoorOpenScale{1.f, 0.05f, 1.f};
    static inline const engine::Vector3 kEyesOpenScale{1.f, -1.f, 1.f};

    // Set in the scene.
    engine::Ref<engine::GameObject> WardrobeDoor;
    engine::Ref<engine::GameObject> WardrobeRod;
    engine::Ref<engine::GameObject> WardrobeEyes;

    engine::Tween doorTweener;
    engine::Tween rodTweener;
    engine::Tween eyesTweener;

    void OnDoorChanged(bool isDoorOpen) override;
    bool IsMoving() const;

    void ExportState(engine::StateWriter& out) const override;
};

}  // namespace game
