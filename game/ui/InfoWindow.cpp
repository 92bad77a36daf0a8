/*
 * Fills one reusable popup with texts and up to two actions, then opens it through the base class.
 * SetContent replaces both actions and arranges the buttons afresh, so nothing of an earlier
 * message carries over. A tap on either button passes the shared isTapAllowed check, starts the
 * close and only then runs the stored action.
 */
#include "game/ui/InfoWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {

// Changes x alone and keeps the button's y and z.
void PlaceX(engine::Button* button, float x) {
    if (!button) return;
    // Laid out first, so that the y kept is where the window's layout puts the button.
    if (const auto* rect = button->GetComponent<engine::RectTransform>()) rect->UpdateLayout();
    engine::Vector3 p = button->transform().localPosition();
    p.x = x;
    UITweens::SetLocalPosition(button->transform(), p);
}

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void InfoWindow::SetContent(const std::string& newTitleText, const std::string& newInfoText,
                            const std::string& leftButtonText, Action leftButtonAction,
                            const std::string& rightButtonText, Action rightButtonAction) {
    SetLabel(titleLabel.get(), newTitleText);
    SetLabel(infoLabel.get(), newInfoText);
    neutralButtonAction = std::move(leftButtonAction);
    positiveButtonAction = std::move(rightButtonAction);
    if (engine::Button* neutral = neutralButton.get()) neutral->gameObject().SetActive(true);
    // The right button's text decides the arrangement, not its action: a text with an empty action
    // still gives two buttons, at -216 and 216, and the right one just closes the window.
    if (!rightButtonText.empty()) {
        if (engine::Button* positive = positiveButton.get()) positive->gameObject().SetActive(true);
        PlaceX(neutralButton.get(), -kButtonX);
        PlaceX(positiveButton.get(), kButtonX);
        SetLabel(neutralButtonLabel.get(), leftButtonText);
        SetLabel(positiveButtonLabel.get(), rightButtonText);
    } else {
        if (engine::Button* positive = positiveButton.get()) positive->gameObject().SetActive(false);
        // Needed because an earlier two-button message left this button at -216.
        PlaceX(neutralButton.get(), 0.f);
        SetLabel(neutralButtonLabel.get(), leftButtonText.empty() ? std::string("OK") : leftButtonText);
    }
}

void InfoWindow::Show(const std::string& newTitleText, const std::string& newInfoText,
                      const std::string& leftButtonText, Action leftButtonAction,
                      const std::string& rightButtonText, Action rightButtonAction) {
    SetContent(newTitleText, newInfoText, leftButtonText, std::move(leftButtonAction), rightButtonText,
               std::move(rightButtonAction));
    PopupUIManagerWindowBase::Show(true, 0.f);
}

void InfoWindow::OnNeutralButtonTap() {
    if (!isTapAllowed) return;
    // Lowered at once, so a second tap, or one on the other button, is dropped and a showing runs
    // one action at most.
    isTapAllowed = false;
    const Action action = neutralButtonAction;  // the action may show this window again
    Close(true, 0.f, false);
    if (action) action();
}

void InfoWindow::OnPositiveButtonTap() {
    if (!isTapAllowed) return;
    isTapAllowed = false;
    // Copied as in the neutral handler: an action that calls SetContent replaces the member, which
    // would destroy the function while it runs.
    const Action action = positiveButtonAction;
    Close(true, 0.f, false);
    if (action) action();
}

}  // namespace game
