/*
 * Leads the player from a star rating to either the store or the help page. Show resets the whole
 * prompt, a star tap starts a delayed routine, and once that has locked the stars the labels are
 * swapped and the single button is wired to one of two actions. Both actions pass through the
 * parental gate before a page opens. The rating field picks the branch, and the stored app version
 * decides whether Show opens the prompt at all.
 */
#include "game/ui/RateThisApp.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/PropertyTweens.h"
#include "game/app/GameManager.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/UIController.h"
#include "game/ui/UIServices.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {

// A missing label or text leaves what is on screen unchanged.
void SetText(const engine::Ref<engine::Text>& label, const RateThisApp::Texts& texts) {
    if (engine::Text* l = label.get(); l && texts) l->text = texts->localizedText();
}

std::string Version(const engine::Component& asker) {
    const auto* app = asker.context().Get<engine::Application>();
    return app ? app->version() : std::string();
}

std::string AppId() {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->appDefinition.appID : std::string();
}

}  // namespace

void RateThisApp::Show() {
    const engine::Preferences* prefs = context().Get<engine::Preferences>();
    // One stored answer silences the prompt for that version; an update with a different version
    // string lets it ask again. HasKey keeps a missing record from being compared with an empty
    // version.
    if (prefs && prefs->HasKey(kLastRateVersion) && prefs->GetString(kLastRateVersion) == Version(*this))
        return;
    SetText(titleLabel, rateGameTitleText);
    SetText(subtitleLabel, rateGameSubtitleText);
    for (const auto* label : {&titleLabel, &subtitleLabel})
        if (engine::Text* l = label->get()) {
            // Fades left from an earlier run would go on changing the colour after this reset.
            UITweens::KillTweens(*l);
            l->color.a = 1.f;
        }
    // The button is invisible until the labels have been swapped, so it must not take taps before
    // then.
    SetButtonActive(false);
    if (engine::CanvasGroup* group = buttonGroup.get()) group->alpha = 0.f;
    for (const auto& star : starsImages)
        if (engine::Image* image = star.get()) {
            UITweens::KillTweens(*image);
            image->color = greyStarColor;
        }
    for (const auto& star : starsButtons)
        if (engine::Button* b = star.get()) b->interactable = true;
    if (engine::RectTransform* stars = starsGroup.get()) {
        UITweens::KillTweens(stars->transform());
        // The layout is brought up to date first, so that the position read next is the laid-out
        // one.
        stars->UpdateLayout();
        engine::Vector3 at = stars->transform().localPosition();
        // The resting height is recorded once, since AfterTapOnStars later moves the row to y 10.
        // If it rests at -30, for example, later openings put it back to -30 instead of taking 10
        // as its home.
        if (!starsRestY_) starsRestY_ = at.y;
        at.y = *starsRestY_;
        UITweens::SetLocalPosition(stars->transform(), at);
    }
    PopupUIManagerWindowBase::Show(true, 0.f);
}

void RateThisApp::OnStarButtonTap(int numStar) {
    // Another tap within the validation time drops the pending routine and starts the wait afresh,
    // so the last choice counts.
    if (afterValidatingStars) StopRoutine(afterValidatingStars);
    afterValidatingStars = {};
    for (size_t i = 0; i < starsImages.size(); ++i)
        if (engine::Image* image = starsImages[i].get())
            image->color = static_cast<int>(i) < numStar ? yellowStarColor : greyStarColor;
    rating = numStar;
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->genericButton);
    afterValidatingStars = StartRoutine(AfterTapOnStars());
}

