// The parents' panel as the game builds it: the switches follow the sound kit and click after
// the change, the language button steps through the languages, and each way out opens the
// address the platform and the language call for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"
#include "tests/game/ui/GrownUpWorld.h"

using grownup_test::GrownUpWorld;

namespace {

constexpr const char* kPanel = GrownUpWorld::kPanel;

// Takes a path below the panel, not just a button's name, so nested objects such as the language
// button's label work too.
std::string In(const char* button) {
    return std::string(kPanel) + "/" + button;
}

// Adds up the differences of all four channels, alpha included, so the limit is for the total:
// three channels off by 0.00004 each give 0.00012 and do not match.
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-4f;
}

// The click that is sounding, and whether its channel is muted; -1 when none sounds.
int ClickMuted(GrownUpWorld& w) {
    // A muted channel still counts as playing, which lets a test tell a silenced click (1) from
    // one that never started (-1).
    for (const auto& ch : w.sound->sfxChannels)
        if (ch->isPlaying() && ch->clip() && ch->clip()->name() == "GenericButton") return ch->mute ? 1 : 0;
    return -1;
}

TEST(ParentalControlTest, TheSwitchesShowTheKitAndTurningSoundOffKeepsItsOwnClickSilent) {
    GrownUpWorld w;
    // Music is switched off in the kit before the panel opens, so the knobs can only be right if
    // Show reads the kit. It leaves the two switches in opposite positions: -25 is off, 25 is on.
    w.sound->ToggleMusicPreference();
    w.panel.Show();
    w.t.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(w.panel.musicPreferenceKnob->transform().localPosition().x, -25.f);
    EXPECT_TRUE(Near(w.panel.musicPreferenceBackground->color, w.panel.inactiveKnobColor));
    EXPECT_FLOAT_EQ(w.panel.soundPreferenceKnob->transform().localPosition().x, 25.f);
    EXPECT_TRUE(Near(w.panel.soundPreferenceBackground->color, w.panel.activeKnobColor));

    w.TapAndSpring(In("SoundButton"));
    EXPECT_FALSE(w.sound->GetSoundPreference());
    EXPECT_EQ(ClickMuted(w), 1) << "the click starts after the change, on a muted channel";
    // ClickMuted returns the first matching channel, so the silent click of the first tap must be
    // over before the second tap is judged.
    w.LetSoundsEnd();
    w.TapAndSpring(In("SoundButton"));
    EXPECT_TRUE(w.sound->GetSoundPreference());
    EXPECT_EQ(ClickMuted(w), 0) << "turning sound on is heard";
    w.TapAndSpring(In("MusicButton"));
    EXPECT_TRUE(w.sound->GetMusicPreference());
    w.t.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(w.panel.musicPreferenceKnob->transform().localPosition().x, 25.f);
    EXPECT_TRUE(Near(w.panel.musicPreferenceBackground->color, w.panel.activeKnobColor));
    // Two taps on sound and one on music give three events in that order. The direct
    // ToggleMusicPreference call at the start posts none.
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"ParentalControl_SoundButton", "ParentalControl_SoundButton",
                                                     "ParentalControl_MusicButton"}));

    w.TapAndSpring(In("Language/LanguageButton"));
    EXPECT_EQ(w.manager->languageKit->GetLanguage(), QuobbleKit::SupportedLanguage::Spanish);
    EXPECT_EQ(w.Object(In("Language/LanguageButton/Label")).GetComponent<engine::Text>()->text, "Español");
    EXPECT_EQ(w.ui->actualPopup(), &w.panel) << "the panel stays open after each button";
}

