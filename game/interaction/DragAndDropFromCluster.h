// The grab area of a pile: a finger on it pulls one member out, which takes over the gesture.
// The area rests for a moment after each pull so one swipe takes one member.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/TouchCollider.h"

namespace game {

class ReceiverCluster;

class DragAndDropFromCluster : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler {
public:
    static constexpr float kGrabLockSeconds = 0.3f;

    // Set in the scene.
    engine::Ref<ReceiverCluster> Cluster;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData&) override {}

    void Start() override;

private:
    engine::Ref<engine::TouchCollider> touchCollider_;
};

}  // namespace game
