/*
 * Each door change starts a tween for every wardrobe part that is set. The tweens are kept in
 * members so that the next change can stop them and IsMoving can ask about them.
 */
#include "game/interaction/WardrobeDoorAnimation.h"

#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void WardrobeDoorAnimation::OnDoorChanged(bool isDoorOpen) {
    // Old tweens are stopped first; if the door reverses halfway, two tweens would otherwise write
    // the same scale or height.
    doorTweener.Kill();
    rodTweener.Kill();
    eyesTweener.Kill();
    const engine::Vector3 closedScale{1.f, 1.f, 1.f};
    if (engine::GameObject* door = WardrobeDoor.get())
        doorTweener = engine::tween::Scale(door->transform(), isDoorOpen ? kDoorOpenScale : closedScale, kFoldSeconds)
                          .SetEase(engine::Ease::InOutExpo);
    if (engine::GameObject* rod = WardrobeRod.get())
        rodTweener = engine::tween::LocalMoveY(rod->transform(), isDoorOpen ? kRodOpenY : kRodClosedY, kFoldSeconds)
                         .SetEase(engine::Ease::InOutExpo);
    if (engine::GameObject* eyes = WardrobeEyes.get())
        eyesTweener = engine::tween::Scale(eyes->transform(), isDoorOpen ? kEyesOpenScale : closedScale, kEyesSeconds)
                          .SetEase(engine::Ease::InExpo);
}

bool WardrobeDoorAnimation::IsMoving() const {
    // The eyes finish after 0.1 seconds but the door and rod need 0.3, so all three must be asked.
    return doorTweener.IsActive() || rodTweener.IsActive() || eyesTweener.IsActive();
}

void WardrobeDoorAnimation::ExportState(engine::StateWriter& out) const { out.Field("isMoving", IsMoving()); }

}  // namespace game
