// What escapes a room (through a wall, into the next room, below the floor) comes back within
// a second or two, on the real play scene; what is parked stays where it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/house/RoomBounds.h"
#include "game/house/SafetyNet.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector3;

namespace {

struct Escape {
    const char* name;
    Vector3 offset;  // from the room's centre
};

constexpr const char* kOrange = "Room0/RoomView/Food/Orange";

// Where toddlers' runs found lost things: past a side wall, in the next room, falling for ever.
constexpr Escape kEscapes[] = {
    {"just past the left wall", {-4.95f, 0.5f, 0.f}},
    {"in the next room", {6.f, 0.5f, 0.f}},
    {"below the floor", {0.f, -60.f, 0.f}},
    {"out of the open front", {0.f, 0.5f, -8.f}},
};

float RoomCentre(NurseryLaunch& game, int room) {
    return game.house().GetRoom(room)->transform().position().x;
}

TEST(SafetyNetTest, AThingThatLeftItsRoomPopsBackAtItsPlace) {
    for (const Escape& e : kEscapes) {
        SCOPED_TRACE(e.name);
        NurseryLaunch game;
        game.ToPlaying();
        nursery_test::Fingers f{game};
        game::Interactable& orange = f.Thing(kOrange);
        ASSERT_TRUE(f.Settle(orange));
        const Vector3 place = orange.transform().position();
        engine::ScopedLogCapture log;
        orange.transform().SetPosition(Vector3(RoomCentre(game, 0), 0.f, 0.f) + e.offset);
        orange.Rigidbody->SetVelocity({0.f, -5.f, 0.f});

        ASSERT_TRUE(game.runner.Until([&] { return orange.GetBusy(); }, 1.2)) << "noticed within a second";
        ASSERT_TRUE(f.Settle(orange));
        EXPECT_NEAR(glm::distance(orange.transform().position(), place), 0.f, 0.1f);
        EXPECT_EQ(orange.View->transform().localScale(), Vector3(1.f)) << "popped in to its full size";
        EXPECT_FALSE(orange.Rigidbody->isKinematic());
        EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                                [](const auto& l) { return l.text.find(kOrange) != std::string::npos; }));
    }
}

TEST(SafetyNetTest, AChildInTheNextRoomComesBackToTheMiddleOfItsOwnAndItsListOnly) {
    NurseryLaunch game;
    game.ToPlaying();
    game::Character& child = *game.ChildrenIn(0).front();
    engine::ScopedLogCapture log;
    child.transform().SetPosition({RoomCentre(game, 1) + 1.f, 0.5f, 0.f});
    // The room next door has it in its list too, as a half-done move would leave it.
    game.house().GetRoom(1)->RoomCharacters.emplace_back(&child);

    ASSERT_TRUE(game.runner.Until([&] { return child.interactable()->GetBusy(); }, 1.2));
    ASSERT_TRUE(game.runner.Until([&] { return !child.interactable()->GetBusy(); }, 2.0));
    game.runner.Seconds(1.0);
    const game::RoomBounds room = game::RoomBounds::Of(*game.house().GetRoom(0));
    EXPECT_TRUE(room.Holds(child.transform().position()));
    EXPECT_NEAR(child.transform().position().x, RoomCentre(game, 0), 0.5f);
    EXPECT_EQ(game.RoomOf(child), 0);
    const auto next = game.ChildrenIn(1);
    EXPECT_EQ(std::count(next.begin(), next.end(), &child), 0);
    const auto own = game.ChildrenIn(0);
    EXPECT_EQ(std::count(own.begin(), own.end(), &child), 1);
}

TEST(SafetyNetTest, AHeldThingOutsideTheRoomIsLeftToItsFinger) {
    NurseryLaunch game;
    game.ToPlaying();
    nursery_test::Fingers f{game};
    game::Interactable& orange = f.Thing(kOrange);
    ASSERT_TRUE(f.Settle(orange));
    const engine::Vector2 at = f.ScreenOf(orange);
    f.Drag(0, at, at + engine::Vector2(0.f, 60.f), 10);
    ASSERT_TRUE(orange.DragAndDrop->IsDragging);
    orange.transform().SetPosition({RoomCentre(game, 0) - 4.6f, 1.f, 0.f});
    for (int i = 0; i < 90; ++i) f.Move(0, at + engine::Vector2(static_cast<float>(i % 2), 60.f));
    EXPECT_FALSE(orange.GetBusy());
    EXPECT_EQ(game.house().GetComponent<game::SafetyNet>()->returnedCount, 0);
    f.Up(0, at + engine::Vector2(0.f, 60.f));
}

}  // namespace
