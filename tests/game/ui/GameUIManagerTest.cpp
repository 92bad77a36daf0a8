// The buttons over the nursery, tapped with a finger: Play, Home, the arrows and their lock,
// and the introduction bars that hand the nursery over.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ui/PlayInterfaceWorld.h"

namespace {

using game::GameState;
using play_test::PlayInterfaceWorld;

// Paths like this one go through Object(), which dereferences what Find returns without a check,
// so each must name an object that BuildPlayInterface really creates.
constexpr const char* kRight = "PlayInterface/RightArrow";
constexpr const char* kPlay = "PlayInterface/GameTitleGroup/PlayButton";
constexpr const char* kHome = "PlayInterface/MenuButton/HomeButton";

// From the title into play the first time: the bars close and play begins.
void PlayFirstTime(PlayInterfaceWorld& w) {
    // Kept as a void function because ASSERT_EQ below returns without a value. A failed assertion
    // leaves only this helper, and the calling test runs on.
    w.t.StepSeconds(1.5);  // the Play button has faded in
    w.Tap(kPlay);
    // The extra 0.05 s carries the clock just past the end of the bars, so the state is read after
    // the hand-over and not on its edge.
    w.t.StepSeconds(game::GameUIManager::kIntroBarsSeconds + 0.05);
    ASSERT_EQ(w.state(), GameState::Playing);
}

// No tap happens here: the world's constructor has already set GameTitle and stepped one frame, so
// these are the results of creation and of that one state change.
TEST(GameUIManagerTest, CreationHidesTheMenuTitleAndBarsAndTheTitleHidesTheArrows) {
    PlayInterfaceWorld w;
    EXPECT_FALSE(w.gameUi->MenuButton->activeSelf());
    EXPECT_FALSE(w.gameUi->GameIntroGroup->activeSelf());
    EXPECT_TRUE(w.gameUi->GameTitleGroup->activeSelf()) << "shown by the delegate for the title";
    // ArrowShown needs the object active in the hierarchy and its image enabled, so hiding an
    // arrow either way passes.
    EXPECT_FALSE(w.ArrowShown(w.gameUi->LeftArrow));
    EXPECT_FALSE(w.ArrowShown(w.gameUi->RightArrow));
    EXPECT_TRUE(w.gameUi->isFirstTime);
}

TEST(GameUIManagerTest, FirstPlayPassesThroughIntroWithoutAClickAndTheBarsHandOver) {
    PlayInterfaceWorld w;
    w.LetSoundsEnd();
    w.t.StepSeconds(1.5);
    std::vector<GameState> states;
    // Added after the world has entered GameTitle, so the list starts with the tap. The lambda
    // reads the state while the event fires, which means the manager must store the new state
    // before it notifies.
    w.manager->gameStateChanged.Add(QuobbleKit::Callback<>::Lambda([&] { states.push_back(w.state()); }));
    w.Tap(kPlay);
    // Tap steps only two frames, so the bars are still running when these lines look.
    EXPECT_EQ(w.state(), GameState::Intro);
    EXPECT_FALSE(w.gameUi->isFirstTime);
    EXPECT_EQ(w.Clicks("GenericButton"), 0);
    EXPECT_FALSE(w.title->gameObject().activeSelf());
    EXPECT_TRUE(w.delegate->FakePlayGroundView);

    w.t.StepSeconds(game::GameUIManager::kIntroBarsSeconds + 0.05);
    // The whole list is compared, so a repeated notification fails as surely as a missing Intro.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Intro, GameState::Playing}));
    EXPECT_FALSE(w.delegate->FakePlayGroundView) << "the still view goes when play begins";
    EXPECT_FALSE(w.gameUi->GameIntroGroup->activeSelf());
    // Play began about 0.05 s before this moment, because the step above overshoots the bars by
    // that much; the tolerance of 0.1 covers it.
    EXPECT_NEAR(w.scene->lastPlayingTimestamp, w.time(), 0.1) << "the room's time counts from here";
    EXPECT_TRUE(w.gameUi->MenuButton->activeSelf());
    EXPECT_FALSE(w.ArrowShown(w.gameUi->LeftArrow)) << "room 0 has nothing to its left";
    EXPECT_TRUE(w.ArrowShown(w.gameUi->RightArrow));
}

TEST(GameUIManagerTest, HomeReturnsToTheTitleAndTheNextPlayClicksAndSkipsTheIntroduction) {
    PlayInterfaceWorld w;
    PlayFirstTime(w);
    w.LetSoundsEnd();
    // This button acts only when its feedback spring has ended, so a plain Tap would check the
    // state too early. TapAndSpring waits for that, at most 60 frames.
    w.TapAndSpring(kHome);
    EXPECT_EQ(w.state(), GameState::GameTitle);
    EXPECT_EQ(w.CloseSounds(), 1);
    EXPECT_FALSE(w.gameUi->MenuButton->activeSelf());
    EXPECT_FALSE(w.ArrowShown(w.gameUi->RightArrow));
    EXPECT_TRUE(w.title->gameObject().activeSelf());

    w.t.StepSeconds(1.5);
    std::vector<GameState> states;
    w.manager->gameStateChanged.Add(QuobbleKit::Callback<>::Lambda([&] { states.push_back(w.state()); }));
    w.Tap(kPlay);
    // With isFirstTime already cleared by the first play, the state goes straight to Playing and
    // Intro never appears in the list.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Playing}));
    EXPECT_EQ(w.Clicks("GenericButton"), 1);
    EXPECT_TRUE(w.ArrowShown(w.gameUi->RightArrow));
}

TEST(GameUIManagerTest, ASecondArrowTapWithinTheMoveIsDroppedNotQueued) {
    PlayInterfaceWorld w;
    PlayFirstTime(w);
    w.LetSoundsEnd();
    w.TapAndSpring(kRight);
    EXPECT_EQ(w.scene->GetActualRoomNumber(), 1);
    EXPECT_TRUE(w.gameUi->isMovingRooms);
    EXPECT_EQ(w.Clicks("ChangeRoom"), 1);
    // Half a second is long enough for the first click to fall silent and short enough to stay
    // inside the move, so a count of 0 below can only mean that no new click started.
    w.t.StepSeconds(0.5);
    w.TapAndSpring(kRight);
    EXPECT_EQ(w.scene->GetActualRoomNumber(), 1) << "dropped during the move";
    EXPECT_EQ(w.Clicks("ChangeRoom"), 0) << "the first click has ended and no second one began";
    // Together with the 0.5 s above this makes 1.1 s since the first tap acted, by which time the
    // lock has to be released.
    w.t.StepSeconds(0.6);
    EXPECT_FALSE(w.gameUi->isMovingRooms);
    EXPECT_EQ(w.scene->GetActualRoomNumber(), 1) << "and not queued for later";
    w.TapAndSpring(kRight);
    EXPECT_EQ(w.scene->GetActualRoomNumber(), 2);
}

TEST(GameUIManagerTest, EachArrowShowsOnlyWhereThereIsARoomToGoTo) {
    PlayInterfaceWorld w;
    PlayFirstTime(w);
    // The nursery has rooms 0 to 6, so the cases take both ends and the room next to each, where
    // an off-by-one would show.
    struct Case {
        int room;
        bool left, right;
    };
    for (const Case c :
         {Case{0, false, true}, Case{1, true, true}, Case{5, true, true}, Case{6, true, false}}) {
        // Writing actualRoom moves nothing by itself. Setting Playing again, though it is already
        // the state, is what makes the arrows follow the new room.
        w.scene->actualRoom = c.room;
        w.manager->SetGameState(GameState::Playing);
        EXPECT_EQ(w.ArrowShown(w.gameUi->LeftArrow), c.left) << "room " << c.room;
        EXPECT_EQ(w.ArrowShown(w.gameUi->RightArrow), c.right) << "room " << c.room;
    }
    // A hidden arrow takes no taps: from room 6 the right arrow goes nowhere.
    w.t.StepSeconds(1.1);
    w.TapAndSpring(kRight);
    EXPECT_EQ(w.scene->GetActualRoomNumber(), 6);
    EXPECT_FALSE(w.gameUi->isMovingRooms);
}

TEST(GameUIManagerTest, IntroductionBarsOpenAndCloseOverHalfASecond) {
    PlayInterfaceWorld w;
    w.gameUi->ShowGameIntroBars();
    EXPECT_TRUE(w.gameUi->GameIntroGroup->activeSelf());
    w.t.StepSeconds(0.25);
    // The wide range from 0.2 to 0.8 accepts an eased curve as well as a linear one, but not a bar
    // that jumps.
    const float half = w.gameUi->GameIntroUpperBar->transform().localScale().y;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    w.t.StepSeconds(0.3);
    for (const auto* bar : {&w.gameUi->GameIntroUpperBar, &w.gameUi->GameIntroLowerBar})
        EXPECT_FLOAT_EQ((*bar)->transform().localScale().y, 1.f);

    w.gameUi->HideGameIntroBars();
    // At 0.45 s the bars are still closing and the state must not have changed; the 0.1 s below
    // brings the total to 0.55 s, past the half second.
    w.t.StepSeconds(0.45);
    EXPECT_EQ(w.state(), GameState::GameTitle) << "not before the lower bar has closed";
    w.t.StepSeconds(0.1);
    EXPECT_EQ(w.state(), GameState::Playing);
    EXPECT_FLOAT_EQ(w.gameUi->GameIntroLowerBar->transform().localScale().y, 0.f);
    EXPECT_FALSE(w.gameUi->GameIntroGroup->activeSelf());
}

TEST(GameUIManagerTest, WithoutItsLowerBarTheSceneStillHandsOver) {
    PlayInterfaceWorld w;
    // The hand-over normally waits for the lower bar to close. With that bar destroyed, play must
    // still begin and the still view must still go, or the game would stay stuck in the
    // introduction.
    engine::Destroy(&w.gameUi->GameIntroLowerBar->gameObject());
    w.t.StepFrames(1);
    w.gameUi->HideGameIntroBars();
    w.t.StepSeconds(0.55);
    EXPECT_EQ(w.state(), GameState::Playing);
    EXPECT_FALSE(w.delegate->FakePlayGroundView);
}

}  // namespace
