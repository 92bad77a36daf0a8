// The automatic render scale: slow frames lower it a step at a time down to the minimum, a long
// run of quick frames raises it again up to the maximum, stalls and fixed scales are left alone.
#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

namespace engine {
namespace {

void Feed(RenderScale& s, double seconds, int frames) {
    for (int i = 0; i < frames; ++i) s.NoteFrame(seconds);
}

// Frames whose time follows the picture's pixels, on top of a fixed part.
void FeedScaled(RenderScale& s, double fixed, double fullPixels, int frames) {
    for (int i = 0; i < frames; ++i) s.NoteFrame(fixed + fullPixels * s.value() * s.value());
}

constexpr double kSlow = 0.030, kQuick = 0.004, kFair = 0.014;

TEST(RenderScale, SlowFramesThatFollowThePixelsLowerItStepByStepToTheMinimum) {
    RenderScale s;
    s.SetLimits(0.5f, 1.f);
    s.SetAutomatic();
    EXPECT_FLOAT_EQ(s.value(), 1.f);
    FeedScaled(s, 0.004, 0.080, RenderScale::kWindow - 1);
    EXPECT_FLOAT_EQ(s.value(), 1.f);  // no decision before a whole window
    FeedScaled(s, 0.004, 0.080, 1);
    EXPECT_FLOAT_EQ(s.value(), RenderScale::kStep);
    FeedScaled(s, 0.004, 0.080, RenderScale::kWindow * 20);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    // Frames within the budget hold it.
    Feed(s, kFair, RenderScale::kWindow * 20);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
}

TEST(RenderScale, AStepThatDoesNotMakeFramesQuickerIsUndoneAndNotTriedAgainSoon) {
    RenderScale s;
    s.SetLimits(0.5f, 1.f);
    s.SetAutomatic();
    Feed(s, kSlow, RenderScale::kWindow);
    EXPECT_FLOAT_EQ(s.value(), RenderScale::kStep);  // tried
    Feed(s, kSlow, RenderScale::kWindow);
    EXPECT_FLOAT_EQ(s.value(), 1.f) << "no quicker: undone";
    Feed(s, kSlow, RenderScale::kWindow * (RenderScale::kHoldWindows - 1));
    EXPECT_FLOAT_EQ(s.value(), 1.f) << "held";
    Feed(s, kSlow, RenderScale::kWindow);
    EXPECT_FLOAT_EQ(s.value(), RenderScale::kStep) << "tried again";
    Feed(s, kSlow, RenderScale::kWindow);
    EXPECT_FLOAT_EQ(s.value(), 1.f) << "and undone again";
}

TEST(RenderScale, OnlyALongRunOfQuickFramesRaisesItUpToTheMaximum) {
    RenderScale s;
    s.SetLimits(0.25f, 0.8f);
    s.SetAutomatic();
    FeedScaled(s, 0.002, 0.060, RenderScale::kWindow * 4);
    const float lowered = s.value();
    ASSERT_LT(lowered, 0.8f);
    // Quick windows broken by a fair one start counting again.
    Feed(s, kQuick, RenderScale::kWindow * 3);
    Feed(s, kFair, RenderScale::kWindow);
    Feed(s, kQuick, RenderScale::kWindow * 3);
    EXPECT_FLOAT_EQ(s.value(), lowered);
    Feed(s, kQuick, RenderScale::kWindow);
    EXPECT_GT(s.value(), lowered);
    Feed(s, kQuick, RenderScale::kWindow * 100);
    EXPECT_FLOAT_EQ(s.value(), 0.8f);
}

TEST(RenderScale, StallsAndFixedScalesAreNotChanged) {
    RenderScale s;
    s.SetAutomatic();
    Feed(s, 0.5, RenderScale::kWindow * 4);  // loading hitches
    Feed(s, -1.0, RenderScale::kWindow);
    EXPECT_FLOAT_EQ(s.value(), 1.f);
    s.SetFixed(0.6f);
    Feed(s, kSlow, RenderScale::kWindow * 4);
    EXPECT_FLOAT_EQ(s.value(), 0.6f);
    EXPECT_FALSE(s.automatic());
    s.SetFixed(3.f);
    EXPECT_FLOAT_EQ(s.value(), 1.f);
}

TEST(RenderScale, SettingIsAutoOrAShareFromAQuarterToOne) {
    struct Case {
        const char* text;
        bool valid, automatic;
        float scale;
    };
    const Case cases[] = {
        {"auto", true, true, 1.f},    {"0.5", true, false, 0.5f}, {"1", true, false, 1.f},
        {"0.25", true, false, 0.25f}, {"0.2", false, false, 0.f}, {"1.5", false, false, 0.f},
        {"half", false, false, 0.f},  {"", false, false, 0.f},    {"0.5x", false, false, 0.f},
        {"nan", false, false, 0.f},
    };
    for (const Case& c : cases) {
        const auto setting = RenderScale::Parse(c.text);
        ASSERT_EQ(setting.has_value(), c.valid) << c.text;
        if (!setting) continue;
        EXPECT_EQ(setting->automatic, c.automatic) << c.text;
        if (!c.automatic) {
            EXPECT_FLOAT_EQ(setting->scale, c.scale) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
