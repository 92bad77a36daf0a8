// The dock on the real play scene: the drawer opened in the front yard, a child pulled out by its
// button and carried on by the same finger, and put back on the open drawer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/CaptureCharacter.h"
#include "game/characters/CharacterSelectionDetector.h"
#include "tests/Fingers.h"

namespace nursery_test {
namespace {

using game::CharacterName;

// Opens the drawer, pulls children out by their buttons and compares three views of the same fact:
// the dock's active buttons, each child's room number and the rooms' lists. A pull starts on a
// button and has to pass 100 pixels upwards, after which the same finger drags the child. The
// helpers turn buttons and children into names, so that lists can be compared whole, order
// included. Button positions are read only after the drawer has been opened and has settled.
std::vector<std::string> ActiveNames(game::CharacterSelectionDock& dock) {
    std::vector<std::string> out;
    for (const auto& b : dock.activeButtons()) out.push_back(b->gameObject().name);
    return out;
}

// Works out the expected row from the children themselves, in the order of the dock's full button
// list, so that it can be compared with ActiveNames item by item. A child that is switched off
// counts as outside, whatever room number it still carries.
std::vector<std::string> ButtonsOfChildrenOutside(Fingers& f, int room) {
    std::vector<std::string> out;
    for (const auto& b : f.dock().characterSelectionButtons) {
        game::Character& c = f.child(b->showingCharacter);
        if (!(c.gameObject().activeInHierarchy() && c.ActualRoomNumber == room))
            out.push_back(b->gameObject().name);
    }
    return out;
}

// The different children a room lists.
size_t ChildrenIn(NurseryLaunch& game, int room) {
    std::vector<std::string> names = game.house().GetRoom(room)->CharacterNames();
    // Sorting must come first, as unique drops only neighbouring repeats: Coco, Mia, Coco becomes
    // Coco, Coco, Mia and counts as 2. The list is a local copy, so the room's order is untouched.
    std::sort(names.begin(), names.end());
    return static_cast<size_t>(std::unique(names.begin(), names.end()) - names.begin());
}

// Walks to the first room holding exactly two children; its number, or -1.
int ToRoomWithTwo(NurseryLaunch& game) {
    for (int room = 0; room < 7; ++room)
        if (ChildrenIn(game, room) == 2u) {
            game.WalkTo(room);
            return room;
        }
    // Callers must check for this before using the number as a room.
    return -1;
}

TEST(DockTest, TheDrawerOpenedInARoomWithTwoChildrenShowsTheOtherThreeLaidOut) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    const int room = ToRoomWithTwo(game);
    ASSERT_GE(room, 0);
    EXPECT_FALSE(f.slider().dockOpened);
    f.TapHandle();
    EXPECT_TRUE(f.slider().dockOpened);
    EXPECT_EQ(ActiveNames(f.dock()), ButtonsOfChildrenOutside(f, room));
    ASSERT_EQ(f.dock().activeButtons().size(), 3u);
    // Three buttons are centred on the middle one, 0.7 apart.
    const float xs[] = {-0.7f, 0.f, 0.7f};
    for (size_t i = 0; i < 3; ++i) {
        const auto& b = *f.dock().activeButtons()[i];
        EXPECT_NEAR(b.transform().localPosition().x, xs[i], 1e-3f);
        EXPECT_NEAR(b.view->transform().localPosition().y, b.posY, 1e-3f);
    }
    f.TapHandle();
    EXPECT_FALSE(f.slider().dockOpened);
}

TEST(DockTest, AChildPulledUpOutOfTheDockIsCarriedOnByTheSameFingerAndGoesHomeOnTheOpenDrawer) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    const int room = ToRoomWithTwo(game);
    ASSERT_GE(room, 0);
    f.TapHandle();
    ASSERT_FALSE(f.dock().activeButtons().empty());
    // Taken before the pull, because the front of the active row is a different button once this
    // one has left.
    const CharacterName name = f.dock().activeButtons().front()->showingCharacter;
    game::Character& c = f.child(name);
    const std::string button = f.dock().ButtonOf(name)->gameObject().name;

    // Exactly 100 pixels up pulls nothing; the next step does.
    const engine::Vector2 at = f.ButtonScreen(name);
    f.Down(0, at);
    for (int i = 1; i <= 5; ++i) f.Move(0, at + engine::Vector2(0.f, 20.f * static_cast<float>(i)));
    EXPECT_NE(c.ActualRoomNumber, room);
    f.Move(0, at + engine::Vector2(0.f, 120.f));
    ASSERT_TRUE(c.gameObject().activeSelf());
    EXPECT_EQ(c.ActualRoomNumber, room);
    // Up from the two that ToRoomWithTwo looked for.
    EXPECT_EQ(ChildrenIn(game, room), 3u);
    EXPECT_TRUE(f.held(c).DragAndDrop->IsDragging);
    const std::vector<std::string> left = ActiveNames(f.dock());
    EXPECT_EQ(std::count(left.begin(), left.end(), button), 0);

    const float x0 = c.transform().position().x;
    engine::Vector2 finger = at;
    // 15 steps of 12 pixels bring the finger 180 to the right, all at 220 above the button.
    for (int i = 1; i <= 15; ++i)
        f.Move(0, finger = at + engine::Vector2(12.f * static_cast<float>(i), 220.f));
    EXPECT_GT(c.transform().position().x, x0 + 0.3f) << "the same finger drags the child";

