// Walking the nursery with the arrows on the real scenes: each move pauses the game for exactly
// its one-second camera glide, fades the light to the new room's level, and reports the time
// spent in the room left.
#include <gtest/gtest.h>

#include "tests/scenarios/NurseryLaunch.h"

using game::GameState;
using nursery_test::NurseryLaunch;

namespace {

// Each test launches its own nursery, brings it to play and then steps time by hand, so a move can
// be checked before, during and after its glide. State changes are read from the recorded list of
// states with their times, light and camera from the scene, and room times from the logged events.
// TapAndSpring returns once the arrow has acted, with the glide only just begun.
TEST(RoomNavigationTest, AnArrowPausesForExactlyTheOneSecondMoveAndShowsTheNextRoom) {
    NurseryLaunch game;
    game.ToPlaying();
    game::SceneController& house = game.house();
    ASSERT_EQ(house.RoomList.size(), 7u);
    for (int n = 0; n < 7; ++n) EXPECT_EQ(house.GetRoom(n)->RoomView->activeSelf(), n == 0) << "room " << n;

    // Cleared so that entries 0 and 1 below are this move's pause and its resume.
    game.states.clear();
    game.TapAndSpring(nursery_test::kRight);
    ASSERT_EQ(game.states.size(), 1u);
    EXPECT_EQ(game.states[0].first, GameState::Paused);
    // Both rooms must be visible while the camera passes from one to the other; the old one is
    // hidden only on arrival.
    EXPECT_TRUE(house.GetRoom(0)->RoomView->activeSelf());
    EXPECT_TRUE(house.GetRoom(1)->RoomView->activeSelf());
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::Playing; }, 2.0));
    ASSERT_EQ(game.states.size(), 2u);
    // The tolerance is one frame at 60 per second, plus a little for rounding.
    EXPECT_NEAR(game.states[1].second - game.states[0].second, 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_FLOAT_EQ(game.cameraX(), 9.5f);
    EXPECT_FALSE(house.GetRoom(0)->RoomView->activeSelf());
    EXPECT_TRUE(house.GetRoom(1)->RoomView->activeSelf());
    EXPECT_TRUE(game.Find("Room1/RoomView/Cooker").activeInHierarchy());
}

TEST(RoomNavigationTest, TheLightFadesToTheTheatresLevelAndBack) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(2);
    EXPECT_FLOAT_EQ(game.ambient().r, 1.f);
    const float theatre = game.house().GetRoom(3)->RoomLightIntensity;
    // Without a dimmer theatre, the halfway check below would have no range to fall in.
    ASSERT_LT(theatre, 1.f);
    game.TapAndSpring(nursery_test::kRight);
    game.runner.Seconds(0.5);
    EXPECT_GT(game.ambient().r, theatre);
    EXPECT_LT(game.ambient().r, 1.f);
    // 0.5 + 0.6 = 1.1 seconds, just past the one-second move, so the fade must have ended exactly
    // on the room's level.
    game.runner.Seconds(0.6);
    EXPECT_FLOAT_EQ(game.ambient().r, theatre);
    EXPECT_FLOAT_EQ(game.ambient().b, theatre);
    game.runner.Seconds(0.1);
    game.TapAndSpring(nursery_test::kRight);
    game.runner.Seconds(1.1);
    EXPECT_FLOAT_EQ(game.ambient().g, 1.f) << "the bedroom's full light";
}

TEST(RoomNavigationTest, TimeSpentInRoomIsReportedForTheRoomLeftAlsoWhenTheMoveIsRefused) {
    constexpr double kSpring = 0.2;
    NurseryLaunch game;
    game.ToPlaying();
    // Reads the whole event log afresh on each call, so reports add up and the newest is last.
    auto spent = [&] {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& e : game.events())
            if (e.name == "TimeSpentInRoom")
                out.emplace_back(e.params.at("RoomNumber").AsString(), e.params.at("TimeSpent").AsFloat());
        return out;
    };
    ASSERT_TRUE(spent().empty());
    game.runner.Seconds(2.0);
    game.house().ChangeRoom(-1);  // left of room 0, where the arrow is not shown
    ASSERT_EQ(spent().size(), 1u);
    EXPECT_EQ(spent()[0].first, "0");
    EXPECT_EQ(game.house().GetActualRoomNumber(), 0);
    EXPECT_EQ(game.state(), GameState::Playing) << "nothing else happens";
    EXPECT_FLOAT_EQ(game.cameraX(), 0.f);

    // 2.8 seconds of waiting plus 0.2 of spring make the 3.0 expected; had the refused move not
    // restarted the count, it would be at least 5.
    game.runner.Seconds(3.0 - kSpring);  // the arrow acts when it has sprung back
    game.TapAndSpring(nursery_test::kRight);
    ASSERT_EQ(spent().size(), 2u);
    EXPECT_EQ(spent()[1].first, "0");
    EXPECT_NEAR(spent()[1].second, 3.0, 0.05) << "counted from the last report";
    // The wait starts as the glide does, so the 4.0 expected for room 1 includes the second spent
    // moving there.
    game.runner.Seconds(4.0 - kSpring);
    game.TapAndSpring(nursery_test::kRight);
    ASSERT_EQ(spent().size(), 3u);
    EXPECT_EQ(spent()[2].first, "1");
    EXPECT_NEAR(spent()[2].second, 4.0, 0.05);
}

}  // namespace
