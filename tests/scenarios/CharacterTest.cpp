// The children on the real play scene: where they stand at start, held by a finger, seated on the
// front yard's bench and pulled off it, blinking, and kept the same through a disable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/characters/CaptureCharacter.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterReceiver.h"
#include "game/house/RoomController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableWearable.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Plays the launched scene through simulated fingers and reads the children's state from outside:
// room, captured flag, pose, rigidbody and drop receivers. Each test builds its own Yard, so no
// seat, drag or face carries over to the next test. The usual path is to find a child, take its
// screen position, press and move a finger there, let the runner advance, then read the state.
// Screen positions are taken just before they are used, because they go stale as soon as the child
// moves.
constexpr const char* kSeat = "Room0/RoomView/Bench/BenchSeat";

struct Yard {
    NurseryLaunch game;
    // Built from game, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    Fingers f{game};
    Yard() {
        game.ToPlaying();
        // Gives everything a second to come to rest, since the tests read speeds and heights
        // straight afterwards.
        game.runner.Seconds(1.0);
    }
    game::CaptureCharacter& Seat() { return *game.Find(kSeat).GetComponent<game::CaptureCharacter>(); }
};

TEST(CharacterTest, TheChildrenStandWhereTheBusLeavesThemLookingNormal) {
    Yard y;
    struct Case {
        const char* name;
        bool boy;
    };
    for (const Case c : {Case{"Coco", false}, Case{"Neil", true}, Case{"Mia", false}, Case{"Gus", true},
                         Case{"Matt", true}}) {
        SCOPED_TRACE(c.name);
        game::Character& child = y.game.Child(c.name);
        const int room = y.game.RoomOf(child);
        // A negative number would build the path "Room-1" below, so the test ends here instead of
        // looking it up.
        ASSERT_GE(room, 0) << "in a room's list";
        EXPECT_EQ(child.ActualRoomNumber, room);
        EXPECT_EQ(child.transform().parent(), &y.game.Find("Room" + std::to_string(room)).transform());
        EXPECT_EQ(child.IsBoy, c.boy);
        EXPECT_FALSE(child.IsCaptured);
        // On the lawn or on an indoor floor.
        EXPECT_NEAR(child.transform().position().y, 0.305f, 0.1f);
        // The length of the velocity covers falling as well as sliding, so a child still dropping
        // onto the floor fails too.
        EXPECT_LT(glm::length(child.interactable()->Rigidbody->velocity()), 0.05f) << "standing still";
        const game::CharacterPose& pose = *child.CharacterPose();
        EXPECT_EQ(pose.actualAnimation(), "Idle");
        EXPECT_STREQ(pose.EyesShown(), "NORMAL");
        EXPECT_FALSE(pose.IsMouthShown());
        EXPECT_TRUE(pose.IsBlinkPending());
        // Goes over the addresses of the four members, so the handles themselves are not copied.
        // They must share one type for the list to be deduced.
        for (const auto* receiver :
             {&child.LeftArmReceiver, &child.RightArmReceiver, &child.HeadReceiver, &child.BodyReceiver})
            EXPECT_EQ((*receiver)->gameObject().layer(), 13);
    }
    // 2 + 2 + 1 adds up to the five children of the cases above.
    for (int room = 0; room < 3; ++room)
        EXPECT_EQ(y.game.Find("Room" + std::to_string(room))
                      .GetComponent<game::RoomController>()
                      ->RoomCharacters.size(),
                  room == 2 ? 1u : 2u);
}

