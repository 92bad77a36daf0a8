/*
 * Moves the drawer between its collapsed and expanded heights and animates the handle. A tap
 * toggles; a drag carries the drawer directly and on release hands over to OpenDock or CloseDock,
 * which also show or hide the buttons. dragRunning_ covers the drag itself, while isDragging_
 * lasts until the handle has sprung back and holds off taps and the idle wobble until then.
 */
#include "game/characters/CharacterSelectionDockSlider.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/kit/SceneSound.h"

namespace game {

namespace {

// Takes a pointer to member so that callers can name a clip without having a SceneSound; the clip
// is read only once an instance is known to exist.
void PlaySound(SceneSound::Clip SceneSound::*clip) {
    if (SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->*clip);
}

}  // namespace

void CharacterSelectionDockSlider::OpenDock() {
    if (dockOpened) return;
    if (CharacterSelectionDock* dock = selectionDock.get()) dock->Show();
    dockOpened = true;
    if (engine::GameObject* drawer = dockTransform.get())
        engine::tween::LocalMoveY(drawer->transform(), expandedPosition_, kMoveSeconds)
            .SetEase(engine::Ease::OutExpo);
    PlaySound(&SceneSound::OpenWindow);
}

void CharacterSelectionDockSlider::CloseDock(bool shouldPlaySound) {
    if (!dockOpened) return;
    if (CharacterSelectionDock* dock = selectionDock.get()) dock->Hide();
    dockOpened = false;
    if (engine::GameObject* drawer = dockTransform.get())
        engine::tween::LocalMoveY(drawer->transform(), collapsedPosition_, kMoveSeconds)
            .SetEase(engine::Ease::OutExpo);
    if (shouldPlaySound) PlaySound(&SceneSound::ParentalGateWrongButton);
}

void CharacterSelectionDockSlider::HideDockForIntroduction() {
    engine::GameObject* drawer = dockTransform.get();
    if (!drawer) return;
    // A slide still running would overwrite the hidden height on its next step.
    engine::tween::Kill(drawer->transform());
    engine::Vector3 p = drawer->transform().localPosition();
    p.y = kHiddenPosition;
    drawer->transform().SetLocalPosition(p);
}

void CharacterSelectionDockSlider::ShowDockAfterIntroduction() {
    // The flag is cleared directly because CloseDock returns early on a closed drawer and would
    // then skip the slide up from the hidden position.
    dockOpened = false;
    if (engine::GameObject* drawer = dockTransform.get())
        engine::tween::LocalMoveY(drawer->transform(), collapsedPosition_, kMoveSeconds)
            .SetEase(engine::Ease::OutExpo)
            .SetDelay(kShowDelay);
}

// The handle deforms for 0.1 seconds, holds until 0.15 and is back to normal size at 0.65. The
// delay keeps the two scale tweens from overlapping.
void CharacterSelectionDockSlider::Squash(const engine::Vector3& scale) {
    engine::GameObject* handle = dragger.get();
    if (!handle) return;
    engine::tween::Kill(handle->transform());
    engine::tween::Scale(handle->transform(), scale, kSquashSeconds);
    engine::tween::Scale(handle->transform(), engine::Vector3(1.f), kSquashBackSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetDelay(kSquashBackDelay);
}

void CharacterSelectionDockSlider::OnPointerClick(engine::PointerEventData&) {
    // Ignores a click that comes during a drag or its spring-back, so that one gesture does not
    // toggle the drawer a second time.
    if (isDragging_) return;
    if (dockOpened) {
        CloseDock(true);
        Squash({0.8f, 1.2f, 1.f});
    } else {
        OpenDock();
        Squash({1.2f, 0.8f, 1.f});
    }
}

float CharacterSelectionDockSlider::TouchWorldY(const engine::PointerEventData& eventData) const {
    engine::Camera* camera = engine::Camera::main(context());
    if (!camera) return eventData.position.y;
    const float depth = eventData.pressWorldPosition().z - camera->transform().position().z;
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth}).y;
}

