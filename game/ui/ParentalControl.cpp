/*
 * Handles the taps of the grown-ups' panel: sound, music and language preferences, and links to
 * the store, support and social pages. The preferences live in the kits of GameManager; the panel
 * changes them there, reads them back and moves its knobs to match. Links are built from the app
 * configuration and opened through UIServices. Apart from the close button, each tap is dropped
 * unless isTapAllowed is set, and each accepted one posts an event under its own name.
 */
#include "game/ui/ParentalControl.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Application.h"
#include "engine/tween/PropertyTweens.h"
#include "game/app/GameManager.h"
#include "game/ui/RateThisApp.h"
#include "game/ui/UIController.h"
#include "game/ui/UIServices.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {

// Null when there is no manager or it has no sound kit; callers then skip the preference and its
// knob.
QuobbleKit::SoundKit* Sound() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->soundKit.get() : nullptr;
}

std::string AppId() {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->appDefinition.appID : std::string();
}

// Whether the request `serial` (counted from the first ever) is known to have been opened.
bool KnownOpened(const engine::Application& app, size_t serial) {
    // The record of a request this old has left the list, so its outcome can't be read and it
    // counts as not opened.
    if (serial < app.droppedAddresses()) return false;
    // A serial keeps its meaning as old records are dropped, while the index moves: serial 13 sits
    // at index 10 after 3 drops and at index 8 after 5.
    const size_t index = serial - app.droppedAddresses();
    if (index >= app.openedAddresses().size()) return false;
    const engine::Application::OpenedAddress& entry = app.openedAddresses()[index];
    // Both must hold: a request whose outcome is anything but "opened" does not count.
    return entry.opened && entry.outcome == "opened";
}

}  // namespace

void ParentalControl::Click() {
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->genericButton);
}

void ParentalControl::OpenSound() {
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->openWindowClip);
}

void ParentalControl::Show() {
    // The knobs are set from the kit at each showing, so a preference changed elsewhere is shown
    // correctly. Without a kit they stay where they were.
    if (const QuobbleKit::SoundKit* kit = Sound()) {
        SetKnob(soundPreferenceBackground.get(), soundPreferenceKnob.get(), kit->GetSoundPreference());
        SetKnob(musicPreferenceBackground.get(), musicPreferenceKnob.get(), kit->GetMusicPreference());
    }
    PopupUIManagerWindowBase::Show(true, 0.f);
}

void ParentalControl::SetKnob(engine::Image* background, engine::RectTransform* knob, bool isActive) {
    if (background) {
        // Quick taps can arrive during a move. The old colour and position tweens are dropped
        // first, so the latest preference alone decides where the knob ends.
        UITweens::KillTweens(*background);
        engine::tween::Color(*background, isActive ? activeKnobColor : inactiveKnobColor, kKnobSeconds);
    }
    if (knob) {
        engine::Transform& t = knob->transform();
        UITweens::KillTweens(t);
        // The layout is brought up to date before the position is read, because y and z are kept
        // from it and only x is replaced.
        knob->UpdateLayout();
        engine::Vector3 to = t.localPosition();
        to.x = isActive ? kKnobX : -kKnobX;
        UITweens::LocalMove(t, to, kKnobSeconds, engine::Ease::OutBack);
    }
}

void ParentalControl::OnTapSoundButton() {
    if (!isTapAllowed) return;
    UIServices::Post("ParentalControl_SoundButton");
    QuobbleKit::SoundKit* kit = Sound();
    if (kit) kit->ToggleSoundPreference();
    Click();  // after the change: turning sound off is silent
    // Read back after the toggle, so the knob shows the value the kit now holds.
    if (kit) SetKnob(soundPreferenceBackground.get(), soundPreferenceKnob.get(), kit->GetSoundPreference());
}

void ParentalControl::OnTapMusicButton() {
    if (!isTapAllowed) return;
    UIServices::Post("ParentalControl_MusicButton");
    QuobbleKit::SoundKit* kit = Sound();
    if (kit) kit->ToggleMusicPreference();
    Click();
    if (kit) SetKnob(musicPreferenceBackground.get(), musicPreferenceKnob.get(), kit->GetMusicPreference());
}

void ParentalControl::OnTapLanguageButton() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_LanguageButton");
    GameManager* manager = GameManager::instance();
    if (QuobbleKit::LanguageKit* kit = manager ? manager->languageKit.get() : nullptr) kit->ToggleLanguage();
}

// An empty result means there is no store link for this platform or no configuration;
// OnTapRateButton takes it as the sign to show the rating prompt instead.
std::string ParentalControl::StoreAddress() const {
    const engine::AppConfig* config = UIServices::Config(*this);
    if (!config) return {};
    switch (UIServices::Platform(*this)) {
        case engine::PlatformKind::IOS:
            return engine::AppConfig::Fill(config->iosStoreLinkForm, {{"id", AppId()}});
        case engine::PlatformKind::Android:
            return engine::AppConfig::Fill(config->androidStoreLinkForm, {{"id", AppId()}});
        default:
            return {};
    }
}

