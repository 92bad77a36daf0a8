/*
 * Feeds finger and key events to the event system of a test engine and compares the handler calls,
 * written to a journal as "object.event", with the expected order. An injected event is handled in
 * the next frame: the helpers for one finger inject and step at once, while tests that need
 * several events in one frame inject them directly. Reading the journal with Take also empties it,
 * so each comparison covers what happened since the last one. The handlers' copies of the event
 * data show positions, deltas and targets.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace engine;
using namespace inputtest;

namespace {

class EventSystemTest : public ::testing::Test, public InputFixture {
protected:
    // (400, 300) in pixels. The camera looks along +z from the origin, so an area at (0, 0, 5)
    // lies right under it.
    const Vector2 centre{kWidth / 2.f, kHeight / 2.f};
};

TEST_F(EventSystemTest, TapSendsDownUpClickWithThePressData) {
    GameObject& toy = Area("Toy", {0, 0, 5});
    AllHandlers& h = Listen(toy);
    // Slightly off centre, so that the world position below has an x other than zero to show.
    Down(centre + Vector2(3, 2));
    EXPECT_EQ(Take(), (Journal{"Toy.Down"}));
    EXPECT_EQ(h.last.pointerId, 0);
    EXPECT_EQ(h.last.pointerPress.get(), &toy);
    // The drag target is settled on the press, before the finger has moved.
    EXPECT_EQ(h.last.pointerDrag.get(), &toy);
    EXPECT_NEAR(h.last.pressWorldPosition().z, 5.f, 1e-4f);  // where the finger met the area
    EXPECT_GT(h.last.pressWorldPosition().x, 0.f);

    Up(centre + Vector2(3, 2));
    EXPECT_EQ(Take(), (Journal{"Toy.Up", "Toy.Click"}));
    EXPECT_EQ(h.last.pressPosition, centre + Vector2(3, 2));
    EXPECT_EQ(events().GetPointer(0), nullptr);  // the gesture is over
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsWithTheRelease) {
    struct Case {
        float moved;
        bool drags;
    };
    // The fixture sets the threshold to 10 pixels, so these moves fall just short of it and just
    // past it.
    for (const Case c : {Case{9.f, false}, Case{11.f, true}}) {
        SCOPED_TRACE(c.moved);
        GameObject& toy = Area("Toy", {0, 0, 5});
        AllHandlers& h = Listen(toy);
        Down(centre);
        Move(centre + Vector2(c.moved, 0));
        if (!c.drags) {
            Up(centre + Vector2(c.moved, 0));
            EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.Up", "Toy.Click"}));
        } else {
            // The move that passes the threshold starts the drag and also counts as its first
            // step.
            EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.BeginDrag", "Toy.Drag"}));
            Move(centre + Vector2(c.moved + 5, 7));
            EXPECT_EQ(Take(), (Journal{"Toy.Drag"}));
            // The delta is measured from the previous position, not from the press: 5 further
            // along x and 7 along y.
            EXPECT_EQ(h.last.delta, Vector2(5, 7));
            EXPECT_EQ(h.last.pressPosition, centre);
            Up({10, 10});  // far off the toy: no click
            EXPECT_EQ(Take(), (Journal{"Toy.Up", "Toy.EndDrag"}));
        }
        // Clears the way for the next pass, which puts another toy in the same place.
        Destroy(&toy);
        t.StepFrames(1);
    }
}

TEST_F(EventSystemTest, ThresholdIsPhysicalLengthScaledToTheScreen) {
    // A negative value leaves the threshold to the screen density: 12 pixels at 160 dpi, and three
    // times that at 480.
    events().SetDragThreshold(-1.f);
    t.context().screen().dpi = 160.f;
    EXPECT_FLOAT_EQ(events().dragThreshold(), 12.f);
    t.context().screen().dpi = 480.f;
    EXPECT_FLOAT_EQ(events().dragThreshold(), 36.f);
}

TEST_F(EventSystemTest, UserInterfaceTakesThePressBeforeTheWorld) {
    // Large enough to reach beyond the panel on the screen, which the second tap relies on.
    GameObject& toy = Area("Toy", {0, 0, 5}, {4, 4});
    Listen(toy);
    GameObject& canvas = t.Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = t.Create("Panel", &canvas);
    panel.AddComponent<RectTransform>().sizeDelta = {100, 100};  // in the middle of the screen
    panel.AddComponent<Image>();
    Listen(panel);

    Down(centre);
    Up(centre);
    EXPECT_EQ(Take(), (Journal{"Panel.Down", "Panel.Up", "Panel.Click"}));
    // The panel reaches 50 pixels from the centre, so 80 is outside it.
    Down(centre + Vector2(0, 80));  // beside the panel, still over the toy
    Up(centre + Vector2(0, 80));
    EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.Up", "Toy.Click"}));
}

TEST_F(EventSystemTest, DisabledTouchRaycasterDeliversNothingToTheWorld) {
    Listen(Area("Toy", {0, 0, 5}));
    // The press finds no target here, so the move and the release that follow have none either.
    raycaster->SetEnabled(false);
    Down(centre);
    Move(centre + Vector2(50, 0));
    Up(centre + Vector2(50, 0));
    EXPECT_TRUE(Take().empty());
    raycaster->SetEnabled(true);
    Down(centre);
    Up(centre);
    EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.Up", "Toy.Click"}));
}

TEST_F(EventSystemTest, HandlersAreFoundOnTheHitObjectOrItsAncestors) {
    GameObject& holder = t.Create("Holder");
    Listen(holder);
    // The area is what the finger hits, but it has no handlers of its own, so the events climb to
    // its parent.
    GameObject& area = Area("Area", {0, 0, 5}, {1, 1}, &holder);
    Down(centre);
    // Far enough to leave the area, so the release below gives no click.
    Move(centre + Vector2(150, 0));
    Up(centre + Vector2(150, 0));
    EXPECT_EQ(Take(),
              (Journal{"Holder.Down", "Holder.BeginDrag", "Holder.Drag", "Holder.Up", "Holder.EndDrag"}));

    // A drag released back over the object it pressed still clicks it.
    Down(centre);
    Move(centre + Vector2(150, 0));
    Up(centre + Vector2(5, 0));
    EXPECT_EQ(Take(), (Journal{"Holder.Down", "Holder.BeginDrag", "Holder.Drag", "Holder.Up", "Holder.Click",
                               "Holder.EndDrag"}));

    // The pointer-down handler (the holder) is the pressed object; a click goes to it only when
    // it is also the nearest click handler under the release, which the area's own now is.
    ClickOnly& clicks = area.AddComponent<ClickOnly>();
    Down(centre);
    Up(centre);
    EXPECT_EQ(Take(), (Journal{"Holder.Down", "Holder.Up"}));
    EXPECT_EQ(clicks.clicks, 0);
    // With the holder's handler off, the area is both the pressed object and the one under the
    // release, so its click goes through.
    holder.GetComponent<AllHandlers>()->SetEnabled(false);
    Down(centre);
    Up(centre);
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, TransferTouchHandsTheRunningGestureToAnotherObject) {
    GameObject& dock = Area("Dock", {0, 0, 5});
    AllHandlers& fromDock = Listen(dock);
    GameObject& child = Area("Child", {3, 0, 5});
    AllHandlers& toChild = Listen(child);
    // Hands the gesture over in the middle of the dock's own BeginDrag call.
    fromDock.onBeginDrag = [&](PointerEventData& e) { EventSystem::TransferTouch(e, &child); };

    Down(centre);
    Move(centre + Vector2(20, 0));
    // The dock is told that its drag ended, without an Up, and the child starts its own drag in
    // the same frame.
    EXPECT_EQ(Take(),
              (Journal{"Dock.Down", "Dock.BeginDrag", "Dock.EndDrag", "Child.BeginDrag", "Child.Drag"}));
    EXPECT_EQ(toChild.last.pointerPress.get(), &child);
    EXPECT_EQ(toChild.last.pointerDrag.get(), &child);
    EXPECT_EQ(toChild.last.pressPosition, centre);  // the same gesture

    Move(centre + Vector2(30, 0));
    Up(centre);  // back over the dock: still no click, for nobody
    EXPECT_EQ(Take(), (Journal{"Child.Drag", "Child.Up", "Child.EndDrag"}));
}

TEST_F(EventSystemTest, TwoFingersDragTwoObjectsIndependently) {
    GameObject& left = Area("Left", {-2, 0, 5});
    AllHandlers& l = Listen(left);
    GameObject& right = Area("Right", {2, 0, 5});
    AllHandlers& r = Listen(right);
    const Vector2 a = ScreenOf({-2, 0, 5}), b = ScreenOf({2, 0, 5});
    // Injected directly, since the Down helper would step a frame between the two fingers.
    events().InjectPointer(0, PointerPhase::Down, a);
    events().InjectPointer(1, PointerPhase::Down, b);
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 2);
    events().InjectPointer(0, PointerPhase::Move, a + Vector2(0, 30));
    events().InjectPointer(1, PointerPhase::Move, b + Vector2(0, -20));
    // The two moves are merged: the single drag event carries the full -40 from the press.
    events().InjectPointer(1, PointerPhase::Move, b + Vector2(0, -40));  // same frame: one drag
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"Left.Down", "Right.Down", "Left.BeginDrag", "Left.Drag", "Right.BeginDrag",
                               "Right.Drag"}));
    EXPECT_EQ(l.last.pointerId, 0);
    EXPECT_EQ(l.last.delta, Vector2(0, 30));
    EXPECT_EQ(r.last.pointerId, 1);
    EXPECT_EQ(r.last.delta, Vector2(0, -40));

    Up(a + Vector2(0, 30), 0);  // one finger lifts; the other drags on
    Move(b + Vector2(0, -60), 1);
    // Left also gets a click, because the finger is still over it after its 30 pixel drag.
    EXPECT_EQ(Take(), (Journal{"Left.Up", "Left.Click", "Left.EndDrag", "Right.Drag"}));
    // From -40 to -60: the delta runs from this finger's last position, whatever the other one
    // does.
    EXPECT_EQ(r.last.delta, Vector2(0, -20));
}

TEST_F(EventSystemTest, CancelAndLostReleasesEndTheGestureWithoutAClick) {
    Listen(Area("Toy", {0, 0, 5}));
    Down(centre);
    Move(centre + Vector2(20, 0));
    // Over the toy, where a normal release would click. A cancel still sends Up and EndDrag, so
    // handlers can finish what they began.
    Send(0, PointerPhase::Cancel, centre);
    EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}));

    Down(centre);
    Down(centre);  // a second press of the same finger: the first gesture was lost
    // The lost gesture gets its Up before the new Down. It had not become a drag, so there is no
    // EndDrag.
    EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.Up", "Toy.Down"}));
}

TEST_F(EventSystemTest, DestroyingTheDraggedObjectEndsItsEvents) {
    GameObject& toy = Area("Toy", {0, 0, 5});
    Listen(toy);
    Down(centre);
    Move(centre + Vector2(20, 0));
    // The gesture goes on without a target: no further handler is called, but the finger stays
    // tracked until its Up.
    Destroy(&toy);
    Move(centre + Vector2(40, 0));
    Up(centre);
    EXPECT_EQ(Take(), (Journal{"Toy.Down", "Toy.BeginDrag", "Toy.Drag"}));
    EXPECT_EQ(events().GetPointer(0), nullptr);
}

// Notes the state of the back key once per Update, so the position in `seen` is the frame number.
class BackKeyReader : public Component {
public:
    void Update() override { seen.push_back(context().Get<EventSystem>()->backKeyDown()); }
    std::vector<bool> seen;
};

TEST_F(EventSystemTest, BackKeyIsReadInUpdateForOneFrame) {
    BackKeyReader& reader = t.Create("Reader").AddComponent<BackKeyReader>();
    t.StepFrames(1);
    // Injected between the first and second frame: the second sees it and the third no longer
    // does.
    events().InjectBackKey();
    t.StepFrames(2);
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