engine::Routine RateThisApp::AfterTapOnStars() {
    co_await engine::Seconds(kTimeToValidateStars);
    // From here the rating is settled, because the stars no longer accept taps.
    for (const auto& star : starsButtons)
        if (engine::Button* b = star.get()) b->interactable = false;
    if (engine::Text* subtitle = subtitleLabel.get())
        UITweens::FadeGraphic(*subtitle, 0.f, 0.4f, engine::Ease::OutQuad);
    if (engine::RectTransform* stars = starsGroup.get()) {
        engine::Vector3 to = stars->transform().localPosition();
        to.y = 10.f;
        UITweens::LocalMove(stars->transform(), to, 0.4f, engine::Ease::OutQuad);
    }
    co_await engine::Seconds(kLockedStarsSeconds);
    // Five stars are only taken once the store page has really been opened (see below).
    if (rating < 5) StoreRatedVersion();
    UIServices::Post("RateThisAppPopup_RateButton", {{"Rating", rating}});
    // Cleared by the routine itself, so the handle does not outlast the validation it stands for.
    afterValidatingStars = {};
    ShowRateOrFeedbackButton();
}

void RateThisApp::ShowRateOrFeedbackButton() {
    const size_t n = starsImages.size();
    // The delay shrinks with the index, so the stars vanish from last to first: with five, the
    // last starts at 0.05 seconds and the first at 0.25.
    for (size_t i = 0; i < n; ++i)
        if (engine::Image* image = starsImages[i].get())
            UITweens::FadeGraphic(*image, 0.f, 0.2f, engine::Ease::OutQuad,
                                  static_cast<float>(n - i) * 0.05f);
    if (engine::Text* title = titleLabel.get())
        UITweens::FadeGraphic(*title, 0.f, 0.4f, engine::Ease::OutQuad, 0.f, [this] { ChangeLabelText(); });
    else
        ChangeLabelText();
}

