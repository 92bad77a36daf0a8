// The road from launch to play on the real scenes, headless, with a simulated finger: the
// title's entrance, Play, the arrows and their lock, Home and the second Play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/app/GameDelegate.h"
#include "game/ui/GameTitleController.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIController.h"
#include "tests/scenarios/NurseryLaunch.h"

using game::GameState;

namespace {

constexpr const char* kHome = "PlayInterface/MenuButton/HomeButton";
using nursery_test::kPlay;
using nursery_test::kRight;

// Adds the title and play interface to the shared launch. The lookups search the loaded scenes on
// each call and are dereferenced unchecked, so they need the main scene to be loaded.
struct Launch : nursery_test::NurseryLaunch {
    game::GameUIManager& ui() { return *engine.scenes().FindFirstObjectOfType<game::GameUIManager>(); }
    game::GameDelegate& delegate() { return *engine.scenes().FindFirstObjectOfType<game::GameDelegate>(); }
    QuobbleKit::SoundKit& kit() { return *manager().soundKit; }
    // The log holds pairs of state and time, and the times are dropped here. Pass the size of the
    // log before an action to get just the states that followed it; a start at or past the end
    // gives an empty list.
    std::vector<GameState> StatesSince(size_t from) const {
        std::vector<GameState> out;
        for (size_t i = from; i < states.size(); ++i) out.push_back(states[i].first);
        return out;
    }
    // An arrow can be active while its image is switched off, so both have to be asked.
    bool Shown(const engine::Ref<engine::GameObject>& arrow) {
        return arrow->activeInHierarchy() && arrow->GetComponent<engine::Image>()->enabled();
    }
    bool Blurred() { return engine::Camera::main(engine.context())->blurred(); }
    bool TouchOn() { return delegate().touchRaycaster->isActiveAndEnabled(); }
    // Counts channels, so a sound started twice counts as 2 while both play. The clip is tested
    // before its name is read, as a channel may have none.
    int Sounding(const std::string& clip) {
        int n = 0;
        for (const auto& ch : kit().sfxChannels)
            if (ch->isPlaying() && ch->clip() && ch->clip()->name() == clip) ++n;
        return n;
    }
};

TEST(TitleToPlayTest, FromLaunchTheTitleMakesItsEntranceAndPlayOpensTheNursery) {
    Launch game;
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::GameTitle; }, 10.0));
    // Two frames let the title appear while its entrance has barely begun; the checks on the cloud
    // and the scale depend on this early moment.
    game.runner.Frames(2);
    game::GameTitleController& title = *game.delegate().GameTitle;
    EXPECT_TRUE(title.gameObject().activeInHierarchy());
    EXPECT_LT(title.CloudImage->color.a, 0.3f) << "the entrance has only begun";
    EXPECT_LT(title.FrimbleTransform->transform().localScale().x, 0.2f);
    EXPECT_TRUE(game.Blurred());
    EXPECT_FALSE(game.TouchOn());
    EXPECT_FALSE(game.ui().MenuButton->activeInHierarchy());
    EXPECT_FALSE(game.Shown(game.ui().LeftArrow));
    EXPECT_FALSE(game.Shown(game.ui().RightArrow));
    EXPECT_NEAR(game.cameraX(), 0.f, 1e-4) << "room 0 in view";
    EXPECT_EQ(game.delegate().EnvironmentController.get(), &game.street());
    // Long enough for the entrance to end, so the colours and the scale must have reached their
    // full value of 1.
    game.runner.Seconds(1.6);
    EXPECT_FLOAT_EQ(title.CloudImage->color.a, 1.f);
    EXPECT_FLOAT_EQ(title.ButtonPlayImage->color.a, 1.f);
    EXPECT_NEAR(title.SnugrowTransform->transform().localScale().x, 1.f, 1e-4);

    // Play is tapped after the curtain has opened and come to rest.
    ASSERT_TRUE(
        game.runner.Until([&] { return !game.Curtain().isClosed() && !game.Curtain().isAnimating; }, 6.0));
    // This test does not use ToPlaying and attaches its own recorder. It is added just before the
    // tap, so the log starts with the change that Play causes.
    game.manager().gameStateChanged.Add(
        QuobbleKit::Callback<>::Lambda([&] { game.states.emplace_back(game.state(), game.time()); }));
    game.Tap(kPlay);
    EXPECT_EQ(game.state(), GameState::Intro);
    EXPECT_FALSE(title.gameObject().activeInHierarchy());
    EXPECT_FALSE(game.TouchOn());
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::Playing; }, 14.0));
    // Comparing the whole list also catches an extra or repeated state between the introduction
    // and play.
    EXPECT_EQ(game.StatesSince(0), (std::vector<GameState>{GameState::Intro, GameState::Playing}));
    // The interface gets one frame to follow the new state.
    game.runner.Frames(1);
    EXPECT_TRUE(game.ui().MenuButton->activeInHierarchy());
    EXPECT_FALSE(game.Shown(game.ui().LeftArrow)) << "room 0";
    EXPECT_TRUE(game.Shown(game.ui().RightArrow));
    EXPECT_TRUE(game.TouchOn());
    EXPECT_FALSE(game.Blurred());
    EXPECT_FALSE(game.delegate().FakePlayGroundView);
}

