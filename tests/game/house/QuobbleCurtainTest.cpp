/*
 * Follows the curtain between its closed and open poses and checks its colours, scale, timing and
 * callbacks. Each test gets a new PopupWorld, in which the curtain starts closed and idle. Show
 * closes it and moves on to the next colour, while Hide and HideWithDelay open it. After Show has
 * finished, isAnimating stays true until an opening has ended, so the calls have to alternate.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/PopupWorld.h"

using game::QuobbleCurtain;
using popup_test::PopupWorld;

namespace {

engine::Color Row(int i) {
    const float* rgb = QuobbleCurtain::curtainColors[i];
    return {rgb[0], rgb[1], rgb[2], 1.f};
}

// Reads the first of the coloured parts and takes it to stand for the curtain's colour.
engine::Color Tint(PopupWorld& w) {
    return w.curtain->partsToBeColored[0]->color;
}

// The colour channels are compared with each other, but alpha is checked on the first colour alone
// and must be fully opaque.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
    EXPECT_FLOAT_EQ(a.b, b.b);
    EXPECT_FLOAT_EQ(a.a, 1.f);
}

TEST(QuobbleCurtainTest, StartsClosedInColourZeroWithOpaqueLogo) {
    PopupWorld w;
    EXPECT_TRUE(w.curtain->isClosed());
    EXPECT_FALSE(w.curtain->isAnimating);
    ExpectColor(Tint(w), Row(0));
    const engine::Transform& root = w.curtain->curtainRootGroup->transform();
    EXPECT_EQ(root.localPosition(), engine::Vector3(0.f, 86.f, 0.f));
    EXPECT_EQ(root.localScale(), engine::Vector3(1.f));
    EXPECT_FLOAT_EQ(w.curtain->logo->color.a, 1.f);
    EXPECT_FLOAT_EQ(w.curtain->starBackground->color.a, 1.f);
}

TEST(QuobbleCurtainTest, EachAcceptedShowTakesTheNextColourAndWraps) {
    PopupWorld w;
    // Starting from colour 0, nine shows pass through rows 1 to 7, wrap to 0 and reach 1 again,
    // which covers the wrap and the step after it.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 0, 1};
    for (int row : expected) {
        // Every round opens the curtain first, because the Show of the round before leaves it
        // animating and another Show would be refused.
        w.curtain->Hide(nullptr);
        w.t.StepSeconds(1.0);
        ASSERT_FALSE(w.curtain->isAnimating);
        int closed = 0;
        w.curtain->Show([&] { ++closed; });
        w.t.StepSeconds(1.0);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(QuobbleCurtain::colorIndex, row);
        ExpectColor(Tint(w), Row(row));
    }
}

TEST(QuobbleCurtainTest, ShowWhileAnimatingIsRefusedAndItsCallbackNeverRuns) {
    PopupWorld w;
    int first = 0, second = 0;
    w.curtain->Show([&] { ++first; });
    EXPECT_TRUE(w.curtain->isAnimating);
    w.curtain->Show([&] { ++second; });
    w.t.StepSeconds(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(QuobbleCurtain::colorIndex, 1);
    // Closed and still animating until the next opening has finished.
    w.curtain->Show([&] { ++second; });
    w.t.StepSeconds(1.0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(QuobbleCurtain::colorIndex, 1);
    w.curtain->Hide(nullptr);
    w.t.StepSeconds(1.0);
    EXPECT_FALSE(w.curtain->isAnimating);
    EXPECT_FALSE(w.curtain->isClosed());
}

TEST(QuobbleCurtainTest, OpenPoseScaleFollowsTheOrientation) {
    // A screen taller than it is wide opens to scale 28, and a wide one to 20. The 900 by 900 case
    // settles the boundary: a square counts as wide.
    struct Case {
        int width, height;
        float scale;
    } cases[] = {{720, 1280, 28.f}, {1280, 720, 20.f}, {900, 900, 20.f}};
    for (const auto& c : cases) {
        PopupWorld w(popup_test::Screen(c.width, c.height));
        w.curtain->Hide(nullptr);
        w.t.StepSeconds(1.0);
        const engine::Transform& root = w.curtain->curtainRootGroup->transform();
        EXPECT_EQ(root.localScale(), engine::Vector3(c.scale, c.scale, 1.f));
        EXPECT_EQ(root.localPosition(), engine::Vector3(0.f));
        EXPECT_NEAR(root.localEulerAngles().z, 90.f, 1e-3);
        EXPECT_FLOAT_EQ(w.curtain->logo->color.a, 0.f);
    }
}

TEST(QuobbleCurtainTest, HideReleasesAHeldSceneAtOnce) {
    PopupWorld w;
    w.t.engine().scenes().Register("Play", [](engine::Scene&) {});
    auto load = w.t.engine().scenes().LoadSceneAsync("Play");
    // Holds the loaded scene back. No time is stepped after Hide, so the release has to happen
    // inside the call itself.
    load->allowSceneActivation = false;
    w.curtain->Hide(load);
    EXPECT_TRUE(load->allowSceneActivation);
}

TEST(QuobbleCurtainTest, HideWithDelayStartsOpeningAfterOneSecondAndTakesAnother062) {
    PopupWorld w;
    const engine::Transform& root = w.curtain->curtainRootGroup->transform();
    w.curtain->HideWithDelay();
    w.t.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(root.localScale().x, 1.f) << "not moving yet";
    EXPECT_TRUE(w.curtain->isClosed());
    // The checks stand at 1.0, 1.1, 1.58 and 1.65 s after the call, around the start at 1 s and
    // the end at 1.62 s.
    w.t.StepSeconds(0.1);
    EXPECT_GT(root.localScale().x, 1.f);
    EXPECT_LT(w.curtain->logo->color.a, 1.f);
    w.t.StepSeconds(0.48);
    EXPECT_TRUE(w.curtain->isClosed()) << "1.58 s after the call";
    w.t.StepSeconds(0.07);
    EXPECT_FALSE(w.curtain->isClosed()) << "1.65 s after the call";
    EXPECT_EQ(root.localScale(), engine::Vector3(20.f, 20.f, 1.f));
}

TEST(QuobbleCurtainTest, ShowCallsBackWhenTheLogoHasFadedIn) {
    PopupWorld w;
    w.curtain->Hide(nullptr);
    w.t.StepSeconds(1.0);
    int closed = 0;
    w.curtain->Show([&] { ++closed; });
    // At 0.55 s the logo is still fading and the callback has not run. By 0.75 s both are done, so
    // the caller hears of the closing only when the curtain is fully drawn.
    w.t.StepSeconds(0.55);
    EXPECT_LT(w.curtain->logo->color.a, 1.f);
    EXPECT_EQ(closed, 0);
    w.t.StepSeconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(w.curtain->logo->color.a, 1.f);
    EXPECT_EQ(w.curtain->curtainRootGroup->transform().localPosition(), engine::Vector3(0.f, 86.f, 0.f));
}

}  // namespace
