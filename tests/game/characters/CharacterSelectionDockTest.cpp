/*
 * Checks which children have a button in the dock, where the buttons stand, and how a child passes
 * between dock and room. A world is set up from one room number per child, with room 0 on show,
 * and a child who is not in that room gets a button when the drawer opens. Pulling a button up
 * brings its child into the shown room and takes the button out of the row; dropping a child on
 * the open drawer does the reverse. The tests use finger gestures where distances matter and
 * direct calls elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/CharacterSelectionButtonTouch.h"
#include "game/characters/CharacterSelectionDock.h"
#include "tests/game/characters/DockWorld.h"

namespace {

using dock_test::DockWorld;
using dock_test::kPosY;
using engine::Vector2;
using engine::Vector3;
using game::CharacterName;

constexpr float kEps = 1e-3f;
constexpr int X = -1;  // in the dock

// One arrangement of the five children and the row it must produce. placement is indexed by the
// value of CharacterName, so its order must match the enum; buttons and xs run in parallel, xs[i]
// being the place of buttons[i].
struct LayoutCase {
    const char* name;
    std::array<int, 5> placement;  // COCO, NEIL, MIA, GUS, MATT
    std::vector<std::string> buttons;
    std::vector<float> xs;
};

class DockLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DockLayoutTest, OpeningShowsTheButtonsOfChildrenElsewhereCentredInCreationOrder) {
    const LayoutCase& c = GetParam();
    DockWorld w(c.placement);
    w.Open();
    EXPECT_EQ(w.activeNames(), c.buttons);
    for (size_t i = 0; i < c.buttons.size(); ++i) {
        const auto& b = *w.dock->activeButtons()[i];
        // Two transforms share the work: the button itself holds the place in the row, while its
        // view moves up and down inside it.
        EXPECT_NEAR(b.transform().localPosition().x, c.xs[i], kEps) << c.buttons[i];
        EXPECT_NEAR(b.view->transform().localPosition().y, kPosY, kEps) << c.buttons[i];
        EXPECT_EQ(b.positionInDock, static_cast<int>(i));
        EXPECT_TRUE(b.gameObject().activeSelf());
    }
    // Buttons of children in this room stay hidden below.
    for (CharacterName n : {CharacterName::COCO, CharacterName::NEIL, CharacterName::MIA, CharacterName::GUS,
                            CharacterName::MATT})
        if (c.placement[static_cast<size_t>(n)] == 0) {
            // -1.3 is the lowered height of a view, the same one the buttons return to when the
            // drawer closes.
            EXPECT_NEAR(w.button(n)->view->transform().localPosition().y, -1.3f, kEps);
        }
}

// Slots are 0.7 apart and centred on 0, so button i of n stands at (i - (n - 1) / 2) * 0.7: three
// buttons give -0.7, 0 and 0.7. Creation order differs from enum order, with CocoButton fourth, as
// NoneHere shows.
INSTANTIATE_TEST_SUITE_P(
    Dock, DockLayoutTest,
    ::testing::Values(
        LayoutCase{"AllHere", {0, 0, 0, 0, 0}, {}, {}},
        LayoutCase{"NoneHere",
                   {X, 2, 5, X, 6},
                   {"NeilButton", "MiaButton", "GusButton", "CocoButton", "MattButton"},
                   {-1.4f, -0.7f, 0.f, 0.7f, 1.4f}},
        LayoutCase{"TwoHere", {0, 0, 1, 1, 2}, {"MiaButton", "GusButton", "MattButton"}, {-0.7f, 0.f, 0.7f}},
        LayoutCase{"FourHere", {0, 0, 0, X, 0}, {"GusButton"}, {0.f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(CharacterSelectionDockTest, ButtonsRiseMiddleFirstAndGoDownWhenTheDrawerCloses) {
    DockWorld w;
    // The drawer is opened directly because the world's Open() returns with the buttons already
    // up, which would hide their staggered start.
    w.slider->OpenDock();
    w.t.StepSeconds(0.2);
    // The middle button starts at once; the outer ones wait 0.15 s per unit of X.
    EXPECT_GT(w.button(CharacterName::GUS)->view->transform().localPosition().y, -1.3f + 0.1f);
    // Neil's button is the outermost at x = -1.4 and waits 1.4 * 0.15 = 0.21 s, so at 0.2 s it has
    // not moved yet.
    EXPECT_NEAR(w.button(CharacterName::NEIL)->view->transform().localPosition().y, -1.3f, kEps);
    w.t.StepSeconds(1.0);
    EXPECT_NEAR(w.button(CharacterName::NEIL)->view->transform().localPosition().y, kPosY, kEps);
    w.slider->CloseDock(true);
    w.t.StepSeconds(0.6);
    for (const auto& b : w.dock->activeButtons())
        EXPECT_NEAR(b->view->transform().localPosition().y, -1.3f, kEps);
}

// One gesture: first sideways, then straight up from there. The two distances are in different
// units because the sideways limit follows the world and the upward one the screen.
struct PullCase {
    const char* name;
    float sideways;  // world units at the dock's depth, before going up
    float up;        // screen pixels above the press
    bool pulled;
};

class DockPullTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(DockPullTest, OnlyAFingerMoreThan100PixelsUpWithoutGoingSidewaysFirstPullsTheChildOut) {
    const PullCase& c = GetParam();
    // Mia is in the dock, Gus and Matt are in other rooms, and Coco and Neil are here, so the row
    // starts as Mia, Gus, Matt.
    DockWorld w({0, 0, X, 1, 2});
    w.Open();
    game::Character& mia = w.child(CharacterName::MIA);
    const Vector3 at = w.button(CharacterName::MIA)->view->transform().position();
    const Vector2 press = w.ScreenOf(at);
    const Vector2 side = w.ScreenOf(at + Vector3(c.sideways, 0.f, 0.f));
    w.Down(0, press);
    // Small sideways steps: the gesture begins on the first one and measures from there.
    for (int i = 1; i <= 10; ++i) w.Move(0, press + (side - press) * (static_cast<float>(i) / 10.f));
    for (int i = 1; i <= 4; ++i) w.Move(0, side + Vector2(0.f, c.up * static_cast<float>(i) / 4.f));
    // Checked before the finger lifts: the pull happens during the drag, and child, room list and
    // button have to change together.
    EXPECT_EQ(mia.gameObject().activeSelf(), c.pulled);
    EXPECT_EQ(w.InRoom(0, mia), c.pulled);
    EXPECT_EQ(w.button(CharacterName::MIA)->gameObject().activeSelf(), !c.pulled);
    if (c.pulled) {
        EXPECT_EQ(w.activeNames(), (std::vector<std::string>{"GusButton", "MattButton"}));
        EXPECT_EQ(mia.ActualRoomNumber, 0);
        EXPECT_EQ(mia.transform().parent(), &w.rooms[0]->transform());
        // The same finger now drags her.
        auto* drag = mia.GetComponent<game::Interactable>()->DragAndDrop.get();
        ASSERT_NE(drag, nullptr);
        EXPECT_TRUE(drag->IsDragging);
        const Vector3 before = mia.transform().position();
        // The pointer id is still 0 and there was no new press, so she can follow only if the dock
        // handed the running gesture over to her own drag.
        for (int i = 1; i <= 20; ++i)
            w.Move(0, side + Vector2(150.f + 8.f * static_cast<float>(i), c.up + 60.f));
        EXPECT_GT(mia.transform().position().x, before.x + 0.3f);
        w.t.StepSeconds(0.3);
        // With Mia's button gone the remaining two close up around the centre: (0 - 0.5) * 0.7 =
        // -0.35 and (1 - 0.5) * 0.7 = 0.35.
        EXPECT_NEAR(w.button(CharacterName::GUS)->transform().localPosition().x, -0.35f, kEps);
        EXPECT_NEAR(w.button(CharacterName::MATT)->transform().localPosition().x, 0.35f, kEps);
    }
    w.Up(0, side + Vector2(0.f, c.up));
    if (!c.pulled) {
        w.t.StepSeconds(0.4);
        EXPECT_NEAR(w.button(CharacterName::MIA)->view->transform().localPosition().y, kPosY, kEps)
            << "sprung back";
        EXPECT_FALSE(mia.gameObject().activeSelf());
    }
}

// The height must exceed 100 pixels, so exactly 100 fails and 101 passes. Sideways, the first
// tenth only begins the gesture: 1.4 leaves 1.26, which blocks the pull, while 0.9 leaves 0.81,
// which does not. The limit lies between those two.
INSTANTIATE_TEST_SUITE_P(Dock, DockPullTest,
                         ::testing::Values(PullCase{"Up101", 0.f, 101.f, true},
                                           PullCase{"UpExactly100", 0.f, 100.f, false},
                                           PullCase{"SidewaysThenUp", 1.4f, 200.f, false},
                                           PullCase{"ALittleSidewaysThenUp", 0.9f, 200.f, true}),
                         [](const ::testing::TestParamInfo<PullCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CharacterSelectionDockTest, AButtonDraggedBelowItsRestMovesAtATenthOfTheFinger) {
    DockWorld w;
    w.Open();
    auto& view = w.button(CharacterName::GUS)->view->transform();
    const Vector3 at = view.position();
    w.Down(0, w.ScreenOf(at));
    w.Move(0, w.ScreenOf(at + Vector3(0.f, -0.1f, 0.f)));  // past the drag threshold: the gesture begins
    w.Move(0, w.ScreenOf(at + Vector3(0.f, -0.3f, 0.f)));  // from rest the first step is whole
    EXPECT_NEAR(view.localPosition().y, kPosY - 0.2f, 0.01f);
    // The view is now below its rest, so 0.5 further down counts as 0.05 and takes it from -0.2 to
    // -0.25. The 0.2 upward that follows counts in full and brings it to -0.05.
    w.Move(0, w.ScreenOf(at + Vector3(0.f, -0.8f, 0.f)));
    EXPECT_NEAR(view.localPosition().y, kPosY - 0.25f, 0.01f);
    w.Move(0, w.ScreenOf(at + Vector3(0.f, -0.6f, 0.f)));  // back up at full speed
    EXPECT_NEAR(view.localPosition().y, kPosY - 0.05f, 0.01f);
    w.Up(0, w.ScreenOf(at + Vector3(0.f, -0.6f, 0.f)));
}

TEST(CharacterSelectionDockTest, AChildPulledOutOfAnotherRoomLeavesIt) {
    DockWorld w({0, 0, 2, 1, 1});
    w.Open();
    game::Character& mia = w.child(CharacterName::MIA);
    const Vector2 press = w.ButtonScreen(CharacterName::MIA);
    // 160 pixels are well over the 100 needed, so she is out before the finger lifts and the
    // checks below see her while she is still held.
    w.DragTo(0, press, press + Vector2(0.f, 160.f), 6);
    EXPECT_FALSE(w.InRoom(2, mia));
    EXPECT_TRUE(w.InRoom(0, mia));
    EXPECT_EQ(mia.ActualRoomNumber, 0);
    // A child being carried is kept at 0.4 or higher, however low on the screen the finger pulled
    // her out.
    const float y = mia.transform().position().y;
    EXPECT_GE(y, 0.4f - kEps);
    w.Up(0, press + Vector2(0.f, 160.f));
}

TEST(CharacterSelectionDockTest, AChildDroppedOnTheOpenDrawerGoesHomeAndItsButtonReturnsAtTheEnd) {
    DockWorld w({0, 0, 0, 1, 2});
    auto* zone = w.detector->GetComponent<game::CharacterSelectionDetector>();
    game::Interactable& neil = *w.child(CharacterName::NEIL).GetComponent<game::Interactable>();
    // The return value tells whether the drawer took the thing. A refusal must leave the child in
    // the room's list, as checked next.
    EXPECT_FALSE(zone->OnDragEndedOverThis(neil)) << "drawer closed";
    EXPECT_TRUE(w.InRoom(0, w.child(CharacterName::NEIL)));

    w.Open();
    game::Interactable& toy = w.Toy("Ball", {0.f, 0.5f, -1.f});
    EXPECT_FALSE(zone->OnDragEndedOverThis(toy)) << "not a child";
    EXPECT_EQ(w.activeNames(), (std::vector<std::string>{"GusButton", "MattButton"}));
    w.Quiet();

    EXPECT_TRUE(zone->OnDragEndedOverThis(neil));
    EXPECT_FALSE(neil.gameObject().activeSelf());
    EXPECT_FALSE(w.InRoom(0, w.child(CharacterName::NEIL)));
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"CloseWindow"}));
    EXPECT_EQ(w.activeNames(), (std::vector<std::string>{"GusButton", "MattButton", "NeilButton"}));
    auto* button = w.button(CharacterName::NEIL);
    EXPECT_TRUE(button->gameObject().activeSelf());
    // The returning button starts at 0.7 of its size and grows to 1 within half a second, while it
    // takes the last of three slots at x = 0.7.
    EXPECT_NEAR(button->transform().localScale().x, 0.7f, kEps);
    w.t.StepSeconds(0.5);
    EXPECT_NEAR(button->transform().localScale().x, 1.f, kEps);
    EXPECT_NEAR(button->transform().localPosition().x, 0.7f, kEps);
    EXPECT_NEAR(button->view->transform().localPosition().y, kPosY, kEps);

    // Closing and opening again lists them in creation order.
    w.slider->CloseDock(false);
    w.t.StepSeconds(0.6);
    w.Open();
    EXPECT_EQ(w.activeNames(), (std::vector<std::string>{"NeilButton", "GusButton", "MattButton"}));
}

// A second finger may move the view on while the first carries a child to the drawer.
TEST(CharacterSelectionDockTest, AChildPutAwayWhileAnotherRoomIsShownLeavesItsOwnRoomsList) {
    // Mia belongs to room 2 while room 0 is on show, so removing her from the shown room's list
    // would leave her behind in her own; hence the loop over all seven rooms.
    DockWorld w({0, 0, 2, 1, 1});
    w.Open();
    game::Character& mia = w.child(CharacterName::MIA);
    ASSERT_TRUE(w.InRoom(2, mia));
    ASSERT_EQ(w.scene->actualRoom, 0);
    w.Quiet();
    auto* zone = w.detector->GetComponent<game::CharacterSelectionDetector>();
    EXPECT_TRUE(zone->OnDragEndedOverThis(*mia.GetComponent<game::Interactable>()));
    for (int room = 0; room < 7; ++room) EXPECT_FALSE(w.InRoom(room, mia)) << "room " << room;
}

TEST(CharacterSelectionDockTest, TheNamedForwarderFeedsTheDockAGestureForItsChild) {
    DockWorld w;
    w.Open();
    auto& forwarder = w.t.Create("MiaTouch").AddComponent<game::CharacterSelectionButtonTouch>();
    forwarder.characterSelectionDock = w.dock;
    forwarder.characterName = CharacterName::MIA;
    engine::PointerEventData e;
    // The event is filled in by hand: the screen position of the press is the base for the height,
    // and worldPosition is where the finger met the button.
    e.pressPosition = e.position = w.ButtonScreen(CharacterName::MIA);
    e.pointerPressRaycast.worldPosition = w.button(CharacterName::MIA)->view->transform().position();
    forwarder.OnBeginDrag(e);
    // 60 pixels are too few and the next 60 make 120, so the child appears on the second step and
    // not before.
    e.position.y += 60.f;
    forwarder.OnDrag(e);
    EXPECT_FALSE(w.child(CharacterName::MIA).gameObject().activeSelf());
    e.position.y += 60.f;
    forwarder.OnDrag(e);
    EXPECT_TRUE(w.child(CharacterName::MIA).gameObject().activeSelf());
    EXPECT_TRUE(w.InRoom(0, w.child(CharacterName::MIA)));
    forwarder.OnEndDrag(e);
}

TEST(CharacterSelectionDockTest, GestureStepsWithoutABeginAreIgnored) {
    DockWorld w;
    w.Open();
    engine::PointerEventData e;
    e.position = {10.f, 500.f};
    // No begin came first, so the dock has no gesture to continue: neither the step nor the end
    // may bring Coco out or change the five buttons.
    w.dock->OnDragOnButton(e, CharacterName::COCO);
    w.dock->OnDragEndOnButton(e, CharacterName::COCO);
    EXPECT_FALSE(w.child(CharacterName::COCO).gameObject().activeSelf());
    EXPECT_EQ(w.activeNames().size(), 5u);
}

}  // namespace