void ParentalControl::OnTapRateButton() {
    if (!isTapAllowed) return;
    UIServices::Post("ParentalControl_RateButton");
    Click();
    if (const std::string address = StoreAddress(); !address.empty()) {
        UIServices::Open(*this, address, "the store page");
        return;
    }
    // Without a store app the stars are asked for here, and the five-star way leads to the
    // store's web page behind the gate.
    UIController* ui = UIController::instance();
    if (RateThisApp* prompt = ui ? ui->rateThisApp.get() : nullptr) prompt->Show();
}

std::string ParentalControl::SiteAddress(const char* path) const {
    const engine::AppConfig* config = UIServices::Config(*this);
    if (!config || config->siteAddress.empty()) return {};
    // The two parts are joined as they stand, so the slash between them has to come from one of
    // them.
    return config->siteAddress + path;
}

std::string ParentalControl::ContactAddress() const {
    std::string address = SiteAddress(kSupportPath);
    // Leaves before a suffix is added; otherwise a missing site would give the non-empty text
    // "?lang=es".
    if (address.empty()) return address;
    // Spanish and Portuguese ask for their own page, Portuguese under "br", and other languages
    // get the plain address. The suffix opens with a question mark, so kSupportPath must carry no
    // query of its own.
    switch (UIServices::Language()) {
        case QuobbleKit::SupportedLanguage::Spanish:
            return address + "?lang=es";
        case QuobbleKit::SupportedLanguage::Portuguese:
            return address + "?lang=br";
        default:
            return address;
    }
}

void ParentalControl::OnContactButtonTap() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_ContactButton");
    OpenSound();
    UIServices::Open(*this, ContactAddress(), "the support page");
}

void ParentalControl::OnNewsletterButtonTap() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_NewsletterButton");
    OpenSound();
    UIServices::Open(*this, SiteAddress(kNewsletterPath), "the newsletter page");
}

// Tries the app link first and falls back to the web page in two ways: at once if there is no link
// or Open reports failure, or after a wait if the request is still not known to have been opened.
void ParentalControl::OnTapFacebookButton() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_Facebook");
    const engine::AppConfig* config = UIServices::Config(*this);
    auto* app = context().Get<engine::Application>();
    if (!config || !app) return;
    // Copied, so the delayed callback below does not depend on the configuration object.
    const std::string webPage = config->facebookPage;
    std::string appLink;
    if (!config->facebookPageId.empty())
        appLink = engine::AppConfig::Fill(config->facebookAppLinkForm, {{"id", config->facebookPageId}});
    // The number the next request will get, which is why it is taken before Open: with 3 records
    // dropped and 10 held, it is 13. The delayed check finds the app link's record by it.
    const size_t serial = app->droppedAddresses() + app->openedAddresses().size();
    // An empty link skips the call to Open, so no request is made for it.
    if (appLink.empty() || !UIServices::Open(*this, appLink, "the Facebook app")) {
        UIServices::Open(*this, webPage, "the Facebook page");
        return;
    }
    // The app may take the link a moment later: give it its second before the web page opens too.
    engine::Ref<ParentalControl> self(this);
    // The Ref is read again when the timer fires, and without a panel or an application nothing
    // opens.
    Invoke("FacebookWebPage", kFacebookAppWaitSeconds, [self, serial, webPage] {
        ParentalControl* panel = self.get();
        auto* application = panel ? panel->context().Get<engine::Application>() : nullptr;
        // A record that is missing, dropped or not marked opened leads to the web page; only a
        // confirmed opening holds it back.
        if (application && !KnownOpened(*application, serial))
            UIServices::Open(*panel, webPage, "the Facebook page");
    });
}

void ParentalControl::OnTapTwitterButton() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_Twitter");
    const engine::AppConfig* config = UIServices::Config(*this);
    // Without a configuration an empty address is passed on, so UIServices::Open is called either
    // way.
    UIServices::Open(*this, config ? config->twitterPage : std::string(), "the Twitter page");
}

void ParentalControl::OnTapYoutubeButton() {
    if (!isTapAllowed) return;
    Click();
    UIServices::Post("ParentalControl_Youtube");
    const engine::AppConfig* config = UIServices::Config(*this);
    UIServices::Open(*this, config ? config->youtubePage : std::string(), "the YouTube page");
}

void ParentalControl::OnTapCloseButton() {
    Close(true, 0.f, false);
}

void ParentalControl::ExportState(engine::StateWriter& out) const {
    PopupUIManagerWindowBase::ExportState(out);
    // Gives the knob's present x, which lies between the two ends while its tween runs, or 0 when
    // no knob is set.
    out.Field("soundKnobX", soundPreferenceKnob ? soundPreferenceKnob->transform().localPosition().x : 0.f);
    out.Field("musicKnobX", musicPreferenceKnob ? musicPreferenceKnob->transform().localPosition().x : 0.f);
}

}  // namespace game