TEST(TitleToPlayTest, ASecondArrowTapWithinTheMoveIsDropped) {
    Launch game;
    game.ToPlaying();
    game.runner.Seconds(0.5);

    game.TapAndSpring(kRight);
    EXPECT_EQ(game.house().GetActualRoomNumber(), 1);
    EXPECT_EQ(game.Sounding("ChangeRoom"), 1);
    // Only 0.05 s later the camera is still on its way to room 1, so this tap falls within the
    // move.
    game.runner.Seconds(0.05);
    game.TapAndSpring(kRight);
    EXPECT_EQ(game.house().GetActualRoomNumber(), 1);
    // Had the second tap been accepted, a second channel would be playing the clip.
    EXPECT_EQ(game.Sounding("ChangeRoom"), 1) << "one click for one move";
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::Playing; }, 2.0));
    EXPECT_NEAR(game.cameraX(), 9.5f, 1e-3);
    EXPECT_TRUE(game.Shown(game.ui().LeftArrow));

    // Playing has come back by now; the next tap is tried 0.2 s later, when the lock must have
    // passed.
    game.runner.Seconds(0.2);
    game.TapAndSpring(kRight);
    // Read right after the tap, so the room number must change when the move starts, not when the
    // camera arrives.
    EXPECT_EQ(game.house().GetActualRoomNumber(), 2) << "accepted once the lock has passed";
}

TEST(TitleToPlayTest, HomeReturnsToTheTitleAndTheSecondPlayClicksWithoutTheIntroduction) {
    Launch game;
    game.ToPlaying();
    game.runner.Seconds(1.0);

    game.TapAndSpring(kHome);
    EXPECT_EQ(game.state(), GameState::GameTitle);
    EXPECT_EQ(game.Sounding("CloseWindow"), 1);
    // The state changes with the tap itself, while the title and the interface are given a frame
    // to follow.
    game.runner.Frames(1);
    EXPECT_TRUE(game.delegate().GameTitle->gameObject().activeInHierarchy());
    EXPECT_TRUE(game.Blurred());
    EXPECT_FALSE(game.TouchOn());
    EXPECT_FALSE(game.ui().MenuButton->activeInHierarchy());
    EXPECT_FALSE(game.Shown(game.ui().RightArrow));

    game.runner.Seconds(1.5);
    // Remembers how long the log is, so that the launch and Home are left out. With 4 entries so
    // far, the comparison starts at index 4.
    const size_t before = game.states.size();
    game.Tap(kPlay);
    // No time is run after the tap, so play must begin at once. An Intro entry before it would
    // make the lists differ.
    EXPECT_EQ(game.StatesSince(before), (std::vector<GameState>{GameState::Playing})) << "no introduction";
    EXPECT_EQ(game.Sounding("GenericButton"), 1);
    EXPECT_TRUE(game.TouchOn());
    EXPECT_TRUE(game.Shown(game.ui().RightArrow));
}

}  // namespace
