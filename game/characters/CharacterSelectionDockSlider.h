// The dock's drawer and its handle: a tap or a vertical drag on the handle opens and closes it;
// the handle squashes and stretches with the drag and wobbles gently while left alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace game {

class CharacterSelectionDock;

class CharacterSelectionDockSlider : public engine::Component,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IEndDragHandler,
                                     public engine::IPointerClickHandler {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kSquashBackSeconds = 0.5f;
    static constexpr float kSquashBackDelay = 0.15f;
    static constexpr float kReleaseSeconds = 0.5f;
    static constexpr float kHiddenPosition = -0.5f;
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kWobble = 0.02f;
    static constexpr float kWobbleSpeed = 6.f;
    /// Flattening past the bottom that ends the drag.
    static constexpr float kMaxSquash = 1.f;
    /// Stretching past the top that ends the drag.
    static constexpr float kMaxStretch = -0.35f;

    // Set in the scene.
    engine::Ref<CharacterSelectionDock> selectionDock;
    /// The drawer; moves along local Y.
    engine::Ref<engine::GameObject> dockTransform;
    /// The handle picture.
    engine::Ref<engine::GameObject> dragger;

    bool dockOpened = false;

    void OpenDock();
    void CloseDock(bool shouldPlaySound);
    void HideDockForIntroduction();
    void ShowDockAfterIntroduction();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    bool isDragging() const { return isDragging_; }
    float expandedPosition() const { return expandedPosition_; }
    float collapsedPosition() const { return collapsedPosition_; }

    void Update() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    float TouchWorldY(const engine::PointerEventData& eventData) const;
    void Squash(const engine::Vector3& scale);

    float deltaTouchPosition_ = 0.f;
    float lastTouchPosition_ = 0.f;
    float expandedPosition_ = 0.83f;
    float collapsedPosition_ = 0.f;
    float deltaY_ = 0.f;
    float touchStart_ = 0.f;
    bool isDragging_ = false;
    // A handle drag ended early keeps its end from being handled twice.
    bool dragRunning_ = false;
};

}  // namespace game