TEST(ParentalControlTest, EachWayOutOpensTheAddressOfItsPlatformAndLanguage) {
    // An empty list of addresses means the button must open nothing, as for rating on the desktop.
    // In the contact cases language 0 adds no parameter, while 1 adds es and 2 adds br; the
    // newsletter address stays the same even with language 2.
    struct Case {
        const char* button;
        engine::PlatformKind platform;
        int languageNum;
        std::vector<std::string> opened;
    } cases[] = {
        {"ContactButton", engine::PlatformKind::Desktop, 0, {"https://www.quobble.example/support"}},
        {"ContactButton", engine::PlatformKind::Android, 1, {"https://www.quobble.example/support?lang=es"}},
        {"ContactButton", engine::PlatformKind::IOS, 2, {"https://www.quobble.example/support?lang=br"}},
        {"NewsletterButton", engine::PlatformKind::Desktop, 2, {"https://www.quobble.example/newsletter"}},
        {"RateButton", engine::PlatformKind::IOS, 0, {"itms-apps://itunes.apple.com/app/id1000000001"}},
        {"RateButton", engine::PlatformKind::Android, 0, {"market://details?id=1000000001"}},
        {"RateButton", engine::PlatformKind::Desktop, 0, {}},
        {"TwitterButton", engine::PlatformKind::Desktop, 0, {"https://twitter.com/quobble_example"}},
        {"YoutubeButton", engine::PlatformKind::Desktop, 0, {"https://www.youtube.com/@quobble.example"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, since opened addresses, platform, language and playing
        // clicks would otherwise carry over into the next one.
        GrownUpWorld w;
        // The store addresses for iOS and Android are built from this ID, so it has to be set
        // before the button is tapped.
        w.manager->appDefinition.appID = "1000000001";
        w.app().SetPlatform(c.platform);
        w.manager->languageKit->languageNum = c.languageNum;
        w.panel.Show();
        w.t.StepSeconds(0.4);
        w.TapAndSpring(In(c.button));
        EXPECT_EQ(w.Opened(), c.opened) << c.button << " on " << engine::ToString(c.platform);
        EXPECT_EQ(w.Playing("GenericButton"), 1) << c.button;
    }
}

TEST(ParentalControlTest, WithoutAStoreAppTheRateButtonAsksForStars) {
    GrownUpWorld w;
    w.app().SetPlatform(engine::PlatformKind::Desktop);
    w.panel.Show();
    w.t.StepSeconds(0.4);
    w.TapAndSpring(In("RateButton"));
    EXPECT_EQ(w.Events().back(), "ParentalControl_RateButton");
    EXPECT_EQ(w.ui->actualPopup(), &w.rate);
    // Fatal on purpose: the next line indexes the list, which is undefined when it is empty. The
    // panel must wait in stand-by under the rate prompt, not be closed.
    ASSERT_EQ(w.ui->popupsInStandBy.size(), 1u);
    EXPECT_EQ(w.ui->popupsInStandBy[0].get(), &w.panel);
}

// An opener that takes every address at once and reports later whether the app link opened.
class LateOpener : public engine::IUrlOpener {
public:
    explicit LateOpener(bool appOpens) : appOpens_(appOpens) {}
    // Only a link that starts with the app scheme gets a ticket above 0, which promises a later
    // report through Poll. Other addresses are accepted with ticket 0, which Poll never reports.
    engine::UrlOpenResult Open(const std::string& address) override {
        if (address.rfind("fb://", 0) == 0) return {true, {}, ++ticket_};
        return {true, {}, 0};
    }
    // Reports each ticket once. After one app link ticket_ is 1 and reported_ is 0, so the first
    // call adds an exit for ticket 1 and the next call adds nothing.
    void Poll(std::vector<engine::UrlOpenerExit>& ended) override {
        for (; reported_ < ticket_; ++reported_) ended.push_back({reported_ + 1, appOpens_, appOpens_ ? "" : "no app"});
    }

private:
    bool appOpens_;
    // The tickets from reported_ + 1 up to ticket_ are those still waiting for their report.
    int ticket_ = 0, reported_ = 0;
};

TEST(ParentalControlTest, FacebookGetsItsSecondBeforeTheWebPageOpensInstead) {
    const std::string app = "fb://profile/100000000000001", web = "https://www.facebook.com/quobble.example";
    struct Case {
        bool appOpens;
        std::vector<std::string> opened;
    } cases[] = {{true, {app}}, {false, {app, web}}};
    for (const Case& c : cases) {
        GrownUpWorld w;
        // Replaces the recording opener that GrownUpWorld installs, and must come before the tap.
        w.app().SetOpener(std::make_unique<LateOpener>(c.appOpens));
        w.panel.Show();
        w.t.StepSeconds(0.4);
        w.TapAndSpring(In("FacebookButton"));
        // Requested is used and not Opened because the failed app link must stay in the list
        // whatever its outcome.
        EXPECT_EQ(w.Requested(), std::vector<std::string>{app}) << "not both in the same frame";
        // Just over one second, so the wait for the app has run out: if the app opened, the list
        // still holds one address; if it did not, the web page follows as the second.
        w.t.StepSeconds(1.1);
        EXPECT_EQ(w.Requested(), c.opened) << (c.appOpens ? "the app took it" : "no app");
        EXPECT_EQ(w.Events().back(), "ParentalControl_Facebook");
    }
}

}  // namespace