// Keeps at most one listener of this prompt on the button. A null action just removes the current
// one.
void RateThisApp::SetButtonAction(void (RateThisApp::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    // A button with tap feedback acts when its spring has ended, not at the click.
    auto* feedback = b->GetComponent<ButtonFeedback>();
    // The choice of event must stay the same between calls, as the stored listener number is
    // removed from whichever event is picked here.
    engine::UIEvent& event = feedback ? feedback->onTap : b->onClick;
    // Without this removal a second run of the prompt would leave the old action attached, and one
    // tap could start both.
    if (buttonListener_) event.RemoveListener(buttonListener_);
    buttonListener_ = 0;
    if (!action) return;
    // The button may outlive the prompt, so the listener checks a Ref instead of keeping a bare
    // pointer.
    engine::Ref<RateThisApp> self(this);
    buttonListener_ = event.AddListener([self, action] {
        if (RateThisApp* prompt = self.get()) (prompt->*action)();
    });
}

void RateThisApp::ChangeLabelText() {
    // A rating of 5 leads to the store and anything lower to the feedback page; the texts and the
    // button action are switched together.
    if (rating >= 5) {
        SetText(subtitleLabel, UIServices::Platform(*this) == engine::PlatformKind::Android
                                   ? rateOnGooglePlaySubtitleText
                                   : rateOnAppStoreSubtitleText);
        SetButtonAction(&RateThisApp::ShowParentalGateForStore);
        SetText(titleLabel, rateOnStoreTitleText);
        SetText(buttonLabel, rateButtonText);
    } else {
        SetButtonAction(&RateThisApp::ShowParentalGateForFeedback);
        SetText(titleLabel, feedbackTitleText);
        SetText(subtitleLabel, feedbackSubtitleText);
        SetText(buttonLabel, feedbackButtonText);
    }
    if (engine::Text* title = titleLabel.get())
        UITweens::FadeGraphic(*title, 1.f, 0.4f, engine::Ease::OutQuad);
    if (engine::Text* subtitle = subtitleLabel.get())
        UITweens::FadeGraphic(*subtitle, 1.f, 0.4f, engine::Ease::OutQuad, 0.1f);
    // The three fades overlap: the title ends at 0.4 seconds, the subtitle at 0.5 and the button
    // at 0.6, and then the button starts taking taps.
    if (engine::CanvasGroup* group = buttonGroup.get())
        UITweens::FadeGroup(*group, 1.f, 0.4f, engine::Ease::OutQuad, 0.2f,
                            [this] { SetButtonActive(true); });
    else
        SetButtonActive(true);
}

// Sets both flags together, so an inactive group neither reacts nor catches taps meant for what
// lies behind it.
void RateThisApp::SetButtonActive(bool active) {
    if (engine::CanvasGroup* group = buttonGroup.get()) {
        group->interactable = active;
        group->blocksRaycasts = active;
    }
}

// Does nothing without a controller or gate. A resting gate refuses too, and since the listener
// stays on the button the player can tap again later.
void RateThisApp::ShowParentalGateForStore() {
    UIController* ui = UIController::instance();
    if (ParentalGate* gate = ui ? ui->parentalGate.get() : nullptr) {
        engine::Ref<RateThisApp> self(this);
        gate->Show("RateApp_5_Stars", [self] {
            if (RateThisApp* prompt = self.get()) prompt->SendToStoreAfterParentalGate();
        });
    }
}

void RateThisApp::ShowParentalGateForFeedback() {
    UIController* ui = UIController::instance();
    if (ParentalGate* gate = ui ? ui->parentalGate.get() : nullptr) {
        // The gate runs its action after a delay and after closing the popups beneath it, so the
        // prompt is looked up again through a Ref.
        engine::Ref<RateThisApp> self(this);
        gate->Show("RateApp_SendFeedback", [self] {
            if (RateThisApp* prompt = self.get()) prompt->SendFeedbackAfterParentalGate();
        });
    }
}

// Fills the app id into the platform's link form; platforms other than Android and iOS use the web
// form. Without a configuration the address is empty.
std::string RateThisApp::StoreAddress() const {
    const engine::AppConfig* config = UIServices::Config(*this);
    if (!config) return {};
    const engine::PlatformKind platform = UIServices::Platform(*this);
    const std::string& form = platform == engine::PlatformKind::Android ? config->androidStoreLinkForm
                              : platform == engine::PlatformKind::IOS   ? config->iosStoreLinkForm
                                                                        : config->webStoreLinkForm;
    return engine::AppConfig::Fill(form, {{"id", AppId()}});
}

// The path follows the language, with English as the fallback. An empty site address gives an
// empty result instead of a bare path.
std::string RateThisApp::HelpAddress() const {
    const engine::AppConfig* config = UIServices::Config(*this);
    if (!config || config->siteAddress.empty()) return {};
    switch (UIServices::Language()) {
        case QuobbleKit::SupportedLanguage::Spanish:
            return config->siteAddress + "/ayuda/";
        case QuobbleKit::SupportedLanguage::Portuguese:
            return config->siteAddress + "/ajuda/";
        default:
            return config->siteAddress + "/help/";
    }
}

void RateThisApp::SendToStoreAfterParentalGate() {
    SetButtonActive(true);
    // The store request is spent at this point, so a further tap on this button has no action to
    // run.
    SetButtonAction(nullptr);
    // Remembered as rated only when the store page was really opened: a page that cannot be
    // opened leaves the prompt to ask again.
    if (UIServices::Open(*this, StoreAddress(), "the store page")) StoreRatedVersion();
}

void RateThisApp::SendFeedbackAfterParentalGate() {
    SetButtonActive(true);
    // The outcome is not checked, because a rating below five was already stored when the stars
    // were locked.
    UIServices::Open(*this, HelpAddress(), "the help page");
}

// Writes the value that Show compares with the running version; without preferences nothing is
// remembered.
void RateThisApp::StoreRatedVersion() const {
    if (engine::Preferences* prefs = context().Get<engine::Preferences>())
        prefs->SetString(kLastRateVersion, Version(*this));
}

// Closing stores no version by itself, so a prompt dismissed without a star tapped can appear
// again for the same version.
void RateThisApp::OnCloseButtonTap() {
    if (!isTapAllowed) return;
    isTapAllowed = false;
    UIServices::Post("RateThisAppPopup_CloseButton");
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->closeWindowClip);
    Close(true, 0.f, false);
}

void RateThisApp::ExportState(engine::StateWriter& out) const {
    PopupUIManagerWindowBase::ExportState(out);
    out.Field("rating", rating);
    // True from a star tap until the routine has locked the stars and posted the rating.
    out.Field("validating", static_cast<bool>(afterValidatingStars));
    out.Field("title", titleLabel ? titleLabel->text : std::string());
}

}  // namespace game
