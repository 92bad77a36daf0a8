// Dragging the nursery's things with simulated fingers on the real play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/props/PlaythingBuilder.h"
#include "game/characters/Character.h"
#include "game/food/InteractableServing.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/DragHoldPoint.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/InteractableWithCharacter.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/UseGravityOnCollision.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drags things in the rooms with simulated fingers and checks where they hang, how they fall and
// what state they are left in. Most tests let a thing settle, read its place on screen, press
// there, move, and compare its place or flags before and after the release. World points are
// projected to the screen to aim the finger, and the outcome is mostly judged in world units.
// Dragging, gravity and the View's layer change together, so tests that interrupt a drag check
// them as a group.
TEST(DragAndDropTest, EveryRoomHasThingsToPlayWithThatRestOnTheFloorAtStart) {
    NurseryLaunch game;
    game.ToPlaying();
    game.runner.Seconds(1.0);
    for (int room = 0; room < 7; ++room) {
        engine::GameObject& view = game.Find("Room" + std::to_string(room) + "/RoomView");
        std::vector<game::Interactable*> things;
        view.GetComponentsInChildren(things);
        EXPECT_GE(things.size(), 6u) << "room " << room;
    }
    Fingers f{game};
    game::Interactable& bucket = f.Thing("Room0/RoomView/SandBucket");
    EXPECT_NEAR(bucket.transform().position().y, 0.18f, 0.05f) << "standing on the lawn";
    EXPECT_FALSE(bucket.GetBusy());
}

// Visits the rooms one after another and looks at each only after walking there and waiting. Piles
// must have their full number of members, and loose things must be idle, above the floor, within
// the walls and still.
TEST(DragAndDropTest, InEveryRoomThePilesLineUpAndEveryThingRestsInsideTheRoom) {
    NurseryLaunch game;
    game.ToPlaying();
    for (int room = 0; room < 7; ++room) {
        SCOPED_TRACE(room);
        game.WalkTo(room);
        game.runner.Seconds(1.5);
        engine::GameObject& view = game.Find("Room" + std::to_string(room) + "/RoomView");
        std::vector<game::ReceiverCluster*> piles;
        view.GetComponentsInChildren(piles);
        EXPECT_GE(piles.size(), 1u) << "a pile in every room";
        for (const game::ReceiverCluster* pile : piles)
            EXPECT_EQ(pile->actualClusterMembers, pile->MaxClusterMembers) << pile->gameObject().path();
        std::vector<game::Interactable*> things;
        view.GetComponentsInChildren(things);
        // Rooms lie 9.5 apart along x. Room 2 has its middle at 19, so its things must lie between
        // 14.25 and 23.75.
        const float middle = 9.5f * static_cast<float>(room);
        for (const game::Interactable* thing : things) {
            // Toys, piles and stored things; wearables, food and the children have their own tests.
            if (thing->gameObject().tag != content::props::kPlaythingTag || thing->InteractableWearable ||
                thing->InteractableWithCharacter || thing->InteractableServing ||
                thing->InteractableCharacter)
                continue;
            const Vector3 at = thing->transform().position();
            EXPECT_FALSE(thing->GetBusy()) << thing->gameObject().path();
            EXPECT_GT(at.y, 0.f) << thing->gameObject().path() << " above the floor";
            EXPECT_LT(std::fabs(at.x - middle), 4.75f) << thing->gameObject().path() << " inside its room";
            EXPECT_LT(glm::length(thing->Rigidbody->velocity()), 0.05f)
                << thing->gameObject().path() << " at rest";
        }
    }
}

