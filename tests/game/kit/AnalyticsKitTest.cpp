/*
 * Posts events through the kit and reads them back from the engine's analytics service, checking
 * that names, value types and times arrive unchanged and that an event without parameters has an
 * empty map.
 */
#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/runtime/TestSupport.h"
#include "game/kit/AnalyticsKit.h"

namespace {

TEST(AnalyticsKitTest, EventsReachTheServiceUnchangedWithAMapEvenWhenEmpty) {
    engine::test::TestEngine t;
    auto& kit = t.Create("AnalyticsKit").AddComponent<QuobbleKit::AnalyticsKit>();
    // A second passes first, so a time stamp left at 0 would fail the check below.
    t.StepSeconds(1.0);
    kit.Post("ParentalControl_SoundButton");
    kit.Post("TimeSpentInRoom", {{"RoomNumber", "3"}, {"TimeSpent", 12.5f}});
    kit.Post("RateThisAppPopup_RateButton", {{"Rating", 4}});

    const auto& events = t.context().Get<engine::Analytics>()->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "ParentalControl_SoundButton");
    EXPECT_TRUE(events[0].params.empty());
    EXPECT_EQ(events[1].params.at("RoomNumber").AsString(), "3");
    EXPECT_DOUBLE_EQ(events[1].params.at("TimeSpent").AsFloat(), 12.5);
    EXPECT_TRUE(events[2].params.at("Rating").isInt());
    EXPECT_NEAR(events[2].time, 1.0, 0.02);
}

}  // namespace