// Holds one child, sweeps the finger sideways and reads the drag's list of receivers after every
// move. A receiver belonging to the held child ends the test at once, with the frame number in the
// message.
TEST(CharacterTest, ADraggedChildIsNeverOfferedToItsOwnReceivers) {
    Yard y;
    ASSERT_EQ(y.game.ChildrenIn(0).size(), 2u);
    game::Character& child = *y.game.ChildrenIn(0)[0];
    game::Interactable& held = *child.interactable();
    const Vector2 from = y.f.ScreenOf(held.transform().position() + Vector3(0.f, 0.3f, 0.f));
    y.f.Drag(0, from, from + Vector2(0.f, 60.f), 4);
    ASSERT_TRUE(held.DragAndDrop->IsDragging);
    // Wiggle over where its own head and body were, and across the other child in the yard.
    const game::Character& other = *y.game.ChildrenIn(0)[1];
    bool metOther = false;
    for (int frame = 0; frame < 90; ++frame) {
        // 90 frames take the sine from 0 to 8.9 radians, so the finger swings 220 pixels right,
        // then left, then right again, peaking near frames 16, 47 and 79.
        const float dx = 220.f * std::sin(static_cast<float>(frame) * 0.1f);
        y.f.Move(0, from + Vector2(dx, 40.f));
        const auto* drag = held.DragAndDrop.get();
        for (int i = 0; i < drag->receiverCount(); ++i) {
            const auto* receiver = dynamic_cast<const game::CharacterReceiver*>(drag->receiver(i));
            // The list can hold other kinds of receiver; the cast gives null for those and they
            // don't matter here.
            if (!receiver) continue;
            ASSERT_NE(receiver->ReceiverCharacter.get(), &child) << "frame " << frame;
            metOther = metOther || receiver->ReceiverCharacter.get() == &other;
        }
        ASSERT_FALSE(child.HeadReceiver->gameObject().activeInHierarchy());
    }
    // Guards against an empty pass: a sweep that met no character's receivers would satisfy the
    // loop without proving anything.
    EXPECT_TRUE(metOther) << "the other child's drop zones were in line";
    y.f.Up(0, from + Vector2(0.f, 40.f));
    EXPECT_FALSE(held.DragAndDrop->IsDragging);
    EXPECT_TRUE(child.HeadReceiver->gameObject().activeInHierarchy()) << "back once let go";
    EXPECT_EQ(child.HeadInteractable.get(), nullptr);
}

// Follows one child through a whole visit to the seat: finger 0 carries it there and lets go, then
// finger 1 pulls it off and drops it on the lawn. Flag, pose, physics and parent are checked at
// each change, because seat and child each keep their own part of the state.
TEST(CharacterTest, SeatCaptureAndReleaseByDragHandTheFingerOver) {
    Yard y;
    ASSERT_EQ(y.game.ChildrenIn(0).size(), 2u);
    game::Character& child = *y.game.ChildrenIn(0)[1];  // the one nearer the bench
    game::Interactable& held = *child.interactable();
    game::CaptureCharacter& seat = y.Seat();
    const Vector2 from = y.f.ScreenOf(held.transform().position() + Vector3(0.f, 0.3f, 0.f));
    y.f.Drag(0, from, from + Vector2(0.f, 40.f), 4);
    ASSERT_TRUE(y.f.CarryOver<game::CaptureCharacter>(0, held, seat.gameObject()));
    // Carrying steers the finger to a place not known beforehand, so the release uses the
    // pointer's current position and adds no last jump.
    const Vector2 dropAt = y.f.input().GetPointer(0)->position;
    y.f.Up(0, dropAt);
    ASSERT_TRUE(seat.IsSomeoneCaptured());
    EXPECT_EQ(seat.characterCaptured(), &held);
    EXPECT_TRUE(child.IsCaptured);
    EXPECT_EQ(child.CharacterPose()->actualAnimation(), "SitDown");
    EXPECT_STREQ(child.CharacterPose()->EyesShown(), "SMILE");
    // A second is long enough for a child the seat does not hold up to sink visibly below the
    // plank.
    y.game.runner.Seconds(1.0);
    // Kept as a copy, because it is compared with the child's place after the child has been
    // pulled away.
    const Vector3 seated = held.transform().position();
    EXPECT_NEAR(seated.y, 0.57f + 0.06f, 0.02f) << "on the plank, not fallen";

    // The same finger that pulls it off the seat drags it on.
    const Vector2 seatTouch = y.f.ScreenOf(seat.TouchDetector->transform().position());
    // The press lands on the seat's TouchDetector, not on the child, so IsDragging below shows
    // that the pointer was handed on.
    y.f.Drag(1, seatTouch, seatTouch + Vector2(-150.f, 60.f), 8);
    EXPECT_FALSE(seat.IsSomeoneCaptured());
    EXPECT_FALSE(child.IsCaptured);
    EXPECT_TRUE(held.DragAndDrop->IsDragging);
    EXPECT_EQ(child.CharacterPose()->actualAnimation(), "Idle");
    EXPECT_FALSE(child.CharacterPose()->IsMouthShown());
    y.game.runner.Frames(30);
    // Both points go through the same camera. The finger went 150 pixels left, and 40 is enough to
    // tell following from staying.
    EXPECT_LT(y.f.ScreenOf(held.transform().position()).x, y.f.ScreenOf(seated).x - 40.f)
        << "follows the finger";
    y.f.Up(1, seatTouch + Vector2(-150.f, 60.f));
    EXPECT_FALSE(held.DragAndDrop->IsDragging);
    // The fall checked below needs both: gravity switched on and the body no longer kinematic.
    EXPECT_TRUE(held.Rigidbody->useGravity());
    EXPECT_FALSE(held.Rigidbody->isKinematic());
    y.game.runner.Seconds(3.0);
    EXPECT_NEAR(held.transform().position().y, 0.305f, 0.06f) << "fallen back on the lawn";
    EXPECT_EQ(held.transform().parent(), &y.game.Find("Room0").transform());
}