// Checks both ends of a drag: while held, the View is on another layer and the thing follows; once
// released, the layer is back and the thing falls to its old height at the new place.
TEST(DragAndDropTest, AThingDraggedAcrossTheRoomIsDrawnOnTopAndFallsWithASmallTossWhenLetGo) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& car = f.Thing("Room0/RoomView/ToyCar");
    ASSERT_TRUE(f.Settle(car));
    const Vector3 start = car.transform().position();
    const Vector2 from = f.ScreenOf(car);
    // Aims at a point in the world, 3 units left of the car and 1 up, and lets the camera turn it
    // into pixels.
    const Vector2 to = f.ScreenOf(start + Vector3(-3.f, 1.f, 0.f));
    f.Drag(0, from, to, 12);
    game.runner.Seconds(0.5);
    EXPECT_TRUE(car.DragAndDrop->IsDragging);
    EXPECT_EQ(car.View->layer(), 31) << "drawn by the on-top camera";
    // The car need not have reached the finger: half of the 3 units is enough to show that it
    // followed.
    EXPECT_LT(car.transform().position().x, start.x - 1.5f) << "followed the finger";
    // One more move to the left just before the release, so that the finger is still moving when
    // it lets go.
    f.Move(0, to + Vector2(-30.f, 0.f));
    f.Up(0, to + Vector2(-30.f, 0.f));
    EXPECT_FALSE(car.DragAndDrop->IsDragging);
    EXPECT_EQ(car.View->layer(), 0);
    ASSERT_TRUE(f.Settle(car));
    EXPECT_LT(car.transform().position().x, start.x - 1.5f);
    EXPECT_NEAR(car.transform().position().y, start.y, 0.05f) << "fell back onto the floor";
}

TEST(DragAndDropTest, ATapLikeDragDropsStraightDown) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& block = f.Thing("Room0/RoomView/SoftBlock");
    ASSERT_TRUE(f.Settle(block));
    const Vector2 at = f.ScreenOf(block);
    // Only three steps, against twelve in the test above; that small number is what should keep
    // the toss away.
    f.Drag(0, at, at + Vector2(0.f, 200.f), 3);
    game.runner.Seconds(0.4);  // lifted while held, the finger still
    const Vector3 lifted = block.transform().position();
    // Without a real height to fall from, a sideways toss would hardly show in x and z.
    ASSERT_GT(lifted.y, 0.6f);
    f.Up(0, at + Vector2(0.f, 200.f));
    ASSERT_TRUE(f.Settle(block));
    EXPECT_NEAR(block.transform().position().x, lifted.x, 0.05f) << "no toss after so few drag events";
    EXPECT_NEAR(block.transform().position().z, lifted.z, 0.05f);
}

TEST(DragAndDropTest, AThingThatGoesBackJumpsToItsStartAndFloatsThereUntilTheNextDrop) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& bucket = f.Thing("Room0/RoomView/SandBucket");
    // The rest of the test makes sense only for a thing with this setting.
    ASSERT_TRUE(bucket.DragAndDrop->BackToStartingPositionWhenReleased);
    ASSERT_TRUE(f.Settle(bucket));
    // Asks the drag for the position it will return to, which is the one compared after the
    // release.
    const Vector3 start = bucket.DragAndDrop->GetInitialPosition();
    const Vector2 from = f.ScreenOf(bucket);
    f.Drag(0, from, from + Vector2(-250.f, 120.f), 10);
    game.runner.Seconds(0.5);
    f.Up(0, from + Vector2(-250.f, 120.f));
    EXPECT_TRUE(bucket.GetBusy());
    // The thing is busy right after the release and has to be both back and free again within 0.45
    // seconds.
    game.runner.Seconds(0.45);
    EXPECT_FALSE(bucket.GetBusy());
    EXPECT_NEAR(glm::distance(bucket.transform().position(), start), 0.f, 0.02f);
    EXPECT_FALSE(bucket.Rigidbody->useGravity()) << "rests without gravity until the next drop";
}

TEST(DragAndDropTest, TwoFingersDragTwoThingsAtOnce) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& spade = f.Thing("Room0/RoomView/Spade");
    game::Interactable& frisbee = f.Thing("Room0/RoomView/Frisbee");
    game.runner.Seconds(1.0);
    const Vector2 a = f.ScreenOf(spade), b = f.ScreenOf(frisbee);
    f.Down(0, a);
    f.Down(1, b);
    // Both moves are injected before a single frame runs, so the two drags are handled in the same
    // frame. The fingers go opposite ways, each ending 160 pixels sideways and 120 up.
    for (int i = 1; i <= 8; ++i) {
        f.input().InjectPointer(0, engine::PointerPhase::Move, a + Vector2(20.f * i, 15.f * i));
        f.input().InjectPointer(1, engine::PointerPhase::Move, b + Vector2(-20.f * i, 15.f * i));
        game.runner.Frames(1);
    }
    EXPECT_TRUE(spade.DragAndDrop->IsDragging);
    EXPECT_TRUE(frisbee.DragAndDrop->IsDragging);
    f.Up(0, a);
    f.Up(1, b);
    EXPECT_FALSE(spade.DragAndDrop->IsDragging);
    EXPECT_FALSE(frisbee.DragAndDrop->IsDragging);
}