void CharacterSelectionDockSlider::OnBeginDrag(engine::PointerEventData& eventData) {
    isDragging_ = true;
    dragRunning_ = true;
    const float drawerY = dockTransform ? dockTransform->transform().localPosition().y : 0.f;
    // Starting from the drawer's real height lets a drag take over in the middle of a slide
    // without a jump.
    deltaY_ = touchStart_ = drawerY;
    lastTouchPosition_ = TouchWorldY(eventData);
}

void CharacterSelectionDockSlider::OnDrag(engine::PointerEventData& eventData) {
    if (!dragRunning_) return;
    isDragging_ = true;
    const float worldY = TouchWorldY(eventData);
    deltaTouchPosition_ = worldY - lastTouchPosition_;
    deltaY_ += deltaTouchPosition_;
    lastTouchPosition_ = worldY;
    // deltaY_ keeps the unclamped height and y is what the drawer gets. A finger that overshoots
    // must therefore come back the same distance before the drawer moves again.
    float y = deltaY_;
    float s = 0.f;
    bool endNow = false;
    if (deltaY_ < 0.f) {
        y = 0.f;
        // At a height of -0.4, s is 0.2 and the handle becomes 1.2 wide and 0.9 tall. The drag
        // ends below -2.
        s = std::fabs(deltaY_ * 0.5f);
        endNow = s > kMaxSquash;
    } else if (deltaY_ > expandedPosition_) {
        y = expandedPosition_;
        // Negative past the top, so the handle grows narrow and tall: at a height of 1.0, s is
        // -0.17, giving 0.83 wide and 1.085 tall. The drag ends above 1.18.
        s = expandedPosition_ - std::fabs(deltaY_);
        endNow = s < kMaxStretch;
    }
    if (engine::GameObject* drawer = dockTransform.get()) {
        engine::tween::Kill(drawer->transform());
        drawer->transform().SetLocalPosition({0.f, y, 0.f});
    }
    if (engine::GameObject* handle = dragger.get()) {
        engine::tween::Kill(handle->transform());
        handle->transform().SetLocalScale({1.f + s, 1.f - 0.5f * s, 1.f});
    }
    // The handle gets its end-drag now; the rest of the gesture goes nowhere.
    if (endNow) engine::EventSystem::TransferTouch(eventData, nullptr);
}

void CharacterSelectionDockSlider::OnEndDrag(engine::PointerEventData&) {
    if (!dragRunning_) return;
    dragRunning_ = false;
    // Only the net direction counts, not how far the drawer got: a drag begun at 0.83 and released
    // at 0.8 closes it, and one that ends exactly where it began closes it too.
    if (deltaY_ > touchStart_)
        OpenDock();
    else
        CloseDock(true);
    engine::GameObject* handle = dragger.get();
    if (!handle) {
        isDragging_ = false;
        return;
    }
    engine::tween::Kill(handle->transform());
    // isDragging_ is cleared only when the spring ends, or Update would overwrite the handle's
    // scale on the way. The link ties the tween to this component, which the callback captures.
    engine::tween::Scale(handle->transform(), engine::Vector3(1.f), kReleaseSeconds)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([this] { isDragging_ = false; })
        .SetLink(this);
}

void CharacterSelectionDockSlider::Update() {
    if (isDragging_) return;
    engine::GameObject* handle = dragger.get();
    if (!handle) return;
    const float t = static_cast<float>(context().clock().time());
    // Cosine and sine run a quarter turn apart, so the handle is widest when its height is normal.
    // Each axis stays within 2 percent of full size and repeats about every 1.05 seconds.
    handle->transform().SetLocalScale(
        {1.f + kWobble * std::cos(kWobbleSpeed * t), 1.f + kWobble * std::sin(kWobbleSpeed * t), 1.f});
}

void CharacterSelectionDockSlider::ExportState(engine::StateWriter& out) const {
    out.Field("dockOpened", dockOpened);
    out.Field("isDragging", isDragging_);
    if (engine::GameObject* drawer = dockTransform.get())
        out.Field("drawerY", drawer->transform().localPosition().y);
}

}  // namespace game