TEST(CharacterTest, BlinkingKeepsExactlyOnePendingBlinkForEveryChild) {
    Yard y;
    std::vector<game::Character*> children;
    for (const char* name : {"Mia", "Gus", "Coco", "Neil", "Matt"}) children.push_back(&y.game.Child(name));
    std::vector<int> blinks(children.size(), 0);
    std::vector<bool> closed(children.size(), false);
    // 20 * 60 makes 1200 frames, the twenty seconds on which the limits at the end are based.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        y.game.runner.Frames(1);
        for (size_t i = 0; i < children.size(); ++i) {
            game::CharacterPose& pose = *children[i]->CharacterPose();
            ASSERT_TRUE(pose.IsBlinkPending());
            if (frame == 300) pose.ShowAnimation("Walk");  // a new state starts a fresh blink, not a second
            const float eyes = pose.EyesNormal->transform().localScale().y;
            // Counts only the step from open to closed, so a blink lasting several frames counts
            // once: heights 1, 0.4, 0.1, 0.7 add one.
            if (!closed[i] && eyes < 0.5f) ++blinks[i];
            closed[i] = eyes < 0.5f;
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i]->gameObject().name);
        // One blink every 2 to 4 seconds: 4 to 10 in twenty seconds, never more.
        EXPECT_GE(blinks[i], 4);
        // The shortest gap gives 20 / 2 = 10 blinks. A second chain of blinks running beside the
        // first would push the count above that.
        EXPECT_LE(blinks[i], 10);
    }
}

TEST(CharacterTest, ADisabledAndReenabledChildShowsTheSameFace) {
    Yard y;
    ASSERT_FALSE(y.game.ChildrenIn(1).empty());
    game::Character& coco = *y.game.ChildrenIn(1)[0];
    game::CharacterPose& pose = *coco.CharacterPose();
    // Pose, eyes and mouth are all set away from the Idle, NORMAL and hidden they start with, so a
    // reset to the defaults cannot pass for a kept face.
    pose.ShowAnimation("SitDown");
    pose.ShowEyesSmile();
    pose.SetMouthVisible(true);
    y.game.runner.Seconds(0.5);
    coco.gameObject().SetActive(false);
    y.game.runner.Seconds(2.0);
    coco.gameObject().SetActive(true);
    // Only one frame is allowed, so the face has to be back at once and not after some later
    // change of state.
    y.game.runner.Frames(1);
    EXPECT_STREQ(pose.EyesShown(), "SMILE");
    EXPECT_TRUE(pose.IsMouthShown());
    EXPECT_EQ(pose.actualAnimation(), "SitDown");
    // The pose's own record and the animator could disagree after a disable, so the animator's
    // layer 0 is asked as well.
    EXPECT_EQ(pose.animator()->currentStateName(0), "SitDown");
}

}  // namespace