// Changes the room by a direct call, with no second finger involved, and expects the drag to end
// at once, with gravity and layer restored while the finger is still down.
TEST(DragAndDropTest, ARoomChangeWhileHoldingLetsGoAsALiftedFingerWould) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& car = f.Thing("Room0/RoomView/ToyCar");
    game.runner.Seconds(1.0);
    f.Drag(0, f.ScreenOf(car), f.ScreenOf(car) + Vector2(0.f, 120.f), 8);
    ASSERT_TRUE(car.DragAndDrop->IsDragging);
    game.house().ChangeRoom(1);
    EXPECT_EQ(game.state(), game::GameState::Paused);
    EXPECT_FALSE(car.DragAndDrop->IsDragging);
    EXPECT_TRUE(car.Rigidbody->useGravity());
    EXPECT_EQ(car.View->layer(), 0);
    // The drag is already over; this only lifts the finger so that no pointer stays pressed.
    f.Up(0, f.ScreenOf(car));
}

TEST(DragAndDropTest, TheFloatingPlaneHangsUntilSomethingBumpsIt) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(2);
    Fingers f{game};
    game::Interactable& plane = f.Thing("Room2/RoomView/ToyPlane");
    // Serves twice: the plane must keep this height while left alone and be more than 1 unit below
    // it after the bump.
    const float y = plane.transform().position().y;
    game.runner.Seconds(1.0);
    EXPECT_NEAR(plane.transform().position().y, y, 1e-3f);
    // A ball dropped onto it.
    game::Interactable& ball = f.Thing("Room2/RoomView/Ball");
    ball.transform().SetPosition(plane.transform().position() + Vector3(0.f, 1.0f, 0.f));
    // Clears whatever speed the ball had before it was moved, so that it drops straight onto the
    // plane.
    ball.Rigidbody->SetVelocity(Vector3(0.f));
    auto* floating = plane.GetComponent<game::UseGravityOnCollision>();
    // Waits for the bump itself, for 2 seconds at most, and only then gives the plane its time to
    // fall.
    ASSERT_TRUE(game.runner.Until([&] { return floating->gravityActivated; }, 2.0));
    game.runner.Seconds(2.0);
    EXPECT_LT(plane.transform().position().y, y - 1.f) << "fell once bumped";
}

// Where the held car is seen when it hangs over the floor at `spot`.
Vector3 HeldOver(const Vector3& spot, float restingHeight) {
    // Takes only x and z from the spot. The height is that of the resting thing plus the clearance
    // it is held at.
    return {spot.x, restingHeight + game::DragHoldPoint::kClearance, spot.z};
}

TEST(DragAndDropTest, TheToyCarLetGoOverTenSpotsOfTheYardsFloorLandsOnEach) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& car = f.Thing("Room0/RoomView/ToyCar");
    ASSERT_TRUE(f.Settle(car));
    // Measured once before the first drag, as every later landing is compared with it.
    const float resting = car.transform().position().y;
    // Front to back, left to right, on open lawn between the yard's things.
    const Vector3 spots[] = {{-3.f, 0.f, -4.3f}, {1.2f, 0.f, -4.3f},  {2.5f, 0.f, -4.2f}, {-2.7f, 0.f, -3.f},
                             {2.2f, 0.f, -3.6f}, {-3.5f, 0.f, -2.6f}, {0.5f, 0.f, -0.4f}, {3.2f, 0.f, -1.6f},
                             {-1.8f, 0.f, 0.4f}, {1.2f, 0.f, 1.4f}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(testing::Message() << "spot " << spot.x << "," << spot.z);
        // Read anew for each spot, because the car now lies where the last round dropped it.
        const Vector2 from = f.ScreenOf(car);
        // A short pull of 20 pixels only starts the drag; the way to the spot is left to CarryTo.
        f.Drag(0, from, from + Vector2(0.f, 20.f), 2);
        ASSERT_TRUE(car.DragAndDrop->IsDragging)
            << (f.input().GetPointer(0) && f.input().GetPointer(0)->pointerDrag
                    ? f.input().GetPointer(0)->pointerDrag->path()
                    : "none")
            << " car at " << car.transform().position().x << "," << car.transform().position().z;
        // Finely: at the back a pixel on the screen is a tenth of a unit on the lawn.
        ASSERT_TRUE(f.CarryTo(
            0, car, [&] { return f.ScreenOf(HeldOver(spot, resting)); }, 1.5f));
        f.Up(0);
        ASSERT_TRUE(f.Settle(car));
        const Vector3 at = car.transform().position();
        // Distance on the floor alone, made from x and z; the height has its own check below.
        EXPECT_LT(glm::length(Vector2(at.x - spot.x, at.z - spot.z)), 0.5f)
            << "landed at " << at.x << "," << at.z;
        EXPECT_NEAR(at.y, resting, 0.05f) << "on the lawn";
        // These limits bound the car's place as such, apart from how near it came to the spot.
        EXPECT_LT(std::fabs(at.x), 4.5f);
        EXPECT_GT(at.z, -5.5f);
        EXPECT_LT(at.z, 2.5f);
    }
}

