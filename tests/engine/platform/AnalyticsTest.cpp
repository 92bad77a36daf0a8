/*
 * Posts events to the analytics service of a running test engine, then reads them back from a
 * JSON-lines file in a temporary data folder, or from the service's own list and state dump. The
 * tests call Flush before they read the file. The last two put an obstacle where the folder or the
 * file belongs, and check that posting and shutdown still go through, with a warning in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::ReadText;
using test::TempFolder;
using test::TestEngine;
using test::WithDataDir;

// Parses without exceptions, so a broken line comes back as a discarded value, fails the
// expectation with its text shown, and is still added. The size of the result is therefore the
// number of lines, good or bad.
std::vector<nlohmann::json> ParseLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << line;
        out.push_back(std::move(doc));
    }
    return out;
}

TEST(Analytics, EachEventIsOneLineOfValidJson) {
    TempFolder data;
    TestEngine t(WithDataDir(data.path()));
    Analytics& analytics = *t.context().Get<Analytics>();
    t.StepSeconds(1.0);
    // Read after the clock has moved and with no step before the first post, so the event's time
    // must equal it and cannot pass by being zero.
    const double postedAt = t.time();
    analytics.Post("GameStart");
    analytics.Post("RateButton", {{"Rating", 5}, {"Ratio", 0.25f}, {"Room", "Kitchen"}});
    // Text a line writer could trip over: quotes, line breaks, bytes that are not UTF-8.
    analytics.Post(
        "Odd \"name\"\n",
        {{"text", std::string("line\nbreak \"q\" \\ \xff\xfe ñ")}, {"nan", std::nan("")}, {"big", 1e300}});
    analytics.Flush();

    const auto lines = ParseLines(ReadText(data / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "GameStart");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), postedAt);
    EXPECT_TRUE(test::FitsPattern(lines[0]["utc"].get<std::string>(), "####-##-##T##:##:##Z"))
        << lines[0]["utc"];
    // 0.25 is exact in binary, so the float posted and the double read back compare equal; a value
    // such as 0.1f would not.
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"Rating", 5}, {"Ratio", 0.25}, {"Room", "Kitchen"}}));
    EXPECT_TRUE(lines[1]["params"]["Rating"].is_number_integer());
    EXPECT_EQ(lines[2]["event"], "Odd \"name\"\n");
    // Only the part before the two invalid bytes is compared, so how those bytes are replaced
    // stays open.
    EXPECT_TRUE(lines[2]["params"]["text"].get<std::string>().starts_with("line\nbreak \"q\" \\ "));
    EXPECT_TRUE(lines[2]["params"]["nan"].is_null());
    EXPECT_EQ(lines[2]["params"]["big"], 1e300);

    // Later runs append.
    analytics.Post("GameEnd");
    analytics.Flush();
    EXPECT_EQ(ParseLines(ReadText(data / "analytics.jsonl")).size(), 4u);
}

TEST(Analytics, TheStateDumpListsTheLatestEvents) {
    TestEngine t;
    Analytics& analytics = *t.context().Get<Analytics>();
    analytics.Post("ParentalControl_Facebook");
    analytics.Post("MoreApps", {{"Unit", "game2"}, {"Slot", 1}});
    const auto state = test::StateOf(analytics);
    EXPECT_EQ(state["posted"], 2);
    ASSERT_EQ(state["events"].size(), 2u);
    EXPECT_EQ(state["events"][0]["name"], "ParentalControl_Facebook");
    EXPECT_EQ(state["events"][1]["params"], (nlohmann::json{{"Slot", 1}, {"Unit", "game2"}}));

    // Two events are already posted, so the count ends at kMaxKept + 7 while the list stays at
    // kMaxKept. The loop's last index is kMaxKept + 4, which the newest entry must hold.
    for (size_t i = 0; i < Analytics::kMaxKept + 5; ++i) analytics.Post("Tap", {{"n", static_cast<int>(i)}});
    EXPECT_EQ(analytics.events().size(), Analytics::kMaxKept);
    EXPECT_EQ(analytics.postedCount(), Analytics::kMaxKept + 7);
    EXPECT_EQ(analytics.events().back().params.at("n"),
              AnalyticsValue(static_cast<int>(Analytics::kMaxKept + 4)));
}

TEST(Analytics, AFileThatCannotBeWrittenNeverFailsThePoster) {
    TempFolder data;
    // The data folder's place is taken by a file: nothing can be created in it.
    test::WriteText(data / "blocked", "not a folder");
    ScopedLogCapture log;
    TestEngine t(WithDataDir(data / "blocked"));
    Analytics& analytics = *t.context().Get<Analytics>();
    for (int i = 0; i < 20; ++i) {
        EXPECT_NO_THROW(analytics.Post("Tap", {{"n", i}}));
        t.StepFrames(1);
    }
    analytics.Flush();
    t.StepFrames(1);
    EXPECT_EQ(analytics.events().size(), 20u);
    // Said once, not once per event.
    EXPECT_EQ(log.Count("analytics events not saved", LogLevel::Warning), 1);
    EXPECT_EQ(ReadText(data / "blocked"), "not a folder");
}

TEST(Analytics, AFifoInPlaceOfTheFileHoldsUpNeitherPostingNorTheExit) {
    TempFolder data;
    ASSERT_TRUE(test::MakeFifo(data / "analytics.jsonl"));
    // Opening a FIFO for writing normally blocks until a reader appears. The guard lives outside
    // the engine's scope, so it is still there while the engine is destroyed.
    test::HangGuard guard;
    ScopedLogCapture log;
    {
        TestEngine t(WithDataDir(data.path()));
        Analytics& analytics = *t.context().Get<Analytics>();
        analytics.Post("GameStart");
        analytics.Flush();
        t.StepFrames(1);
        EXPECT_EQ(log.Count("is a FIFO, not a regular file", LogLevel::Warning), 1);
        analytics.Post("GameEnd");
    }  // the exit flushes what is left
    EXPECT_EQ(data.List(), std::vector<std::string>{"analytics.jsonl"});
}

}  // namespace
}  // namespace engine
