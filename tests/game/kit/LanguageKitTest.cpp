/*
 * Checks how the game picks its language at launch, steps through the languages on offer, and
 * keeps texts and pictures in step. World prepares the device language and the stored preference
 * before the kit exists, since both count at launch. Toggling then changes the current language,
 * stores it and notifies subscribers, among them the label and picture components tested last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/runtime/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/kit/ChangeImageWithLanguage.h"
#include "game/kit/ChangeTextWithLanguage.h"
#include "game/kit/LanguageKit.h"
#include "game/kit/LocalizedTextCollection.h"

using QuobbleKit::LanguageKit;
using QuobbleKit::SupportedLanguage;

namespace {

engine::EngineOptions WithDeviceLanguage(const std::string& language) {
    engine::EngineOptions options;
    options.platform.language = language;
    return options;
}

// The main scene's root with its language kit; `stored` is the preference found at launch.
struct World {
    engine::test::TestEngine t;
    game::GameManager* manager = nullptr;
    LanguageKit* kit = nullptr;

    // The order matters: the device language goes into the engine's options and the preference is
    // written before the kit is added, or the kit would launch without seeing them.
    explicit World(const std::string& device, const char* stored = nullptr) : t(WithDeviceLanguage(device)) {
        if (stored) prefs().SetString(LanguageKit::kLanguagePreference, stored);
        manager = &t.Create("GameManager").AddComponent<game::GameManager>();
        kit = &t.Create("LanguageKit", &manager->gameObject()).AddComponent<LanguageKit>();
        manager->languageKit = kit;
    }
    engine::Preferences& prefs() { return *t.context().Get<engine::Preferences>(); }
    std::string stored() { return prefs().GetString(LanguageKit::kLanguagePreference); }
};

// Keeps the languages in the order heard, so a missed, repeated or swapped notification shows.
struct Subscriber : engine::Component {
    std::vector<SupportedLanguage> heard;
    void OnLanguage(SupportedLanguage l) { heard.push_back(l); }
};

// Has no Portuguese record on purpose, to force the fallback. English comes first and carries the
// <n> marker, so fallback text can be told from a proper match.
std::shared_ptr<QuobbleKit::LocalizedTextCollection> TwoWords() {
    auto c = std::make_shared<QuobbleKit::LocalizedTextCollection>();
    c->localizations = {{SupportedLanguage::English, "Good<n>night"},
                        {SupportedLanguage::Spanish, "Buenas noches"}};
    return c;
}

TEST(LanguageKitTest, FirstLaunchDetectsTheDeviceLanguageAndStoresIt) {
    // Catalan and Basque devices get Spanish, and a region suffix such as _MX does not hinder the
    // match. The stored value is the language's name, not the device code.
    struct Case {
        const char* device;
        SupportedLanguage expected;
        const char* stored;
        bool warned = false;  // a language the game does not offer falls back to English, and says so
    } cases[] = {
        {"ca", SupportedLanguage::Spanish, "Spanish"},
        {"eu", SupportedLanguage::Spanish, "Spanish"},
        {"es_MX", SupportedLanguage::Spanish, "Spanish"},
        {"pt_BR", SupportedLanguage::Portuguese, "Portuguese"},
        {"en", SupportedLanguage::English, "English"},
        {"de", SupportedLanguage::English, "English", true},
        {"fr", SupportedLanguage::English, "English", true},
        {"ja", SupportedLanguage::English, "English", true},
        {"xx", SupportedLanguage::English, "English", true},
    };
    for (const auto& c : cases) {
        // Opened before the world is built, because the warning comes during launch.
        engine::ScopedLogCapture log;
        World w(c.device);
        EXPECT_EQ(w.kit->GetLanguage(), c.expected) << c.device;
        EXPECT_EQ(w.kit->actualLanguage, c.expected) << c.device;
        EXPECT_EQ(w.stored(), c.stored) << c.device;
        EXPECT_EQ(log.Count("is not offered", engine::LogLevel::Warning), c.warned ? 1 : 0) << c.device;
    }
}

TEST(LanguageKitTest, StoredLanguageWinsOverTheDevice) {
    World portuguese("es", "Portuguese");
    EXPECT_EQ(portuguese.kit->GetLanguage(), SupportedLanguage::Portuguese);
    // Third in the order English, Spanish, Portuguese, counted from 0.
    EXPECT_EQ(portuguese.kit->languageNum, 2);

    // A language this game does not offer leaves English current and is not rewritten.
    World french("es", "French");
    EXPECT_EQ(french.kit->GetLanguage(), SupportedLanguage::English);
    // Falling back does not overwrite the player's stored choice, unlike the first launch, where
    // the detected language is written.
    EXPECT_EQ(french.stored(), "French");
}

TEST(LanguageKitTest, ToggleStepsThroughTheOfferedLanguagesStoringEach) {
    // A Catalan device starts in Spanish, so three steps lead through Portuguese and English and
    // back to the start.
    World w("ca");
    auto& panel = w.t.Create("Panel").AddComponent<Subscriber>();
    // Added after launch, so the list holds the toggles and not the initial choice.
    w.kit->onLanguagePreferenceChanged.Add(&panel, &Subscriber::OnLanguage);
    const SupportedLanguage order[] = {SupportedLanguage::Portuguese, SupportedLanguage::English,
                                       SupportedLanguage::Spanish};
    for (SupportedLanguage expected : order) {
        w.kit->ToggleLanguage();
        EXPECT_EQ(w.kit->GetLanguage(), expected);
        EXPECT_EQ(w.stored(), QuobbleKit::ToString(expected));
    }
    EXPECT_EQ(panel.heard, std::vector<SupportedLanguage>(std::begin(order), std::end(order)));
}

// Three toggles from English: to Spanish with nobody listening, to Portuguese with one subscriber,
// and to English with debugging off. Only the second may write a line.
TEST(LanguageKitTest, ToggleLogsItsSubscribersOnlyWhenDebugging) {
    World w("en");
    w.kit->debugLanguageKit = true;
    engine::ScopedLogCapture log;
    w.kit->ToggleLanguage();
    EXPECT_TRUE(log.lines().empty()) << "no subscribers, no line";
    auto& panel = w.t.Create("Panel").AddComponent<Subscriber>();
    w.kit->onLanguagePreferenceChanged.Add(&panel, &Subscriber::OnLanguage);
    w.kit->ToggleLanguage();
    ASSERT_EQ(log.lines().size(), 1u);
    // The double backslashes are part of the expected text: the log holds a backslash and an n
    // there, not a line break.
    EXPECT_EQ(
        log.lines()[0].text,
        "<color=green>Language Preference Event: Now is Portuguese</color>\\nList of Delegates Listening:\\n"
        " ---> Panel (Subscriber)\\nEnd of Delegates List");
    w.kit->debugLanguageKit = false;
    w.kit->ToggleLanguage();
    EXPECT_EQ(log.lines().size(), 1u);
}

// A matching record has <n> turned into a line break; the fallback returns the first record raw,
// marker included.
TEST(LanguageKitTest, TextFallsBackToTheFirstRecordWithItsMarkerAndALogLine) {
    World w("en");
    const auto texts = TwoWords();
    engine::ScopedLogCapture log;
    EXPECT_EQ(texts->localizedText(), "Good\nnight");
    w.kit->ToggleLanguage();
    EXPECT_EQ(texts->localizedText(), "Buenas noches");
    EXPECT_TRUE(log.lines().empty());
    // Now Portuguese, for which the collection has no record.
    w.kit->ToggleLanguage();
    EXPECT_EQ(texts->localizedText(), "Good<n>night");
    EXPECT_EQ(texts->localizedText(), "Good<n>night");
    // One warning for each of the two lookups; the fallback is not remembered.
    EXPECT_EQ(log.Count("<color=yellow>Localized Text Not Found</color>", engine::LogLevel::Warning), 2);
    // With no first record to fall back on, the result is an empty string.
    EXPECT_EQ(QuobbleKit::LocalizedTextCollection{}.LocalizedText(SupportedLanguage::English), "");
}

TEST(LanguageKitTest, LabelFollowsTheLanguageWhileEnabledAndRefreshesWhenEnabledAgain) {
    World w("en");
    engine::GameObject& labelObject = w.t.Create("Label");
    auto& text = labelObject.AddComponent<engine::Text>();
    // Inactive while the component is added, so the collection is in place when the label is first
    // enabled.
    labelObject.SetActive(false);
    auto& label = labelObject.AddComponent<QuobbleKit::ChangeTextWithLanguage>();
    label.localizedTextCollection = TwoWords();
    labelObject.SetActive(true);
    EXPECT_EQ(label.uiText.get(), &text) << "the label of its own object";
    EXPECT_EQ(text.text, "Good\nnight");

    w.kit->ToggleLanguage();
    EXPECT_EQ(text.text, "Buenas noches");

    labelObject.SetActive(false);
    {
        engine::ScopedLogCapture log;  // the Portuguese fallback warns
        // Moves from Spanish to Portuguese while the label is not listening, so the old text has
        // to stay.
        w.kit->ToggleLanguage();
        EXPECT_EQ(text.text, "Buenas noches") << "unsubscribed while disabled";
        // Enabling reads the current language afresh, which makes up for the change missed while
        // disabled.
        labelObject.SetActive(true);
        EXPECT_EQ(text.text, "Good<n>night");
    }

    // A label without a collection keeps its own text, both at start and after a language change.
    engine::GameObject& plain = w.t.Create("Plain");
    auto& plainText = plain.AddComponent<engine::Text>();
    plainText.text = "kept";
    plain.AddComponent<QuobbleKit::ChangeTextWithLanguage>();
    w.t.StepFrames(1);
    w.kit->ToggleLanguage();
    EXPECT_EQ(plainText.text, "kept");
}

TEST(LanguageKitTest, PictureFollowsTheLanguageAndTakesItsNativeSize) {
    World w("es");
    engine::GameObject& flag = w.t.Create("Flag");
    flag.AddComponent<engine::RectTransform>();
    auto& image = flag.AddComponent<engine::Image>();
    auto& swap = flag.AddComponent<QuobbleKit::ChangeImageWithLanguage>();
    // The three widths differ, so sizeDelta shows which sprite set the size: 30 can only come from
    // the Spanish one.
    swap.englishSprite = engine::Sprite::Create(engine::Texture::Create(10, 20));
    swap.spanishSprite = engine::Sprite::Create(engine::Texture::Create(30, 40));
    swap.portugueseSprite = engine::Sprite::Create(engine::Texture::Create(50, 60));
    w.t.StepFrames(1);
    EXPECT_EQ(image.sprite, swap.spanishSprite);
    EXPECT_FLOAT_EQ(flag.GetComponent<engine::RectTransform>()->sizeDelta.x, 30.f);
    w.kit->ToggleLanguage();
    EXPECT_EQ(image.sprite, swap.portugueseSprite);
    // Called directly, because toggling would not reach German; the picture must stay on the
    // Portuguese sprite.
    swap.OnLanguagePreferenceChanged(SupportedLanguage::German);
    EXPECT_EQ(image.sprite, swap.portugueseSprite) << "other languages change nothing";
}

}  // namespace
