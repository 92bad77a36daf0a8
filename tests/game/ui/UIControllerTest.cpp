/*
 * Checks how the popup controller keeps its stack: one popup on top, the covered ones in
 * popupsInStandBy, and a count of blur requests to which each open popup adds one, even while it
 * waits. Most tests call Show and Close on the plain windows of a PopupWorld, then read the stack,
 * the count, the dimmer and the sounds. Time is stepped by hand, so checks before a step see the
 * immediate effect and checks after it see the end of a fade. Other tests cover the start sequence
 * at the first title, and the popup cycle whose progress is kept in the preferences.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "tests/game/ui/PopupWorld.h"

using game::GameState;
using popup_test::PopupWorld;

namespace {

TEST(UIControllerTest, FirstFrameHidesThePopupsAndBlursRegisteredCameras) {
    PopupWorld w;
    // The default screen is wider than tall, so the landscape variants are the ones in use here.
    EXPECT_FALSE(w.moreAppsLandscape->gameObject().activeSelf());
    EXPECT_FALSE(w.fullScreenLandscape->gameObject().activeSelf());
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_EQ(w.ui->showingBlurCount, 0);
    // A camera registered while nothing asks for blur starts clear; a popup changes that.
    w.ui->AddCameraBlur(w.blur);
    EXPECT_FALSE(w.blur->enabled());
    w.a->Show(true, 0.f);
    EXPECT_TRUE(w.blur->enabled());
    auto& late = w.t.Create("Overlay Camera").AddComponent<engine::CameraBlur>();
    w.ui->AddCameraBlur(&late);
    EXPECT_TRUE(late.enabled()) << "registered while a popup is open";
    // Removing a camera clears its blur even though the popup is still open; the camera registered
    // first stays in the list.
    w.ui->RemoveCameraBlur(&late);
    EXPECT_FALSE(late.enabled());
    EXPECT_EQ(w.ui->camerasBlur.size(), 1u);
}

TEST(UIControllerTest, OrientationPicksTheVariantsOnce) {
    struct Case {
        // Portrait needs a height greater than the width, so the square 800 by 800 screen counts
        // as landscape.
        int width, height;
        bool portrait;
    } cases[] = {{720, 1280, true}, {1280, 720, false}, {800, 800, false}};
    for (const auto& c : cases) {
        PopupWorld w(popup_test::Screen(c.width, c.height));
        EXPECT_EQ(w.ui->moreAppsPopup(), c.portrait ? w.moreAppsPortrait : w.moreAppsLandscape);
        EXPECT_EQ(w.ui->fullScreenPopup(), c.portrait ? w.fullScreenPortrait : w.fullScreenLandscape);
        EXPECT_EQ(w.ui->parentalControl(), nullptr) << "absent popups are skipped";
        EXPECT_FALSE(w.moreAppsPortrait->gameObject().activeSelf());
        EXPECT_FALSE(w.moreAppsLandscape->gameObject().activeSelf());
    }
}

TEST(UIControllerTest, ShowingTheTopPopupAgainOnlyReplaysItsSound) {
    PopupWorld w;
    w.a->Show(true, 0.f);
    EXPECT_EQ(w.ui->actualPopup(), w.a);
    EXPECT_TRUE(w.a->tapAllowed());
    EXPECT_TRUE(w.dimmer->gameObject().activeSelf());
    EXPECT_EQ(w.OpenSounds(), 1);
    // The first opening sound has to end before the second Show. Otherwise both would be playing
    // and the count below would be 2.
    w.LetSoundsEnd();
    w.t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(w.dimmer->color.a, game::UIController::kDimmedAlpha);
    w.a->Show(true, 0.f);
    EXPECT_EQ(w.OpenSounds(), 1);
    // The repeated Show adds neither a second blur request nor an entry to the waiting list, so
    // one Close is enough to undo it.
    EXPECT_EQ(w.ui->showingBlurCount, 1);
    EXPECT_TRUE(w.ui->popupsInStandBy.empty());
}

TEST(UIControllerTest, PopupOverAnotherWaitsBeneathAndComesBackSilentlyWithItsButtons) {
    PopupWorld w;
    w.a->Show(true, 0.f);
    w.LetSoundsEnd();
    w.b->Show(true, 0.f);
    EXPECT_EQ(w.OpenSounds(), 1) << "only B's own";
    // A keeps its request while it waits, so A and B together make 2, and closing B brings the
    // count back to 1.
    EXPECT_EQ(w.ui->showingBlurCount, 2);
    ASSERT_EQ(w.ui->popupsInStandBy.size(), 1u);
    EXPECT_EQ(w.ui->popupsInStandBy[0].get(), w.a);
    // Long enough for A to fade out and also for B's opening clip to end, so that the zero opening
    // sounds after B closes show A returning in silence.
    w.t.StepSeconds(0.4);
    EXPECT_FALSE(w.a->gameObject().activeSelf());

    w.b->Close(true, 0.f, false);
    EXPECT_EQ(w.CloseSounds(), 1) << "B's close; A comes back without a sound";
    EXPECT_EQ(w.OpenSounds(), 0);
    EXPECT_EQ(w.ui->actualPopup(), w.a);
    EXPECT_TRUE(w.a->tapAllowed());
    EXPECT_FALSE(w.b->tapAllowed());
    EXPECT_EQ(w.ui->showingBlurCount, 1);
    EXPECT_TRUE(w.dimmer->gameObject().activeSelf()) << "the dimmer stays while a popup shows";
    w.t.StepSeconds(0.4);
    EXPECT_TRUE(w.a->gameObject().activeSelf());
    EXPECT_FALSE(w.b->gameObject().activeSelf());
}

TEST(UIControllerTest, WindowsFadeAndScaleInAndOut) {
    PopupWorld w;
    // The first argument turns the sound on or off; the animation runs either way.
    w.a->Show(false, 0.f);
    auto* group = w.a->canvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(w.a->transform().localScale().x, 0.9f);
    // The fade is over within 0.12 s but the scaling from 0.9 takes longer, so at this moment the
    // alpha is full and the scale still below 1. After 0.32 s in all both have arrived.
    w.t.StepSeconds(0.12);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_LT(w.a->transform().localScale().x, 1.f);
    w.t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(w.a->transform().localScale().x, 1.f);

    w.a->Close(false, 0.f, false);
    w.t.StepSeconds(0.05);
    EXPECT_TRUE(w.a->gameObject().activeSelf()) << "still fading out";
    // With the 0.05 s before it this makes 0.12 s, the time by which the fade-out has ended and
    // the object is switched off.
    w.t.StepSeconds(0.07);
    EXPECT_FALSE(w.a->gameObject().activeSelf());
}

TEST(UIControllerTest, PopupBroughtBackWhileFadingOutStaysShown) {
    PopupWorld w;
    w.a->Show(false, 0.f);
    w.t.StepSeconds(0.5);
    // Covering A starts its fade-out, which is still running when B closes 0.05 s later.
    w.b->Show(false, 0.f);
    w.t.StepSeconds(0.05);
    w.b->Close(false, 0.f, false);  // A returns before its own fade-out has ended
    // Well past the end of both fades, so a switch-off left over from A's interrupted fade-out
    // would have hidden it by now.
    w.t.StepSeconds(0.5);
    EXPECT_EQ(w.ui->actualPopup(), w.a);
    EXPECT_TRUE(w.a->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.a->canvasGroup->alpha, 1.f);
    EXPECT_FALSE(w.b->gameObject().activeSelf());
}

TEST(UIControllerTest, ClosingWithOthersClosesTheWholeStackEachWithItsSound) {
    PopupWorld w;
    w.ui->AddCameraBlur(w.blur);
    w.a->Show(true, 0.f);
    w.b->Show(true, 0.f);
    w.c->Show(true, 0.f);
    w.LetSoundsEnd();
    EXPECT_EQ(w.ui->showingBlurCount, 3);
    // The last argument closes the waiting popups too. The three blur requests go with them, 3
    // down to 0, and three closing clips play at once on separate channels.
    w.c->Close(true, 0.f, true);
    EXPECT_EQ(w.CloseSounds(), 3);
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_TRUE(w.ui->popupsInStandBy.empty());
    EXPECT_EQ(w.ui->showingBlurCount, 0);
    EXPECT_FALSE(w.blur->enabled());
    EXPECT_FALSE(w.a->tapAllowed() || w.b->tapAllowed() || w.c->tapAllowed());
    // The dimmer fades first and is switched off at the end, so both are checked only after the
    // wait.
    w.t.StepSeconds(0.4);
    EXPECT_FALSE(w.dimmer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.dimmer->color.a, 0.f);
}

TEST(UIControllerTest, BlurCountNeverGoesBelowZeroAndStateChangesForceItAway) {
    PopupWorld w;
    w.ui->AddCameraBlur(w.blur);
    // A hide with nothing to hide must leave no debt: the ShowBlur that follows has to bring the
    // count to 1, not back to 0.
    w.ui->HideBlur(false);
    EXPECT_EQ(w.ui->showingBlurCount, 0);
    w.ui->ShowBlur();
    EXPECT_EQ(w.ui->showingBlurCount, 1);
    EXPECT_TRUE(w.blur->enabled());

    w.a->Show(true, 0.f);
    w.b->Show(true, 0.f);
    // One direct request and two open popups.
    EXPECT_EQ(w.ui->showingBlurCount, 3);
    for (GameState forced : {GameState::Intro, GameState::Playing}) {
        // Adds a request before each change so that there is something to clear: 4 in the first
        // round, 1 in the second. The state change drops them all at once, whoever made them.
        w.ui->ShowBlur();
        w.manager->SetGameState(forced);
        EXPECT_EQ(w.ui->showingBlurCount, 0) << game::ToString(forced);
        EXPECT_FALSE(w.blur->enabled());
    }
    w.manager->SetGameState(GameState::Paused);
    EXPECT_EQ(w.ui->showingBlurCount, 0);
    // Popups closing afterwards leave the count at zero, not below.
    w.b->Close(false, 0.f, false);
    // Both popups were open when their requests were cleared, so each close tries to give back one
    // that is no longer counted.
    w.a->Close(false, 0.f, false);
    EXPECT_EQ(w.ui->showingBlurCount, 0);
}

TEST(UIControllerTest, FirstTitleRunsTheStartSequenceOnce) {
    PopupWorld w;
    w.ui->AddCameraBlur(w.blur);
    auto* prefs = w.t.context().Get<engine::Preferences>();
    EXPECT_TRUE(w.curtain->isClosed());
    w.manager->SetGameState(GameState::GameTitle);
    // The title itself holds one blur request, although no popup is open.
    EXPECT_EQ(w.ui->showingBlurCount, 1);
    EXPECT_TRUE(w.blur->enabled());
    EXPECT_FALSE(w.ui->isShowingGameTitleForFirstTime);
    // The checks fall at 1.9, 2.9 and 3.9 s after the title. The curtain is still closed at the
    // first, the launch is not yet counted at the second, and at the third the curtain has opened
    // and the launch is counted.
    w.t.StepSeconds(1.9);
    EXPECT_TRUE(w.curtain->isClosed()) << "the curtain waits 1 s after it is asked, 1 s after the title";
    w.t.StepSeconds(1.0);
    EXPECT_FALSE(prefs->HasKey(game::UIController::kApplicationSessions));
    w.t.StepSeconds(1.0);
    EXPECT_FALSE(w.curtain->isClosed());
    EXPECT_EQ(prefs->GetInt(game::UIController::kApplicationSessions), 1);

    // Playing clears the title's blur request and the second title makes a new one, so the count
    // ends at 1 rather than 2.
    w.manager->SetGameState(GameState::Playing);
    w.manager->SetGameState(GameState::GameTitle);
    // Longer than the whole first sequence, so a second run would have raised the launch count to
    // 2.
    w.t.StepSeconds(4.0);
    EXPECT_EQ(prefs->GetInt(game::UIController::kApplicationSessions), 1) << "once per launch";
    EXPECT_EQ(w.ui->showingBlurCount, 1);
}

TEST(UIControllerTest, StartPopupCycleWalksItsStepsOnEvenLaunches) {
    struct Case {
        // What is stored before the call: the launches counted so far and the next step of the
        // cycle. Odd counts and zero leave the step alone. With 4 launches and step 1 the
        // "moreApps" popup shows and step 2 is saved; with 6 and step 2 "fullScreen" shows and the
        // step wraps to 0. Steps outside the cycle show nothing: 7 goes to 0, and -3 moves up to
        // -2. Step 0 shows "moreApps" only when the current version is already rated; otherwise
        // nothing appears, as this world has no rate prompt, yet the step still advances.
        int sessions, step;
        const char* rated;  // LastRateVersion, null when absent
        const char* shown;  // "moreApps", "fullScreen" or ""
        int newStep;
    } cases[] = {
        {0, 0, nullptr, "", 0},         {1, 1, nullptr, "", 1},           {3, 2, nullptr, "", 2},
        {2, 0, nullptr, "", 1},         {2, 0, "0.0.1", "", 1},           {2, 0, "CURRENT", "moreApps", 1},
        {4, 1, nullptr, "moreApps", 2}, {6, 2, nullptr, "fullScreen", 0}, {8, 7, nullptr, "", 0},
        {8, -3, nullptr, "", -2},
    };
    for (const auto& c : cases) {
        PopupWorld w;
        auto* prefs = w.t.context().Get<engine::Preferences>();
        const std::string version = w.t.context().Get<engine::Application>()->version();
        // Zeros are not written, so those cases also cover a first start at which the keys do not
        // exist.
        if (c.sessions) prefs->SetInt(game::UIController::kApplicationSessions, c.sessions);
        if (c.step) prefs->SetInt(game::UIController::kLastPopupShowed, c.step);
        if (c.rated)
            prefs->SetString(game::UIController::kLastRateVersion,
                             std::string(c.rated) == "CURRENT" ? version : std::string(c.rated));
        w.ui->ShowStartPopup();
        const std::string shown = w.ui->actualPopup() == w.moreAppsLandscape     ? "moreApps"
                                  : w.ui->actualPopup() == w.fullScreenLandscape ? "fullScreen"
                                                                                 : "";
        const std::string label = std::to_string(c.sessions) + "/" + std::to_string(c.step);
        EXPECT_EQ(shown, c.shown) << label;
        EXPECT_EQ(prefs->GetInt(game::UIController::kLastPopupShowed), c.newStep) << label;
        // The launch is counted in every case, whether or not a popup showed.
        EXPECT_EQ(prefs->GetInt(game::UIController::kApplicationSessions), c.sessions + 1) << label;
    }
}

TEST(UIControllerTest, DebugLinesNameThePopups) {
    PopupWorld w;
    // Set before the popups move, with the capture opened before them too, since both lines are
    // looked for in what was logged from here on. Each line carries the object's name, then the
    // class name in brackets.
    w.ui->debugUIController = true;
    engine::ScopedLogCapture log;
    w.a->Show(false, 0.f);
    w.a->Close(false, 0.f, false);
    EXPECT_TRUE(log.Contains("<color=green>UIController Event - Popup Showed : A (Window)</color>"));
    EXPECT_TRUE(log.Contains("<color=green>UIController Event - Popup Closed A (Window)</color>"));
}

}  // namespace

namespace {

TEST(UIControllerTest, AClosedPopupClosedAgainLeavesTheStackAsItWas) {
    PopupWorld w;
    w.ui->AddCameraBlur(w.blur);
    w.a->Show(true, 0.f);
    w.b->Show(true, 0.f);
    // Close returns true when it really closed the popup. B was on top, so A comes back and the
    // blur count falls from 2 to 1.
    EXPECT_TRUE(w.b->Close(true, 0.f, false));
    // Silences B's own closing sound. C is closed without sound, so the zero further down shows
    // that neither refused Close made one.
    w.LetSoundsEnd();
    // A late timer closing B again, and a close of a popup hidden beneath another, change nothing.
    EXPECT_FALSE(w.b->Close(true, 0.f, false));
    w.c->Show(true, 0.f);
    EXPECT_FALSE(w.a->Close(true, 0.f, false)) << "A waits beneath C";
    EXPECT_TRUE(w.c->Close(false, 0.f, false));
    EXPECT_EQ(w.CloseSounds(), 0);
    EXPECT_EQ(w.ui->actualPopup(), w.a);
    EXPECT_TRUE(w.a->tapAllowed());
    // Only A's request is left: C added one and took it back, and the two refused closes took
    // none.
    EXPECT_EQ(w.ui->showingBlurCount, 1);
    EXPECT_TRUE(w.blur->enabled());
    // Gives a delayed switch-off time to act, so a refused close that had started a fade on A or
    // the dimmer would show here.
    w.t.StepSeconds(0.5);
    EXPECT_TRUE(w.dimmer->gameObject().activeSelf());
    EXPECT_TRUE(w.a->gameObject().activeSelf());
}

}  // namespace
