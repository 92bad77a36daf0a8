// The back key at each level of the game, and the squash that makes a button act once per
// spring.
#include <gtest/gtest.h>

#include "game/ui/ButtonFeedback.h"
#include "tests/game/ui/GrownUpWorld.h"

using game::GameState;
using grownup_test::GrownUpWorld;

namespace {

TEST(BackKeyTest, ClosesTheTopPopupThenLeavesPlayThenAsksWhetherToQuit) {
    GrownUpWorld w;
    // The title has a blur of its own, so later counts are compared with this value and not with
    // zero.
    const int title = w.ui->showingBlurCount;
    w.rate.Show();
    // Opened over the rating prompt, which puts two popups on the stack for the key to close one
    // at a time.
    w.gate.Show("RateApp_5_Stars", nullptr);
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), &w.rate) << "the gate closes and the prompt comes back";
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_EQ(w.ui->showingBlurCount, title);

    // On the title: the quit question, which the next press closes as the popup on top.
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), &w.info);
    EXPECT_EQ(w.info.titleLabel.get(), nullptr);  // this window has no labels: its texts are its own
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_EQ(w.state(), GameState::GameTitle);
    EXPECT_EQ(w.ui->showingBlurCount, title) << "still blurred behind the title";
    EXPECT_FALSE(w.app().quitRequested());

    // Opens the quit question again, since the press before only closed it; closing it with the
    // key did not quit.
    w.BackKey();
    w.info.OnPositiveButtonTap();
    EXPECT_TRUE(w.app().quitRequested()) << "yes quits";

    w.manager->SetGameState(GameState::Playing);
    // No popup is open in play, so the key changes the state instead and does not go on to the
    // quit question.
    w.BackKey();
    EXPECT_EQ(w.state(), GameState::GameTitle);
    EXPECT_EQ(w.ui->actualPopup(), nullptr) << "from play the key only leaves for the title";
}

TEST(BackKeyTest, DoesNothingWhileLoadingOrDuringTheIntroductionAndPauses) {
    GrownUpWorld w;
    auto* loading = w.MakeWindow<game::LoadingWindow>(*w.manager->userInterface, "LoadingWindow");
    w.ui->loadingWindow = loading;
    loading->Show();
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), loading);
    // Closed before the other states are tried, because they expect no popup at all.
    loading->Close();
    for (GameState state : {GameState::Intro, GameState::Paused}) {
        w.manager->SetGameState(state);
        w.BackKey();
        EXPECT_EQ(w.state(), state);
        EXPECT_EQ(w.ui->actualPopup(), nullptr);
    }
}

TEST(ButtonFeedbackTest, TwoTapsWithinTheSpringActOnceAtItsEnd) {
    GrownUpWorld w;
    w.manager->SetGameState(GameState::Playing);
    w.t.StepFrames(1);
    const char* home = "PlayInterface/MenuButton/HomeButton";
    auto* feedback = w.Object(home).GetComponent<game::ButtonFeedback>();
    ASSERT_NE(feedback, nullptr);
    int acted = 0;
    feedback->onTap.AddListener([&] { ++acted; });
    w.Tap(home);
    // The tap only starts the squash; onTap fires when the spring is over.
    EXPECT_TRUE(feedback->isAnimating);
    EXPECT_EQ(acted, 0) << "the squash comes first";
    // At the squash x is 0.7 and y is 1.3, a ratio of about 0.54. Comparing the ratio leaves out
    // any scale the two axes share.
    EXPECT_NEAR(w.Object(home).transform().localScale().x / w.Object(home).transform().localScale().y,
                0.7f / 1.3f, 0.1f);
    w.t.StepSeconds(0.05);
    w.Tap(home);  // within the 0.2 s spring
    w.t.StepSeconds(0.2);
    // 0.25 s after the first tap the spring has ended, and the second tap has added no action.
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(feedback->isAnimating);
    // The button's own action ran at the same moment as the counter and left play for the title.
    EXPECT_EQ(w.state(), GameState::GameTitle);
    // Waits well past another spring, so a second action that was merely late would be counted.
    w.t.StepSeconds(0.5);
    EXPECT_EQ(acted, 1);
}

}  // namespace
