/*
 * Feeds argument lists straight to ParseCommandLine and checks the result that comes back, which
 * holds either filled options or an error text. One test gives many options at once, one parses an
 * empty list to pin the defaults, and a table of refused inputs checks that the error names the
 * argument at fault. The tests share no state and start no app.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

using app::ParseCommandLine;

namespace {

TEST(AppOptions, ReadsEveryOption) {
    // Mixes the two accepted spellings, a value as the next argument (--width 800) and one after
    // an equals sign (--height=600). The platform goes in as "Android" and is expected back in
    // lower case.
    const auto r = ParseCommandLine({"--headless",       "--width", "800",          "--height=600",
                                     "--script",         "a.txt",   "--dump-state", "out/state.json",
                                     "--screenshot-dir", "shots",   "--seed",       "42",
                                     "--data-dir",       "data",    "--config",     "c.json",
                                     "--language",       "es",      "--platform",   "Android",
                                     "--max-seconds",    "2.5",     "--frame-stats", "fs.tsv"});
    ASSERT_TRUE(r.ok()) << r.error;
    const app::AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.scriptFile, "a.txt");
    EXPECT_EQ(o.dumpStateFile, "out/state.json");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_EQ(o.language, "es");
    EXPECT_EQ(o.platform, "android");
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(o.maxSeconds);
    EXPECT_DOUBLE_EQ(*o.maxSeconds, 2.5);
    EXPECT_EQ(o.frameStatsFile, "fs.tsv");
    EXPECT_FALSE(o.help);
}

TEST(AppOptions, DefaultsOpenAWindowOfTheUsualSize) {
    const auto r = ParseCommandLine({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    EXPECT_FALSE(r.options.maxSeconds);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_NE(app::UsageText().find("--max-seconds"), std::string::npos);
}

TEST(AppOptions, RefusesBadValuesNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Covers zero, trailing letters, a value out of range, a negative seed and a number that is
    // not finite. A missing value (--script) and an empty one (--script=) are both refused.
    const Case cases[] = {
        {{"--width", "0"}, "--width"},
        {{"--width", "12px"}, "--width"},
        {{"--height", "99999"}, "--height"},
        {{"--seed", "-1"}, "--seed"},
        {{"--platform", "web"}, "--platform"},
        {{"--platform", "windows"}, "--platform"},
        {{"--max-seconds", "0"}, "--max-seconds"},
        {{"--max-seconds", "nan"}, "--max-seconds"},
        {{"--max-seconds", "1e9"}, "--max-seconds"},
        {{"--script"}, "--script"},
        {{"--script="}, "--script"},
        {{"--fullscreen"}, "--fullscreen"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

}  // namespace
