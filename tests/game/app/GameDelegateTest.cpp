// The play scene's answer to the game state: touches reach the nursery only while playing,
// the title shows on the title state, and the nursery is handed over once per launch.
#include <gtest/gtest.h>

#include "engine/input/EventHandlers.h"
#include "engine/input/TouchCollider.h"
#include "tests/game/ui/PlayInterfaceWorld.h"

namespace {

using game::GameState;
using play_test::PlayInterfaceWorld;

// A toy in the middle of room 0's view that counts the taps it gets.
struct Toy : engine::Component, engine::IPointerClickHandler {
    int taps = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++taps; }
};

struct DelegateWorld : PlayInterfaceWorld {
    Toy* toy = nullptr;
    DelegateWorld() {
        engine::GameObject& g = t.Create("Toy");
        // Half the camera's height of 4.4 and centred on x 0, a spot that falls on the middle of
        // the view used by the tap below.
        g.transform().SetPosition({0.f, 2.2f, 0.f});
        g.AddComponent<engine::TouchCollider>().size = {2.f, 2.f};
        toy = &g.AddComponent<Toy>();
    }
    // Taps the screen centre with pointer 2, one frame for the press and one for the release, and
    // returns how many taps arrived. Counting the difference lets a test call it repeatedly.
    int TapTheToy() {
        const int before = toy->taps;
        const engine::Vector2 centre{640.f, 360.f};
        auto* input = t.context().Get<engine::EventSystem>();
        input->InjectPointer(2, engine::PointerPhase::Down, centre);
        t.StepFrames(1);
        input->InjectPointer(2, engine::PointerPhase::Up, centre);
        t.StepFrames(1);
        return toy->taps - before;
    }
};

TEST(GameDelegateTest, StartPlacesTheCameraOnRoomZeroAndRegistersItsBlurOnce) {
    DelegateWorld w;
    EXPECT_EQ(w.camera->transform().localPosition(), (engine::Vector3{0.f, 4.4f, 0.f}));
    // Adding up the matches catches both mistakes: 0 would mean that the blur was never
    // registered, 2 that it was registered twice.
    int registered = 0;
    for (const auto& blur : w.ui->camerasBlur) registered += blur == w.delegate->mainCamera ? 1 : 0;
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(&w.delegate->mainCamera->gameObject(), w.camera) << "the camera tagged MainCamera";
    EXPECT_TRUE(w.delegate->mainCamera->enabled()) << "the title blurs the nursery";
}

TEST(GameDelegateTest, TouchesReachTheNurseryExactlyWhilePlaying) {
    DelegateWorld w;
    struct Case {
        GameState state;
        bool touch;
    };
    EXPECT_EQ(w.TapTheToy(), 0) << "on the title";
    // Playing comes up twice, so touches have to return after a pause and not merely work the
    // first time. The switch is checked together with a real tap, which shows that the flag has an
    // effect.
    for (const Case c : {Case{GameState::Playing, true}, Case{GameState::Paused, false},
                         Case{GameState::Playing, true}, Case{GameState::GameTitle, false}}) {
        w.manager->SetGameState(c.state);
        EXPECT_EQ(w.TouchOn(), c.touch) << game::ToString(c.state);
        EXPECT_EQ(w.TapTheToy(), c.touch ? 1 : 0) << game::ToString(c.state);
    }
}

TEST(GameDelegateTest, TheRoomMoveSwitchesTouchesOffUntilItEnds) {
    DelegateWorld w;
    w.t.StepSeconds(1.5);
    w.Tap("PlayInterface/GameTitleGroup/PlayButton");
    // The wait lets the introduction after the play button finish; the room move below needs the
    // game to be in the playing state.
    w.t.StepSeconds(0.6);
    ASSERT_EQ(w.state(), GameState::Playing);
    // The move pauses the game at once. Touches are still off after 0.9 s and back on after 0.9 +
    // 0.15 = 1.05 s, so the move has to end between those two times.
    w.gameUi->OnTapChangeRoomButton(+1);
    EXPECT_EQ(w.state(), GameState::Paused);
    EXPECT_FALSE(w.TouchOn());
    w.t.StepSeconds(0.9);
    EXPECT_FALSE(w.TouchOn());
    w.t.StepSeconds(0.15);
    EXPECT_EQ(w.state(), GameState::Playing);
    EXPECT_TRUE(w.TouchOn());
}

TEST(GameDelegateTest, TheNurseryIsHandedOverOncePerLaunch) {
    DelegateWorld w;
    EXPECT_FALSE(w.TouchOn());
    EXPECT_TRUE(w.title->gameObject().activeSelf());
    w.t.StepSeconds(1.5);
    w.Tap("PlayInterface/GameTitleGroup/PlayButton");
    EXPECT_FALSE(w.title->gameObject().activeSelf()) << "hidden for the introduction";
    EXPECT_FALSE(w.TouchOn());
    ASSERT_TRUE(w.delegate->FakePlayGroundView);
    EXPECT_FALSE(w.delegate->FakePlayGroundView->activeSelf()) << "the real children come now";
    w.t.StepSeconds(0.6);
    EXPECT_FALSE(w.delegate->FakePlayGroundView);
    EXPECT_EQ(w.t.scene().Find("FakePlayGroundView"), nullptr);
    // Remembered from the first start, so that the second one can be shown to leave the timestamp
    // alone.
    const double counted = w.scene->lastPlayingTimestamp;

    // Going back to the title and playing again skips the introduction: the state is Playing and
    // touches are on right after the tap, where the first time both had to wait.
    w.manager->SetGameState(GameState::GameTitle);
    w.t.StepSeconds(2.0);
    w.Tap("PlayInterface/GameTitleGroup/PlayButton");
    EXPECT_EQ(w.state(), GameState::Playing);
    EXPECT_FALSE(w.title->gameObject().activeSelf());
    EXPECT_TRUE(w.TouchOn());
    w.t.StepSeconds(0.6);
    EXPECT_EQ(w.scene->lastPlayingTimestamp, counted) << "the count is started only once";
}

TEST(GameDelegateTest, PlayGameOnlyClicks) {
    DelegateWorld w;
    // Earlier sounds are left to finish, so that the click counted below is the one PlayGame
    // makes.
    w.LetSoundsEnd();
    w.delegate->PlayGame();
    EXPECT_EQ(w.Clicks("GenericButton"), 1);
    EXPECT_EQ(w.state(), GameState::GameTitle);
}

}  // namespace
