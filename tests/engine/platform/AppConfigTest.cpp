/*
 * Checks how settings are put together: values given by the build are the base, a JSON file
 * replaces them key by key, and whatever is unusable in the file leaves the base value in place
 * with a warning. Some tests start a whole engine and read the finished settings, or the
 * renderer's scale, from its context; others call the loader directly. The last one fills store
 * link templates with percent-encoded values.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/render/Renderer.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::TempFolder;
using test::TestEngine;
using test::WriteText;

// Sets only four fields. The link forms and the remaining pages keep the values AppConfig gives
// itself, and later tests depend on that.
AppConfig BuildDefaults() {
    AppConfig c;
    c.siteAddress = "https://maker.example";
    c.catalogueEndpoint = "https://maker.example/moreapps/moreappsbundle";
    c.providerToken = "built-in-token";
    c.youtubePage = "111";
    return c;
}

TEST(AppConfig, AFileOverridesTheBuiltInSettings) {
    TempFolder folder;
    WriteText(folder / "config.json", R"({
        "siteAddress": "https://staging.maker.example",
        "youtubePage": "222",
        "androidStoreLinkForm": "https://play.example/store/apps/details?id={id}"
    })");
    EngineOptions options;
    options.platform.configFile = folder / "config.json";
    options.platform.configDefaults = BuildDefaults();
    ScopedLogCapture log;
    TestEngine t(options);
    const AppConfig& c = *t.context().Get<AppConfig>();
    EXPECT_EQ(c.siteAddress, "https://staging.maker.example");
    EXPECT_EQ(c.youtubePage, "222");
    EXPECT_EQ(c.androidStoreLinkForm, "https://play.example/store/apps/details?id={id}");
    // What the file leaves out keeps the build's value.
    EXPECT_EQ(c.catalogueEndpoint, "https://maker.example/moreapps/moreappsbundle");
    EXPECT_EQ(c.providerToken, "built-in-token");
    // Neither the file nor BuildDefaults sets this one, so the value comes from AppConfig itself.
    EXPECT_EQ(c.iosStoreLinkForm, "itms-apps://itunes.apple.com/app/id{id}");
    EXPECT_EQ(log.Count("", LogLevel::Warning), 0);
}

TEST(AppConfig, RenderScaleIsFixedByTheFileOrChosenAutomatically) {
    struct Case {
        const char* value;
        bool automatic;
        float scale;
        int warnings;
    };
    // Each value is a piece of JSON with its own quotes, pasted into the document below. "0.1" is
    // a number, yet it is turned down like "tiny": one warning, then automatic scaling, which
    // starts at 1.
    const Case cases[] = {
        {R"("0.5")", false, 0.5f, 0},
        {R"("auto")", true, 1.f, 0},
        {R"("tiny")", true, 1.f, 1},
        {R"("0.1")", true, 1.f, 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteText(folder / "config.json", std::string(R"({"renderScale": )") + c.value + "}");
        EngineOptions options;
        options.platform.configFile = folder / "config.json";
        // Has to come before the engine: no frame is stepped in this test, so the warning is
        // expected from start-up.
        ScopedLogCapture log;
        TestEngine t(options);
        const RenderScale& scale = t.context().Get<Renderer>()->renderScale();
        EXPECT_EQ(scale.automatic(), c.automatic) << c.value;
        EXPECT_FLOAT_EQ(scale.value(), c.scale) << c.value;
        EXPECT_EQ(log.Count("renderScale", LogLevel::Warning), c.warnings) << c.value;
    }
}

TEST(AppConfig, WithoutAFileTheBuiltInSettingsHold) {
    EngineOptions options;
    options.platform.configDefaults = BuildDefaults();
    TestEngine t(options);
    EXPECT_EQ(t.context().Get<AppConfig>()->siteAddress, "https://maker.example");
}

TEST(AppConfig, ADamagedFileGivesAWarningAndTheDefaults) {
    struct Case {
        const char* name;
        std::string contents;  // empty: no file at all
        std::string report;
        bool fifo = false;  // a FIFO with no writer in the file's place
    };
    // The garbage literal is split after \x7f because E is a hex digit and would otherwise be read
    // as part of the escape. 1e999 follows JSON's grammar but is beyond the range of a double, so
    // its report names the range.
    const Case cases[] = {
        {"missing", "", "cannot read the file"},
        {"truncated", R"({"siteAddress": "https://other.example", "providerToken": "SECRET-TOKEN)",
         "not valid JSON near byte"},
        {"garbage",
         "\x7f"
         "ELF\x02\x01",
         "not valid JSON"},
        {"not an object", R"(["https://other.example"])", "expected a JSON object"},
        {"a number too large", R"({"youtubePage": 1e999})", "not valid JSON (a number out of range)"},
        {"a FIFO", "", "cannot read the file (is a FIFO, not a regular file)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The missing file and the FIFO both have empty contents, so nothing is written for them;
        // the FIFO is made next, on the still unused path.
        if (!c.contents.empty()) WriteText(folder / "config.json", c.contents);
        if (c.fifo) {
            ASSERT_TRUE(test::MakeFifo(folder / "config.json"));
        }
        test::HangGuard guard;
        ScopedLogCapture log;
        std::string error;
        const AppConfig config = AppConfig::Load(folder / "config.json", BuildDefaults(), &error);
        EXPECT_EQ(config.siteAddress, "https://maker.example");
        EXPECT_EQ(config.providerToken, "built-in-token");
        EXPECT_TRUE(error.starts_with(c.report)) << error;
        // The reason must reach the caller through error and also the log, there exactly once.
        EXPECT_EQ(log.Count(c.report, LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("using the built-in settings"));
        // The token never reaches the log, not even quoted from a broken file.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    }
}

// Four keys, one of them good: 42 and null have the wrong type and providerTokn is misspelled, so
// each of the three gets its own warning while youtubePage is still taken as 333.
TEST(AppConfig, UnknownKeysAndWrongTypesAreSkippedOneByOne) {
    TempFolder folder;
    WriteText(folder / "config.json",
              R"({"siteAddress": 42, "youtubePage": "333", "providerTokn": "SECRET", "twitterPage": null})");
    ScopedLogCapture log;
    const AppConfig config = AppConfig::Load(folder / "config.json", BuildDefaults());
    EXPECT_EQ(config.siteAddress, "https://maker.example");
    EXPECT_EQ(config.youtubePage, "333");
    EXPECT_EQ(config.twitterPage, "");
    EXPECT_TRUE(log.Contains("setting \"siteAddress\" must be a string", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("setting \"twitterPage\" must be a string", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("unknown setting \"providerTokn\" ignored", LogLevel::Warning));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("SECRET\""), std::string::npos) << line.text;
}

// Fill percent-encodes each value and puts it in place of its {name}. In 1&pt=evil the & becomes
// %26 and the = becomes %3D, so the whole text stays inside id; a slash becomes %2F and a space
// %20.
TEST(AppConfig, LinkFormsAreFilledWithEncodedValues) {
    const AppConfig c = BuildDefaults();
    EXPECT_EQ(AppConfig::Fill(c.iosStoreLinkForm, {{"id", "123456"}}),
              "itms-apps://itunes.apple.com/app/id123456");
    EXPECT_EQ(AppConfig::Fill(c.androidStoreLinkForm, {{"id", "com.maker.game_2"}}),
              "market://details?id=com.maker.game_2");
    // A downloaded id cannot add a parameter or leave the path.
    EXPECT_EQ(
        AppConfig::Fill(c.iosSoftwareLinkForm,
                        {{"id", "1&pt=evil"}, {"pt", "tok en"}, {"ct", "MoreAppsPopup-x/../y"}}),
        "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=1%26pt%3Devil&pt=tok%20en&ct="
        "MoreAppsPopup-x%2F..%2Fy&mt=8");
    // Unknown or unclosed placeholders stay as written.
    EXPECT_EQ(AppConfig::Fill("a{b}c{d", {{"x", "1"}}), "a{b}c{d");
}

}  // namespace
}  // namespace engine
