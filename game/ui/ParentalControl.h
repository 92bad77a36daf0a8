// The grown-ups' settings panel behind the parental gate: the sound and music switches, the
// language button, and the ways out of the game: rating in the platform's store, writing to
// support, the newsletter and the maker's Facebook, Twitter and YouTube pages. Addresses come
// from the build's settings.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class ParentalControl : public PopupUIManagerWindowBase {
public:
    static constexpr float kKnobX = 25.f;
    static constexpr float kKnobSeconds = 0.3f;
    /// How long the Facebook app has to take its link before the web page is opened instead.
    static constexpr float kFacebookAppWaitSeconds = 1.f;
    static constexpr const char* kSupportPath = "/support";
    static constexpr const char* kNewsletterPath = "/newsletter";

    // Set in the scene.
    engine::Ref<engine::Image> soundPreferenceBackground;
    engine::Ref<engine::RectTransform> soundPreferenceKnob;
    engine::Ref<engine::Image> musicPreferenceBackground;
    engine::Ref<engine::RectTransform> musicPreferenceKnob;
    engine::Color activeKnobColor{0.404f, 0.898f, 0.27f, 1.f};
    engine::Color inactiveKnobColor{1.f, 1.f, 1.f, 0.196f};

    void Show();
    void OnTapCloseButton();
    void OnTapSoundButton();
    void OnTapMusicButton();
    void OnTapLanguageButton();
    void OnTapRateButton();
    void OnContactButtonTap();
    void OnNewsletterButtonTap();
    void OnTapFacebookButton();
    void OnTapTwitterButton();
    void OnTapYoutubeButton();
    void SetKnob(engine::Image* background, engine::RectTransform* knob, bool isActive);

    /// The support page for the current language.
    std::string ContactAddress() const;
    /// The game's page in the store of the platform it runs on; empty where it has no store.
    std::string StoreAddress() const;

    void ExportState(engine::StateWriter& out) const override;

private:
    static void Click();
    static void OpenSound();
    std::string SiteAddress(const char* path) const;
};

}  // namespace game