    // Carried down onto the open drawer and let go with the finger over it: home again.
    f.Move(0, f.ScreenOf(f.DockPart(kTray).transform().position()));
    f.Wiggle(0);
    game.runner.Frames(10);
    const auto* drag = f.held(c).DragAndDrop.get();
    // Must hold before receiver(0) is read on the next line.
    ASSERT_GT(drag->receiverCount(), 0);
    EXPECT_EQ(drag->receiver(0), f.DockPart(kDropZone).GetComponent<game::CharacterSelectionDetector>());
    f.Up(0);
    // Going home switches the child's object off, and the room's count falls back to two.
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_EQ(ChildrenIn(game, room), 2u);
    ASSERT_FALSE(f.dock().activeButtons().empty());
    EXPECT_EQ(ActiveNames(f.dock()).back(), button) << "its button is back, at the right end";
}

// Starts in a room without children, so all five buttons show and any child in the room afterwards
// came out of the dock.
TEST(DockTest, AChildFromAnotherRoomLeavesItWhenPulledOut) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(3);
    Fingers f{game};
    f.TapHandle();
    ASSERT_EQ(f.dock().activeButtons().size(), 5u) << "nobody in the theatre";
    game::Character& coco = f.child(CharacterName::COCO);
    // Read before the pull, which overwrites the number; the old room's list is searched through
    // it below.
    const int before = coco.ActualRoomNumber;
    f.PullUp(0, CharacterName::COCO, 160.f);
    f.Up(0);
    EXPECT_EQ(coco.ActualRoomNumber, 3);
    const auto& old = game.house().GetRoom(before)->RoomCharacters;
    // Compares addresses, so it finds this very child even if it were listed more than once.
    for (const auto& r : old) EXPECT_NE(r.get(), &coco);
    EXPECT_EQ(ChildrenIn(game, 3), 1u);
    EXPECT_EQ(f.dock().activeButtons().size(), 4u);
}

TEST(DockTest, AChildSeatedInAnotherRoomLeavesTheSeatWhenPulledOutOfTheDock) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    ASSERT_EQ(game.house().GetActualRoomNumber(), 0);
    ASSERT_FALSE(game.house().GetActualRoom()->RoomCharacters.empty());
    // Refers to the child itself and not to its place in the list, so it stays good when the
    // room's list changes.
    game::Character& c = *game.house().GetActualRoom()->RoomCharacters.front();
    const engine::Vector2 at = f.ScreenOf(f.held(c));
    f.Drag(0, at, at + engine::Vector2(0.f, 40.f), 4);
    ASSERT_TRUE(
        f.CarryOver<game::CaptureCharacter>(0, f.held(c), game.Find("Room0/RoomView/Bench/BenchSeat")));
    f.Up(0);
    game.runner.Seconds(1.0);
    ASSERT_TRUE(c.IsCaptured) << "seated on the bench";

    game.WalkTo(1);
    f.TapHandle();
    f.PullUp(1, c.CharacterName, 160.f);
    // Being seated is recorded in several places, and the pull has to clear them all: the flag,
    // the captor and the old room's list.
    EXPECT_FALSE(c.IsCaptured);
    EXPECT_EQ(c.characterCaptor(), nullptr);
    EXPECT_EQ(c.ActualRoomNumber, 1);
    EXPECT_TRUE(f.held(c).DragAndDrop->IsDragging);
    for (const auto& r : game.house().GetRoom(0)->RoomCharacters) EXPECT_NE(r.get(), &c);
    f.Up(1);
}

TEST(DockTest, TwoFingersOnTwoButtonsPullTwoChildren) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(3);
    Fingers f{game};
    f.TapHandle();
    ASSERT_EQ(f.dock().activeButtons().size(), 5u) << "nobody in the theatre";
    game::Character& coco = f.child(CharacterName::COCO);
    game::Character& mia = f.child(CharacterName::MIA);
    // Both positions are read before either press, since the row changes once a button leaves it.
    const engine::Vector2 a = f.ButtonScreen(CharacterName::COCO), b = f.ButtonScreen(CharacterName::MIA);
    f.Down(0, a);
    f.Down(1, b);
    // The fingers take turns in steps of 10 pixels, so both pass 100 in the eleventh round. One
    // child's pull therefore happens while the other button is still held.
    for (int i = 1; i <= 16; ++i) {
        f.Move(0, a + engine::Vector2(0.f, 10.f * static_cast<float>(i)));
        f.Move(1, b + engine::Vector2(0.f, 10.f * static_cast<float>(i)));
    }
    EXPECT_EQ(coco.ActualRoomNumber, 3);
    EXPECT_EQ(mia.ActualRoomNumber, 3);
    EXPECT_TRUE(f.held(coco).DragAndDrop->IsDragging);
    EXPECT_TRUE(f.held(mia).DragAndDrop->IsDragging);
    EXPECT_EQ(ChildrenIn(game, 3), 2u);
    f.Up(0);
    f.Up(1);
    EXPECT_FALSE(f.held(coco).DragAndDrop->IsDragging);
    EXPECT_FALSE(f.held(mia).DragAndDrop->IsDragging);
}

TEST(DockTest, AButtonPressedBeforeARoomChangePullsNobodyOutDuringIt) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(3);
    Fingers f{game};
    f.TapHandle();
    game::Character& coco = f.child(CharacterName::COCO);
    const int before = coco.ActualRoomNumber;
    const engine::Vector2 at = f.ButtonScreen(CharacterName::COCO);
    f.Down(0, at);
    // The tap on the arrow pauses the game while finger 0 is still down on the button.
    game.TapAndSpring(kRight);
    ASSERT_EQ(game.state(), game::GameState::Paused);
    // 160 pixels is the distance that pulls a child out in the tests above, so only the pause can
    // be what holds her back.
    f.Move(0, at + engine::Vector2(0.f, 160.f));
    EXPECT_EQ(coco.ActualRoomNumber, before) << "still where she was";
    EXPECT_FALSE(f.held(coco).DragAndDrop->IsDragging);
    f.Up(0);
}

}  // namespace
}  // namespace nursery_test
