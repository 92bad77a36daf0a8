/*
 * Keeps a popup's bookkeeping apart from its animation. Show registers with the UIController and
 * then calls UnHide; Close asks the controller first and calls Hide if it agrees. Both animations
 * stop the window's running tweens before starting their own, and the end of a fade-out
 * deactivates the object. Without a controller the window still opens and closes, but silently.
 */
#include "game/ui/PopupUIManagerWindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/Ease.h"
#include "game/ui/UIController.h"
#include "game/ui/UITweens.h"

namespace game {

void PopupUIManagerWindowBase::OnEnable() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

std::string PopupUIManagerWindowBase::TextForm() const {
    return gameObject().name + " (" + engine::TypeNameOf(*this) + ")";
}

void PopupUIManagerWindowBase::Show(bool playSound, float delay) {
    if (UIController* controller = UIController::instance()) {
        controller->OnPopupShowed(this);
        isTapAllowed = true;
        if (playSound) UIController::PlaySfx(controller->openWindowClip);
    } else {
        isTapAllowed = true;
    }
    UnHide(delay);
}

bool PopupUIManagerWindowBase::Close(bool playSound, float delay, bool closeOthers) {
    UIController* controller = UIController::instance();
    // A refusal returns before anything changes, so the tap lock and any running animation stay as
    // they were.
    if (controller && !controller->OnPopupClosed(this, closeOthers)) return false;
    isTapAllowed = false;
    if (playSound && controller) UIController::PlaySfx(controller->closeWindowClip);
    Hide(delay);
    return true;
}

// A window shown again while its fade-out still runs (or hidden while fading in) must not be
// switched off by the older fade's end: each animation replaces the one before.
void PopupUIManagerWindowBase::StopWindowTweens() {
    UITweens::KillTweens(transform());
    UITweens::KillTweens(static_cast<engine::Component&>(*this));
    if (engine::CanvasGroup* group = canvasGroup.get()) UITweens::KillTweens(*group);
}

void PopupUIManagerWindowBase::UnHide(float delay) {
    // Activation comes first because OnEnable fetches the canvas group that the lines below use.
    gameObject().SetActive(true);
    StopWindowTweens();
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->alpha = 0.f;
        UITweens::FadeGroup(*group, 1.f, kFadeSeconds, engine::Ease::OutQuad, delay);
    }
    transform().SetLocalScale(engine::Vector3(kHiddenScale));
    UITweens::LocalScale(transform(), engine::Vector3(1.f), kScaleSeconds, engine::Ease::OutExpo, delay);
}

void PopupUIManagerWindowBase::Hide(float delay) {
    StopWindowTweens();
    // The fade ends later, when the object may be gone, so the callback holds a Ref and checks it.
    engine::Ref<engine::GameObject> object(&gameObject());
    auto switchOff = [object] {
        if (engine::GameObject* g = object.get()) g->SetActive(false);
    };
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->alpha = 1.f;
        UITweens::FadeGroup(*group, 0.f, kFadeSeconds, engine::Ease::OutQuad, delay, switchOff);
    } else {
        // With no group to fade, a plain wait of the same length does the switching off. It runs
        // on this component, where StopWindowTweens can cancel it.
        UITweens::Wait(*this, delay + kFadeSeconds, switchOff);
    }
    transform().SetLocalScale(engine::Vector3(1.f));
    // Set for 0.3 seconds, but the object is switched off after the 0.1 second fade; OutExpo has
    // covered about nine tenths of the shrink by then.
    UITweens::LocalScale(transform(), engine::Vector3(kHiddenScale), kScaleSeconds, engine::Ease::OutExpo,
                         delay);
}

void PopupUIManagerWindowBase::ExportState(engine::StateWriter& out) const {
    out.Field("isTapAllowed", isTapAllowed);
    out.Field("alpha", canvasGroup ? canvasGroup->alpha : 1.f);
}

}  // namespace game
