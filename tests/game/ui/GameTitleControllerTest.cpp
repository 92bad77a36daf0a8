// The title's entrance from its reset pose, tween by tween, and its idle sway.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayButton.h"
#include "tests/game/ui/PlayInterfaceWorld.h"

namespace {

using engine::Ease;
using play_test::PlayInterfaceWorld;

// One row of the entrance: how to read a value from the title, and the tween it should follow.
// Times are in seconds, with the delay counted from Show.
struct Entrance {
    const char* what;
    std::function<float(const game::GameTitleController&)> read;
    float from, to, duration, delay;
    Ease ease;
};

float Alpha(const engine::Ref<engine::Image>& image) {
    return image->color.a;
}
float ScaleX(const engine::Ref<engine::RectTransform>& node) {
    return node->transform().localScale().x;
}

// Every tween of the entrance as it is tabled, read where it shows.
const Entrance kEntrance[] = {
    {"cloud alpha", [](auto& t) { return Alpha(t.CloudImage); }, 0.f, 1.f, 0.7f, 0.f, Ease::OutQuad},
    {"rainbow alpha", [](auto& t) { return Alpha(t.RainbowImage); }, 0.f, 1.f, 0.5f, 0.4f, Ease::OutQuad},
    {"rainbow scale", [](auto& t) { return ScaleX(t.RainbowTransform); }, 0.9f, 1.f, 0.5f, 0.4f,
     Ease::OutBack},
    {"Frimble scale", [](auto& t) { return ScaleX(t.FrimbleTransform); }, 0.f, 1.f, 0.4f, 0.2f,
     Ease::OutBack},
    {"Snugrow scale", [](auto& t) { return ScaleX(t.SnugrowTransform); }, 0.f, 1.f, 0.5f, 0.1f,
     Ease::OutBack},
    {"Talewisp scale", [](auto& t) { return ScaleX(t.TalewispTransform); }, 0.8f, 1.f, 0.3f, 0.5f,
     Ease::OutQuad},
    {"Talewisp alpha", [](auto& t) { return Alpha(t.TalewispImage); }, 0.f, 1.f, 0.3f, 0.5f, Ease::OutQuad},
    {"Play alpha", [](auto& t) { return Alpha(t.ButtonPlayImage); }, 0.f, 1.f, 0.5f, 0.8f, Ease::OutQuad},
};

TEST(GameTitleControllerTest, EntranceTweensFollowTheirTableFromTheResetPose) {
    PlayInterfaceWorld w;
    // Leaves the tweens half done, so the check of the reset values fails if Show does not put
    // them back.
    w.t.StepSeconds(0.5);  // part way into the first entrance: showing again starts afresh
    w.title->Show();
    const double shown = w.time();
    for (const auto& e : kEntrance) EXPECT_NEAR(e.read(*w.title), e.from, 1e-4) << e.what << " reset";
    EXPECT_NEAR(w.title->CloudTransform->transform().localEulerAngles().z, 5.f, 1e-3);

    // The last tween, the Play button's fade, ends at 0.8 + 0.5 = 1.3 s, so the mark at 1.4 finds
    // every row at its end value.
    for (double at : {0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0, 1.4}) {
        w.t.StepUntil([&] { return w.time() >= shown + at - 1e-9; }, 5.0);
        // Time moves in whole frames and may land past the mark, so the expected values use the
        // time really reached.
        const float elapsed = static_cast<float>(w.time() - shown);
        for (const auto& e : kEntrance) {
            // Clamping holds a value at its start during the delay and at its end afterwards.
            // Rainbow alpha at 0.6 s: (0.6 - 0.4) / 0.5 = 0.4, which OutQuad turns into 0.64.
            const float p = std::clamp((elapsed - e.delay) / e.duration, 0.f, 1.f);
            // OutBack overshoots, so the expected scale may pass its end value on the way although
            // p stays within 0 and 1.
            const float expected = e.from + (e.to - e.from) * engine::ease::Evaluate(e.ease, p);
            EXPECT_NEAR(e.read(*w.title), expected, 2e-3) << e.what << " at " << elapsed;
        }
    }
    // Goes from 1.4 s to about 1.6 s, past the end of the cloud's swing.
    w.t.StepSeconds(0.2);
    EXPECT_NEAR(w.title->CloudTransform->transform().localEulerAngles().z, 0.f, 1e-2)
        << "the cloud has swung upright after 1.5 s";
    EXPECT_NEAR(w.title->TalewispTransform->transform().localPosition().y, -30.f, 1e-3)
        << "landed from its hop";
}

TEST(GameTitleControllerTest, TheLastWordFadesWithItsRibbon) {
    PlayInterfaceWorld w;
    const engine::Text* word =
        w.title->TalewispTransform->gameObject().Find("Word")->GetComponent<engine::Text>();
    ASSERT_NE(word, nullptr);
    w.title->Show();
    w.t.StepFrames(1);
    // The ribbon's fade waits 0.5 s, so one frame after Show the word must still be invisible.
    EXPECT_EQ(word->color.a, 0.f);
    w.t.StepSeconds(0.65);
    // Compared exactly, because the word takes the ribbon's alpha and has no fade of its own.
    // About halfway through the fade that is near 0.75, which the next check tells apart from both
    // still being hidden.
    EXPECT_EQ(word->color.a, w.title->TalewispImage->color.a);
    EXPECT_GT(word->color.a, 0.3f);
}

TEST(GameTitleControllerTest, TalewispHopsTwentyUnitsOnTheWayToItsPlace) {
    PlayInterfaceWorld w;
    w.title->Show();
    const double shown = w.time();
    // Starts below any height the ribbon can have, so the first frame replaces it.
    float highest = -1e9f;
    while (w.time() < shown + 1.0) {
        w.t.StepFrames(1);
        highest = std::max(highest, w.title->TalewispTransform->transform().localPosition().y);
    }
    // The resting height is -30 and the hop adds 20, so the peak is -10. Sampling once a frame can
    // miss the exact top, hence the wide tolerance.
    EXPECT_NEAR(highest, -30.f + 20.f, 0.5f);
}

TEST(GameTitleControllerTest, IdleSwayFollowsEngineTimeWhileTheTitleShows) {
    PlayInterfaceWorld w;
    w.t.StepSeconds(2.0);  // the entrance is over
    // The sway takes its phase from the engine clock, not from the moment of Show, so the formulas
    // below use the absolute time.
    const double t = w.time();
    const auto& title = *w.title;
    const engine::Vector3 cloud = title.CloudTransform->transform().localScale();
    EXPECT_NEAR(cloud.x, 1.f + 0.02f * std::sin(2.f * t), 1e-4);
    EXPECT_NEAR(cloud.y, 1.f + 0.02f * std::cos(2.f * t), 1e-4);
    float turn = title.TalewispTransform->transform().localEulerAngles().z;
    // Angles are read from 0 to 360, so a sway of -1.5 degrees arrives as 358.5 and has to be
    // brought back below zero.
    if (turn > 180.f) turn -= 360.f;
    EXPECT_NEAR(turn, 2.f * std::sin(3.f * t), 1e-3);
    EXPECT_NEAR(title.FrimbleTransform->transform().localPosition().y, 145.f + 6.f * std::cos(1.5f * t),
                1e-3);
    const engine::Vector3 play = title.ButtonPlayTransform->transform().localScale();
    // The two axes move against each other: when x is at 1.02, y is at 0.98. The cloud above uses
    // sine and cosine instead, a quarter turn apart.
    EXPECT_NEAR(play.x, 1.f + 0.02f * std::cos(8.f * t), 1e-4);
    EXPECT_NEAR(play.y, 1.f - 0.02f * std::cos(8.f * t), 1e-4);
}

TEST(PlayButtonTest, BreathesOnTwoAxesOutOfStep) {
    engine::test::TestEngine t;
    engine::GameObject& button = t.Create("Button");
    button.AddComponent<game::PlayButton>();
    for (int i = 0; i < 3; ++i) {
        // The phase advances by about 5 * 0.37 = 1.85 radians between samples, so the three checks
        // fall on different parts of the wave.
        t.StepSeconds(0.37);
        const double s = t.time();
        EXPECT_NEAR(button.transform().localScale().x, 1.f + 0.02f * std::sin(5.f * s), 1e-4);
        EXPECT_NEAR(button.transform().localScale().y, 1.f + 0.02f * std::cos(5.f * s), 1e-4);
        // Only x and y breathe; depth keeps its scale of exactly 1.
        EXPECT_EQ(button.transform().localScale().z, 1.f);
    }
}

}  // namespace
