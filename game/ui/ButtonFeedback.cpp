/*
 * A tap on the engine button runs OnButtonTap, which raises isAnimating and starts the scale
 * tween; the tween's end calls OnButtonFinishedAnimation, which lowers the flag and fires onTap.
 */
#include "game/ui/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "game/ui/UIController.h"
#include "game/ui/UITweens.h"

namespace game {

void ButtonFeedback::Start() {
    button = GetComponent<engine::Button>();
    engine::Ref<ButtonFeedback> self(this);
    if (engine::Button* b = button.get())
        b->onClick.AddListener([self] {
            if (ButtonFeedback* feedback = self.get()) feedback->OnButtonTap();
        });
}

void ButtonFeedback::OnButtonTap() {
    if (isAnimating) return;
    isAnimating = true;
    if (audioOnTap) UIController::PlaySfx(audioOnTap);
    engine::Transform& t = transform();
    // Read afresh on each accepted tap; the flag check above keeps a squashed scale from being
    // taken for the rest scale. With the defaults, a scale of 1, 1 jumps to 0.7, 1.3.
    restScale_ = t.localScale();
    t.SetLocalScale({restScale_.x * scaleX, restScale_.y * scaleY, restScale_.z});
    UITweens::LocalScale(t, restScale_, transitionTime, transitionEase, 0.f,
                         [this] { OnButtonFinishedAnimation(); });
}

void ButtonFeedback::OnButtonFinishedAnimation() {
    // Lowered first, so a handler that disables this object finds no animation left to undo.
    isAnimating = false;
    onTap.Invoke();
}

void ButtonFeedback::OnDisable() {
    // A window closing under a squashed button must not leave it squashed or locked.
    if (!isAnimating) return;
    UITweens::KillTweens(transform());
    transform().SetLocalScale(restScale_);
    isAnimating = false;
}

void ButtonFeedback::ExportState(engine::StateWriter& out) const {
    out.Field("isAnimating", isAnimating);
}

}  // namespace game
