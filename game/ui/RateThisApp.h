// The popup that asks a grown-up for one to five stars. Five lead, through the parental gate, to
// the game's page in the store; fewer lead to the maker's help page. Once a rating is taken for
// this version of the game the prompt stays closed until the version changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/LocalizedTextCollection.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class RateThisApp : public PopupUIManagerWindowBase {
public:
    using Texts = std::shared_ptr<const QuobbleKit::LocalizedTextCollection>;
    static constexpr const char* kLastRateVersion = "LastRateVersion";
    static constexpr double kTimeToValidateStars = 1.0;
    static constexpr double kLockedStarsSeconds = 2.0;

    // Set in the scene.
    engine::Ref<engine::Text> titleLabel, subtitleLabel;
    engine::Ref<engine::RectTransform> starsGroup;
    std::vector<engine::Ref<engine::Image>> starsImages;
    std::vector<engine::Ref<engine::Button>> starsButtons;
    Texts rateGameTitleText, rateGameSubtitleText;
    Texts rateOnStoreTitleText, rateOnAppStoreSubtitleText, rateOnGooglePlaySubtitleText;
    Texts feedbackTitleText, feedbackSubtitleText;
    Texts rateButtonText, feedbackButtonText;
    engine::Ref<engine::CanvasGroup> buttonGroup;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonLabel;
    engine::Color greyStarColor{0.87f, 0.87f, 0.89f, 1.f};
    engine::Color yellowStarColor{1.f, 0.88f, 0.157f, 1.f};

    engine::RoutineHandle afterValidatingStars;
    int rating = 0;

    /// Opens the prompt unless this version was rated already.
    void Show();
    void OnCloseButtonTap();
    void OnStarButtonTap(int numStar);
    engine::Routine AfterTapOnStars();
    void ShowRateOrFeedbackButton();
    void ChangeLabelText();
    void ShowParentalGateForStore();
    void SendToStoreAfterParentalGate();
    void ShowParentalGateForFeedback();
    void SendFeedbackAfterParentalGate();

    /// The game's store page for the platform; an https page where there is no store app.
    std::string StoreAddress() const;
    /// The maker's help page for the current language.
    std::string HelpAddress() const;

    void ExportState(engine::StateWriter& out) const override;

private:
    void StoreRatedVersion() const;
    void SetButtonActive(bool active);
    void SetButtonAction(void (RateThisApp::*action)());

    uint32_t buttonListener_ = 0;
    std::optional<float> starsRestY_;  // where the stars sit before they move up
};

}  // namespace game
