// A tappable door or drawer on furniture: a tap opens or closes it with a sound, switches on the
// touch areas that only work while it is open and reshapes its own touch area. Storages ask it
// whether it is open; the state changes at the tap, before the animation.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "game/interaction/IDoorEvents.h"

namespace game {

class Door : public engine::Component, public engine::IPointerClickHandler {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kOpenOutBackSeconds = 0.5f;
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kDrawerSeconds = 0.3f;

    // Set in the scene.
    /// The moving leaf or drawer.
    engine::Ref<engine::GameObject> DoorTransform;
    /// Touch areas active exactly while the door is open.
    std::vector<engine::Ref<engine::GameObject>> DetectorsActivatedWhenOpened;
    /// Local scale and position of this object (the door's own touch area) in each state; the
    /// first frame already puts it in the pair of its starting state.
    engine::Vector3 ColliderScaleOpen{1.f, 1.f, 1.f};
    engine::Vector3 ColliderScaleClosed{1.f, 1.f, 1.f};
    engine::Vector3 ColliderPositionOpen{0.f, 0.f, 0.f};
    engine::Vector3 ColliderPositionClosed{0.f, 0.f, 0.f};
    /// Local Euler angles of the leaf.
    engine::Vector3 DoorOpenedAngle{0.f, 90.f, 0.f};
    engine::Vector3 DoorClosedAngle{0.f, 0.f, 0.f};
    /// The leaf also slides, between these local positions.
    bool IsDrawer = false;
    engine::Vector3 DrawerPositionOpened{0.f, 0.f, 0.f};
    engine::Vector3 DrawerPositionClosed{0.f, 0.f, 0.f};
    /// Opening overshoots.
    bool OutBack = true;
    /// Own sounds; when empty the scene catalogue's door sounds play.
    Clip OnDoorOpenClip;
    Clip OnDoorClosedClip;

    engine::Tween doorTweener;
    engine::Tween drawerTweener;
    /// Another component of this object that animates the door instead, found on the first frame.
    engine::Ref<IDoorEvents> doorEvents;

    bool IsDoorOpen = false;

    bool GetIfDoorOpen() const { return IsDoorOpen; }
    /// Closes the door whatever its state, with the close sound; the leaf turns back (a drawer
    /// is not moved) and another animator is not told.
    void ForceCloseDoor();
    /// The leaf or drawer is still on its way.
    bool IsMoving() const;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void PlayDoorSound(bool open) const;
    /// Detectors and own touch area for the current state.
    void ApplyStateToTouchAreas();
};

}  // namespace game
