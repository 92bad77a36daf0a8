/*
 * Drives toys through whole drags with injected pointers and checks the state at each stage: held,
 * let go, offered to receivers, sent back or cut short. Receivers write what they hear into the
 * world's journal, and `Take` hands it over and empties it, so each check sees only the events
 * since the last one. Frames are stepped between creating a toy and touching it. Where a test
 * looks at the release itself, the order of reading, releasing and stepping matters, since physics
 * changes the velocity with every further frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/UseGravityOnCollision.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;

namespace {

constexpr float kEps = 1e-4f;

// Needs a toy whose `DragAndDrop` is already set; the reference is followed without a check.
game::InteractableDragAndDrop& Dnd(game::Interactable& toy) {
    return *toy.DragAndDrop;
}

TEST(InteractableDragAndDropTest, HeldObjectFollowsTheFingerOnTopWithoutGravityAndIsTossedGentlyWhenLetGo) {
    InteractionWorld w;
    game::Interactable& block = w.Toy("Block", {0.f, 0.25f, 0.f});
    w.t.StepFrames(5);
    const Vector2 from = w.ScreenOf(block);
    const Vector2 to = from + Vector2(160.f, 60.f);
    w.DragTo(0, from, to, 8);
    EXPECT_TRUE(Dnd(block).IsDragging);
    // One drag event for each of the eight steps; the release rules in the next test depend on
    // this count.
    EXPECT_EQ(Dnd(block).frameCount(), 8);
    EXPECT_EQ(block.View->layer(), 31);
    EXPECT_FALSE(block.Rigidbody->useGravity());
    EXPECT_FALSE(block.BetweenInteractablesCollider->enabled());
    // The toy is steered to a point above the finger by 6% of the screen's height, which would be
    // 36 pixels on a screen 600 high.
    EXPECT_FLOAT_EQ(Dnd(block).gestureScreenPosition().y, to.y + 0.06f * w.t.context().screen().height);
    EXPECT_EQ(w.kit->sfxChannels[0]->clip()->name(), "OnDrag");
    w.Hold(40);
    EXPECT_GT(block.transform().position().x, 0.5f) << "pulled toward the finger";
    // 0.25 is the toy's half height, so its underside must be at least 0.1 above the floor.
    EXPECT_GE(block.transform().position().y, 0.25f + 0.1f) << "held clear of the floor";

    // After forty still frames the toy may have caught up with the finger; a fresh move gives it a
    // speed worth comparing.
    w.Move(0, to + Vector2(40.f, 0.f));  // still pulling when let go
    const Vector3 pull = block.Rigidbody->velocity();
    ASSERT_GT(glm::length(pull), 0.1f);
    // Injected by hand with a single frame after it, so the velocity is read before gravity and
    // contacts have had much time to alter it.
    w.events().InjectPointer(0, engine::PointerPhase::Up, to);
    w.t.StepFrames(1);
    EXPECT_FALSE(Dnd(block).IsDragging);
    EXPECT_TRUE(block.Rigidbody->useGravity());
    EXPECT_EQ(block.View->layer(), 0);
    EXPECT_TRUE(block.BetweenInteractablesCollider->enabled());
    // A twentieth of the last pull, then physics takes over.
    EXPECT_LT(std::fabs(block.Rigidbody->velocity().x), std::fabs(pull.x) * 0.05f + 0.2f);
    // Either sign of rest will do, as a body can be almost still for a while before it is put to
    // sleep.
    ASSERT_TRUE(w.t.StepUntil(
        [&] { return block.Rigidbody->IsSleeping() || glm::length(block.Rigidbody->velocity()) < 1e-3f; },
        5.0));
    w.t.StepSeconds(0.5);  // a landing may stop it for a frame before the floor pushes it out
    EXPECT_NEAR(block.transform().position().y, 0.25f, 0.05f) << "fell to the floor";
}

TEST(InteractableDragAndDropTest, ReleaseVelocityDependsOnHowManyDragEventsCame) {
    struct Case {
        int steps;
        bool changeTransform;
        bool zeroBeforePush;
    };
    // Three or four drag events count as a tap and clear the speed, six keep part of it; five is
    // left open. The middle case also carries `ChangeTransformOnDrag`, which adds the push of 2
    // along z after the clearing.
    for (const Case c : {Case{3, false, true}, Case{4, true, true}, Case{6, false, false}}) {
        SCOPED_TRACE(c.steps);
        InteractionWorld w;
        game::Interactable& cup = w.Toy("Cup", {0.f, 0.25f, 0.f}, {}, [&](game::Interactable& i) {
            if (c.changeTransform) i.gameObject().AddComponent<game::ChangeTransformOnDrag>();
        });
        w.t.StepFrames(3);
        const Vector2 from = w.ScreenOf(cup);
        w.DragTo(0, from, from + Vector2(300.f, 100.f), c.steps);
        w.events().InjectPointer(0, engine::PointerPhase::Up, from + Vector2(300.f, 100.f));
        // Read the velocity in the frame's end: the release came in its Input phase.
        w.t.StepFrames(1);
        const Vector3 v = cup.Rigidbody->velocity();
        if (c.zeroBeforePush) {
            // The drag went 300 pixels to the right, so any speed kept from the pull would show in
            // x.
            EXPECT_NEAR(v.x, 0.f, 0.05f) << "a tap-like gesture drops straight down";
            EXPECT_NEAR(v.z, c.changeTransform ? 2.f : 0.f, 0.05f) << "the forward push of a posed object";
        } else {
            EXPECT_GT(v.x, 0.05f) << "a toss along the pull";
        }
    }
}

TEST(InteractableDragAndDropTest, AnObjectWithNoTakerJumpsBackAndFloatsThereUntilTheNextDrop) {
    InteractionWorld w;
    ToyOptions o;
    o.backToStart = true;
    game::Interactable& duck = w.Toy("Duck", {0.f, 1.5f, 0.f}, o, [](game::Interactable& i) {
        i.Rigidbody->SetUseGravity(false);  // placed on a shelf in mid-air
        // A view scale other than 1, so that restoring the starting scale can be told from
        // resetting it to 1.
        i.View->transform().SetLocalScale(Vector3(0.8f));
    });
    w.t.StepFrames(2);
    const Vector3 start = duck.transform().position();
    const Vector2 from = w.ScreenOf(duck);
    w.DragTo(0, from, from + Vector2(-200.f, 0.f), 8);
    w.Hold(30);
    // Spoils the scale while the toy is held; the jump back has to bring it from 2 to 0.8 again.
    duck.View->transform().SetLocalScale(Vector3(2.f));
    w.Up(0, from + Vector2(-200.f, 0.f));
    EXPECT_TRUE(duck.GetBusy()) << "busy through the jump";
    EXPECT_FALSE(duck.Rigidbody->useGravity());
    EXPECT_FALSE(duck.BetweenInteractablesCollider->enabled());
    // The jump lasts 0.4 seconds, with 0.05 to spare for whole frames. Position, scale and
    // collider are read only after busy clears, since they are still changing until then.
    ASSERT_TRUE(w.t.StepUntil([&] { return !duck.GetBusy(); }, 0.4 + 0.05));
    EXPECT_NEAR(glm::distance(duck.transform().position(), start), 0.f, 0.01f);
    EXPECT_NEAR(duck.View->transform().localScale().x, 0.8f, kEps);
    EXPECT_TRUE(duck.BetweenInteractablesCollider->enabled());
    w.t.StepSeconds(1.0);
    // A full second of falling would carry it far below the shelf, so an unchanged height means
    // gravity is still off.
    EXPECT_NEAR(duck.transform().position().y, start.y, 0.01f) << "no gravity after the jump";

    // The next drop lets it fall, and it jumps back again.
    w.DragTo(0, w.ScreenOf(duck), w.ScreenOf(duck) + Vector2(100.f, 0.f), 6);
    w.Up(0, w.ScreenOf(duck));
    ASSERT_TRUE(w.t.StepUntil([&] { return !duck.GetBusy(); }, 0.5));
    EXPECT_NEAR(glm::distance(duck.transform().position(), start), 0.f, 0.01f);
}

TEST(InteractableDragAndDropTest, ReceiversAreOfferedTheObjectNearestFirstAndTheTakerEndsTheOffer) {
    struct Case {
        bool nearTakes;
        // The exact order of calls counts: each receiver hears its exit before it is offered the
        // toy.
        Journal expected;
    };
    // Every receiver it was over hears it leave, also those after the taker.
    for (const Case& c : {Case{true, {"Near.Exit", "Near.Ended", "Far.Exit"}},
                          Case{false, {"Near.Exit", "Near.Ended", "Far.Exit", "Far.Ended"}}}) {
        SCOPED_TRACE(c.nearTakes);
        InteractionWorld w;
        game::Interactable& fruit = w.Toy("Fruit", {0.f, 0.25f, 0.f});
        w.t.StepFrames(2);
        // Both lie across the line from the camera to the held object; the far one is hit first
        // in the scene's order of creation.
        RecordingReceiver& far = w.Receiver("Far", {0.f, 1.5f, -1.f}, {8.f, 4.f, 0.5f}, true);
        // At z = -3 it is two units nearer the camera than the one at -1. Being created second, it
        // can come first in the list only through sorting by distance.
        RecordingReceiver& near = w.Receiver("Near", {0.f, 1.8f, -3.f}, {8.f, 4.f, 0.5f}, c.nearTakes);
        w.DragTo(0, w.ScreenOf(fruit), w.ScreenOf(fruit) + Vector2(20.f, 30.f), 6);
        w.Hold(3);
        // Stops the test here if either was missed, before the first entry is read.
        ASSERT_EQ(fruit.DragAndDrop->receiverCount(), 2);
        EXPECT_EQ(fruit.DragAndDrop->receiver(0), &near);
        EXPECT_GT(near.overs, 0);
        // Equal counts show that hovering reaches both receivers each time, even when the near one
        // would take the toy.
        EXPECT_EQ(near.overs, far.overs);
        w.Up(0, w.ScreenOf(fruit));
        // With a willing near receiver the far one gets its exit but no offer; with an unwilling
        // one the offer passes on, so `Far.Ended` follows.
        EXPECT_EQ(w.Take(), c.expected);
    }
}

TEST(InteractableDragAndDropTest, AReceiverLeftBehindHearsOneExitEvenWhenTheFingerIsStill) {
    InteractionWorld w;
    game::Interactable& ball = w.Toy("Ball", {0.f, 0.25f, 0.f});
    w.t.StepFrames(2);
    // Only 1.5 wide, so the ball is over it at the start but soon leaves it on the way to the
    // right.
    w.Receiver("Basket", {0.f, 1.f, -2.f}, {1.5f, 3.f, 0.5f}, true);
    const Vector2 from = w.ScreenOf(ball);
    w.DragTo(0, from, from + Vector2(0.f, 20.f), 6);
    ASSERT_EQ(ball.DragAndDrop->receiverCount(), 1);
    // The finger jumps 500 pixels at once and then rests. The ball lags behind, so it leaves the
    // basket during the still frames, when no drag event comes to report it.
    w.Move(0, from + Vector2(500.f, 20.f));
    w.Hold(40);  // the ball flies off to the right while the finger rests
    EXPECT_EQ(w.Take(), (Journal{"Basket.Exit"}));
    EXPECT_EQ(ball.DragAndDrop->receiverCount(), 0);
    // Further moves must not repeat the exit for a receiver that has already been dropped from the
    // list.
    w.Move(0, from + Vector2(510.f, 20.f));
    w.Move(0, from + Vector2(520.f, 20.f));
    EXPECT_TRUE(w.Take().empty()) << "once";
    w.Up(0, from);
    EXPECT_TRUE(w.Take().empty()) << "not offered: it is no longer under the ball";
}

TEST(InteractableDragAndDropTest, PausingOrTheTitleEndsAHeldDragAsALiftedFingerWould) {
    for (const game::GameState state : {game::GameState::Paused, game::GameState::GameTitle}) {
        InteractionWorld w;
        game::Interactable& toy = w.Toy("Toy", {0.f, 0.25f, 0.f});
        w.t.StepFrames(2);
        // This receiver refuses, yet it still has to be offered the toy: ending a drag this way
        // runs the normal drop and not a silent cancel.
        w.Receiver("Box", {0.f, 1.f, -2.f}, {3.f, 3.f, 0.5f}, false);
        w.DragTo(0, w.ScreenOf(toy), w.ScreenOf(toy) + Vector2(10.f, 20.f), 6);
        w.manager->SetGameState(game::GameState::Playing);
        EXPECT_TRUE(toy.DragAndDrop->IsDragging) << "playing changes nothing";
        w.manager->SetGameState(state);
        // No frame is stepped after the state change, so the drag must end within the call to
        // `SetGameState` itself.
        EXPECT_FALSE(toy.DragAndDrop->IsDragging);
        EXPECT_TRUE(toy.Rigidbody->useGravity());
        EXPECT_EQ(w.Take(), (Journal{"Box.Exit", "Box.Ended"}));
        // The finger is still down in the input system and lifts later; that late release must not
        // offer the toy a second time.
        w.Up(0, w.ScreenOf(toy));
        EXPECT_TRUE(w.Take().empty()) << "the finger's own release finds the drag over";
    }
}

TEST(InteractableDragAndDropTest, BusyObjectIgnoresTheFingerAndAStuckDragStaysUntilFree) {
    InteractionWorld w;
    game::Interactable& toy = w.Toy("Toy", {0.f, 0.25f, 0.f});
    w.t.StepFrames(2);
    toy.SetBusy(true);
    w.DragTo(0, w.ScreenOf(toy), w.ScreenOf(toy) + Vector2(100.f, 0.f), 6);
    EXPECT_FALSE(toy.DragAndDrop->IsDragging);
    EXPECT_EQ(toy.View->layer(), 0);
    // Lifts the finger of the ignored attempt, so that the next drag starts with a new press.
    w.Up(0, w.ScreenOf(toy));

    toy.SetBusy(false);
    w.DragTo(0, w.ScreenOf(toy), w.ScreenOf(toy) + Vector2(100.f, 0.f), 6);
    ASSERT_TRUE(toy.DragAndDrop->IsDragging);
    // Set after the drag has begun: being busy blocks the release as well as the start.
    toy.SetBusy(true);  // a prop took it into an animation while held
    w.Up(0, w.ScreenOf(toy));
    EXPECT_TRUE(toy.DragAndDrop->IsDragging) << "the release was ignored";
    toy.SetBusy(false);
    // The finger is already up and will send no second release, so the drag has to be ended by
    // hand once the toy is free.
    toy.DragAndDrop->CancelDrag();
    EXPECT_FALSE(toy.DragAndDrop->IsDragging);
}

TEST(InteractableDragAndDropTest, TwoFingersDragTwoObjectsAtOnce) {
    InteractionWorld w;
    game::Interactable& left = w.Toy("Left", {-2.f, 0.25f, 0.f});
    game::Interactable& right = w.Toy("Right", {2.f, 0.25f, 0.f});
    w.t.StepFrames(2);
    const Vector2 a = w.ScreenOf(left), b = w.ScreenOf(right);
    w.Down(0, a);
    w.Down(1, b);
    for (int i = 1; i <= 8; ++i) {
        // Both moves go in before the same frame, so the two drags advance together. After eight
        // steps the fingers are 120 and 200 pixels above their starts, which is why the right toy
        // must end up higher.
        w.events().InjectPointer(0, engine::PointerPhase::Move, a + Vector2(0.f, 15.f * i));
        w.events().InjectPointer(1, engine::PointerPhase::Move, b + Vector2(0.f, 25.f * i));
        w.t.StepFrames(1);
    }
    EXPECT_TRUE(left.DragAndDrop->IsDragging);
    EXPECT_TRUE(right.DragAndDrop->IsDragging);
    w.Hold(30);
    EXPECT_GT(left.transform().position().y, 0.7f);
    EXPECT_GT(right.transform().position().y, left.transform().position().y) << "each follows its own finger";
    // Lifting the second finger must end only its own drag; the first is still held and is checked
    // before it is let go.
    w.Up(1, b);
    EXPECT_TRUE(left.DragAndDrop->IsDragging);
    EXPECT_FALSE(right.DragAndDrop->IsDragging);
    w.Up(0, a);
    EXPECT_FALSE(left.DragAndDrop->IsDragging);
}

TEST(InteractableDragAndDropTest, ReceiverOfTheObjectItselfIsOffWhileHeldAndOverlapNudgesTowardTheCamera) {
    InteractionWorld w;
    engine::GameObject* own = nullptr;
    game::Interactable& tray = w.Toy("Tray", {0.f, 0.25f, 0.f}, {}, [&](game::Interactable& i) {
        // A child of the tray, so while held it would travel along under the tray's own drag.
        own = &w.t.Create("TrayReceiver", &i.gameObject());
        // The drag component sits on the touch collider's object, not on the toy's root, so it is
        // looked up there.
        i.TouchCollider->gameObject()
            .GetComponent<game::InteractableDragAndDrop>()
            ->ReceiverToDeactivateOnDrag = own;
    });
    w.Toy("Neighbour", {0.f, 0.25f, 0.f});  // standing in the same spot: the triggers overlap
    w.t.StepFrames(3);
    // Both toys start at the same point and must already know of the overlap, or the nudge at the
    // end would have nothing to react to.
    ASSERT_TRUE(tray.BetweenInteractablesTrigger->IsTouchingOtherInteractableTrigger);
    w.DragTo(0, w.ScreenOf(tray), w.ScreenOf(tray) + Vector2(0.f, 20.f), 3);
    EXPECT_FALSE(own->activeSelf());
    w.Up(0, w.ScreenOf(tray));
    EXPECT_TRUE(own->activeSelf());

    // Let go inside another thing, it is nudged toward the camera.
    w.t.StepFrames(3);
    ASSERT_TRUE(tray.BetweenInteractablesTrigger->IsTouchingOtherInteractableTrigger);
    // Gravity, floor contact and leftover speed are all removed first, so any speed along z
    // afterwards comes from the nudge alone.
    tray.Rigidbody->SetUseGravity(false);
    tray.transform().SetPosition({0.f, 0.4f, 0.f});  // off the floor's friction, still overlapping
    tray.Rigidbody->SetVelocity(Vector3(0.f));
    tray.DragAndDrop->AvoidOverlappingWithOtherInteractables();
    w.t.StepFrames(1);
    // The camera looks from negative z, so toward it means a negative speed.
    EXPECT_LT(tray.Rigidbody->velocity().z, -1e-3f);
}

TEST(InteractableDragAndDropTest, AHeldChildIsNeverOfferedToItsOwnBodyPartsAndSaysSomething) {
    InteractionWorld w;
    w.sounds->KidNormalSounds = {Clip("Giggle")};
    std::vector<RecordingReceiver*> parts;
    game::Interactable& child =
        w.Toy("Mia", {0.f, 0.5f, 0.f}, {{0.5f, 1.f, 0.4f}}, [&](game::Interactable& i) {
            i.gameObject().AddComponent<game::CharacterPose>();
            auto& character = i.gameObject().AddComponent<game::Character>();
            // Pointers to the character's four fields, so the loop can store each new part in its
            // own slot. `slots` and `names` must keep the same order.
            engine::Ref<engine::Collider>* slots[] = {&character.LeftArmReceiver, &character.RightArmReceiver,
                                                      &character.HeadReceiver, &character.BodyReceiver};
            const char* names[] = {"LeftArm", "RightArm", "Head", "Body"};
            for (int k = 0; k < 4; ++k) {
                engine::GameObject& part = w.t.Create(names[k], &i.gameObject());
                // On the receiver layer and willing to take anything, each part would be found and
                // offered the child if it stayed active during the drag.
                part.SetLayer(kReceiverLayer);
                auto& box = part.AddComponent<engine::BoxCollider>();
                box.SetSize(Vector3(0.4f));
                box.SetIsTrigger(true);
                parts.push_back(&part.AddComponent<RecordingReceiver>(w.journal, true));
                *slots[k] = &box;
            }
        });
    w.t.StepFrames(2);
    // The link from toy to character has to be in place before the drag, or the body parts would
    // not be known as its own.
    ASSERT_EQ(child.InteractableCharacter.get(), child.GetComponent<game::Character>());
    w.DragTo(0, w.ScreenOf(child), w.ScreenOf(child) + Vector2(40.f, 40.f), 6);
    ASSERT_TRUE(child.DragAndDrop->IsDragging);
    for (RecordingReceiver* part : parts) EXPECT_FALSE(part->gameObject().activeSelf());
    EXPECT_EQ(child.DragAndDrop->receiverCount(), 0);
    // The list holds a single clip, so the name is certain however the sound is picked. It plays
    // on a voice channel, apart from the effect channels.
    EXPECT_EQ(w.kit->voiceChannels[0]->clip()->name(), "Giggle");
    w.Up(0, w.ScreenOf(child));
    // Neither an exit nor an offer: the parts were never counted as receivers, and switching them
    // back on does not bring a late call.
    EXPECT_TRUE(w.Take().empty());
    for (RecordingReceiver* part : parts) EXPECT_TRUE(part->gameObject().activeSelf());
}

TEST(InteractableDragAndDropTest, ChangeTransformPosesTheViewWhileHeldAndAfter) {
    InteractionWorld w;
    game::ChangeTransformOnDrag* change = nullptr;
    game::Interactable& book = w.Toy("Book", {0.f, 0.25f, 0.f}, {}, [&](game::Interactable& i) {
        change = &i.gameObject().AddComponent<game::ChangeTransformOnDrag>();
        change->ScaleOnStartDrag = Vector3(1.3f);
        change->RotationOnStartDrag = {0.f, 0.f, 20.f};
        change->ScaleOnEndDrag = Vector3(0.9f);
    });
    w.t.StepFrames(2);
    // Lifts the view off its root by 0.3, so the check below can see that the drag brings it back
    // to zero.
    book.View->transform().SetLocalPosition({0.f, 0.3f, 0.f});
    w.DragTo(0, w.ScreenOf(book), w.ScreenOf(book) + Vector2(0.f, 30.f), 6);
    // The pose is reached over time, so a quarter of a second passes before it is compared; the
    // same wait follows the release.
    w.t.StepSeconds(0.25);
    EXPECT_NEAR(book.View->transform().localScale().x, 1.3f, kEps);
    EXPECT_NEAR(book.View->transform().localEulerAngles().z, 20.f, 0.01f);
    EXPECT_NEAR(book.View->transform().localPosition().y, 0.f, kEps);
    w.Up(0, w.ScreenOf(book));
    w.t.StepSeconds(0.25);
    EXPECT_NEAR(book.View->transform().localScale().x, 0.9f, kEps);
    // No end rotation was set, so the 20 degrees taken on while held must go back to 0, while the
    // scale goes to its own end value of 0.9 and not back to 1.
    EXPECT_NEAR(book.View->transform().localEulerAngles().z, 0.f, 0.01f);
}

TEST(InteractableDragAndDropTest, FloatingObjectKeepsStillUntilHandledOrBumpedByAnotherThing) {
    InteractionWorld w;
    game::UseGravityOnCollision* floating = nullptr;
    game::Interactable& cloud = w.Toy("Cloud", {0.f, 2.f, 0.f}, {}, [&](game::Interactable& i) {
        floating = &i.gameObject().AddComponent<game::UseGravityOnCollision>();
        // A solid box inside the cloud's own body. Keeping still for the next second also shows
        // that the cloud's own parts do not count as a bump.
        engine::GameObject& puff = w.t.Create("Puff", &i.gameObject());
        puff.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
    });
    w.t.StepSeconds(1.0);
    EXPECT_NEAR(cloud.transform().position().y, 2.f, 1e-3f);
    EXPECT_FALSE(cloud.SurfaceCollider->enabled());

    // Another toy dropped onto it.
    game::Interactable& ball = w.Toy("Ball", {0.f, 3.f, 0.f});
    // Waits for the flag and not for a fixed time, as the moment of contact depends on the fall.
    // The toy dropped from y = 3 is the only thing that can set it here.
    ASSERT_TRUE(w.t.StepUntil([&] { return floating->gravityActivated; }, 2.0));
    EXPECT_TRUE(cloud.Rigidbody->useGravity());
    w.t.StepSeconds(2.0);
    // Had only the flag changed, the cloud would still hang near y = 2.
    EXPECT_LT(cloud.transform().position().y, 1.f);
    (void)ball;

    // Handled: the colliders come back at once, gravity at the drop.
    InteractionWorld w2;
    // A world of its own, with no other toy in it, so only the finger can wake this one.
    game::UseGravityOnCollision* other = nullptr;
    game::Interactable& leaf = w2.Toy("Leaf", {0.f, 2.f, 0.f}, {}, [&](game::Interactable& i) {
        other = &i.gameObject().AddComponent<game::UseGravityOnCollision>();
    });
    w2.t.StepFrames(2);
    w2.DragTo(0, w2.ScreenOf(leaf), w2.ScreenOf(leaf) + Vector2(0.f, 30.f), 6);
    EXPECT_TRUE(other->gravityActivated);
    EXPECT_TRUE(leaf.SurfaceCollider->enabled());
    // The flag is already set, yet the drag itself keeps gravity off, as it does for other held
    // toys; the release below turns it on.
    EXPECT_FALSE(leaf.Rigidbody->useGravity());
    w2.Up(0, w2.ScreenOf(leaf));
    EXPECT_TRUE(leaf.Rigidbody->useGravity());
}

}  // namespace