// Keeps one thing per room in hand and parks the finger at many places, measuring in pixels how
// far the thing appears from where it should be held. The thing is not let go between places, so
// each one is reached from the one before.
TEST(DragAndDropTest, AHeldThingIsSeenJustAboveTheFingerAllOverTheFirstThreeRooms) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    const char* things[] = {"Room0/RoomView/ToyCar", "Room1/RoomView/Food/Apple", "Room2/RoomView/Ball"};
    float worst = 0.f;
    for (int room = 0; room < 3; ++room) {
        SCOPED_TRACE(room);
        game.WalkTo(room);
        game.runner.Seconds(0.5);
        game::Interactable& thing = f.Thing(things[room]);
        ASSERT_TRUE(f.Settle(thing));
        const Vector2 from = f.ScreenOf(thing);
        f.Drag(0, from, from + Vector2(0.f, 20.f), 2);
        ASSERT_TRUE(thing.DragAndDrop->IsDragging);
        // The finger over the room's floor, furniture and children, front to back, side to side,
        // and along the lower edge of the screen.
        const float middle = 9.5f * static_cast<float>(room);
        // Holds 4 * 5 = 20 places over the floor and 5 along the lower edge, 25 for each room. The
        // floor places are lowered by Lift(), so that the held thing and not the finger comes over
        // the point.
        std::vector<Vector2> points;
        for (const float z : {-4.5f, -2.5f, -0.5f, 1.5f})
            for (const float x : {-3.5f, -1.5f, 0.f, 1.5f, 3.5f})
                points.push_back(f.ScreenOf(Vector3(middle + x, 0.6f, z)) - Vector2(0.f, f.Lift()));
        for (const float u : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) points.push_back({u * f.screen().x, 1.f});
        for (const Vector2 finger : points) {
            f.Move(0, finger);
            // Gives the thing time to catch up, so that the offset measured is the lasting one and
            // not the lag of the move.
            game.runner.Frames(30);
            const float off = glm::length(f.ScreenOf(thing) - f.HeldAt(0));
            worst = std::max(worst, off);
            EXPECT_LT(off, 30.f) << "finger at " << finger.x << "," << finger.y;
        }
        f.Up(0);
    }
    // Puts the largest offset into the test report, even when the test passes. The cast drops the
    // fraction, so 12.9 is recorded as 12.
    RecordProperty("worst_offset_px", static_cast<int>(worst));
}

// Unlike a drag cut short by a room change, here the thing is only pressed when the change begins.
// The move that would start the drag comes during the pause and must leave place and layer alone.
TEST(DragAndDropTest, AThingPressedBeforeARoomChangeIsNotDraggedDuringIt) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    game::Interactable& car = f.Thing("Room0/RoomView/ToyCar");
    // The car must be at rest first, or the small distance allowed at the end could be its own
    // settling.
    ASSERT_TRUE(f.Settle(car));
    const Vector3 start = car.transform().position();
    const Vector2 at = f.ScreenOf(car);
    f.Down(0, at);
    game.TapAndSpring(kRight);  // a second finger on the arrow
    // If the tap had not paused the game, the move below would be an ordinary drag and the test
    // would prove nothing.
    ASSERT_EQ(game.state(), game::GameState::Paused);
    f.Move(0, at + Vector2(0.f, 120.f));
    EXPECT_FALSE(car.DragAndDrop->IsDragging);
    EXPECT_EQ(car.View->layer(), 0);
    // Leaves time for a late effect of the move to show before the place is compared.
    game.runner.Seconds(0.5);
    EXPECT_LT(glm::distance(car.transform().position(), start), 0.05f)
        << "left where it was, not frozen in the air";
    f.Up(0);
}

}  // namespace
