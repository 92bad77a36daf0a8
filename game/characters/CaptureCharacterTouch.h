// The touch area over a seat: a tap is the seat's "tap" reaction, a drag pulls the seated child
// out with the same finger. Stays upright while the seat rocks or swings.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/TouchCollider.h"

namespace game {

class CaptureCharacter;

class CaptureCharacterTouch : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IPointerClickHandler {
public:
    // Set in the scene.
    engine::Ref<game::CaptureCharacter> CaptureCharacter;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::TouchCollider> touchCollider_;
};

}  // namespace game
