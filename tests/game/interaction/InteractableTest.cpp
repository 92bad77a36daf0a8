/*
 * Exercises a movable thing's life cycle: the layer switch while it is held, dying, and three ways
 * of coming back. Each toy is configured before it wakes, because the position, view scale,
 * rotation and layer it has then are what it later returns to. Timed respawns keep the toy busy
 * until the pop-in ends, so the tests step the engine until the busy flag clears;
 * RespawnImmediately is checked without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;

namespace {

constexpr float kEps = 1e-4f;

TEST(InteractableTest, HeldViewGoesOnTopAndBackWhileANestedInteractableKeepsItsOwnLayer) {
    InteractionWorld w;
    ToyOptions tray;
    // The layers 5, 7, 8 and 9 all differ, so after the restore each value shows whose remembered
    // layer was used.
    tray.viewLayer = 5;
    game::Interactable& holder = w.Toy("Tray", {0.f, 0.25f, 0.f}, tray);
    engine::GameObject& plain = w.t.Create("Rim", holder.View.get());
    plain.SetLayer(7);
    engine::GameObject& grand = w.t.Create("Handle", &plain);
    grand.SetLayer(8);
    ToyOptions cupOptions;
    cupOptions.viewLayer = 9;
    // The cup's root hangs under the tray's View, so a walk down from that View reaches the cup as
    // well as the plain children.
    game::Interactable& cup = w.Toy(
        "Cup", {0.f, 0.6f, 0.f}, cupOptions, [](game::Interactable&) {}, holder.View.get());

    holder.SetViewLayerOnTop(*holder.View);
    EXPECT_EQ(holder.View->layer(), 31);
    EXPECT_EQ(plain.layer(), 31);
    EXPECT_EQ(grand.layer(), 31);
    EXPECT_EQ(cup.View->layer(), 31) << "drawn on top with its holder";
    EXPECT_EQ(cup.gameObject().layer(), 0) << "its own root, touch area and colliders stay";

    holder.SetViewLayerOriginal(*holder.View);
    EXPECT_EQ(holder.View->layer(), 5);
    // The 7 given to the rim is gone: only a view's own layer is remembered, and it is spread over
    // the plain objects below it.
    EXPECT_EQ(plain.layer(), 5) << "plain children take the view's remembered layer";
    EXPECT_EQ(grand.layer(), 5);
    EXPECT_EQ(cup.View->layer(), 9) << "back to its own remembered layer, not the holder's";
}

TEST(InteractableTest, DeadObjectIsParkedAndRespawnPopsItInAtItsStartAfterARandomWait) {
    InteractionWorld w;
    game::Interactable& ball = w.Toy("Ball", {1.f, 0.25f, 0.f});
    // Taken before anything moves the ball. At y 0.25 a toy 0.5 high rests exactly on the floor.
    const Vector3 start = ball.transform().position();
    w.t.StepFrames(2);
    ball.transform().SetPosition({-2.f, 2.f, 1.f});
    ball.View->transform().SetLocalEulerAngles({0.f, 0.f, 45.f});

    ball.Die();
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_TRUE(ball.GetBusy());
    EXPECT_TRUE(ball.Rigidbody->isKinematic());
    EXPECT_TRUE(ball.SurfaceCollider->isTrigger());

    // The root is active again from here on, but the View stays off and the busy flag stays set
    // until later steps.
    ball.Respawn();
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_FALSE(ball.View->activeSelf()) << "invisible until the wait ends";
    EXPECT_NEAR(glm::distance(ball.transform().position(), start), 0.f, kEps);
    EXPECT_NEAR(ball.View->transform().localEulerAngles().z, 0.f, kEps);
    // The squashed scale is where the pop-in starts; it grows from here to the full scale of 1.
    EXPECT_EQ(ball.View->transform().localScale(), Vector3(0.4f, 0.8f, 0.4f));
    EXPECT_TRUE(ball.GetBusy());
    // A finger on it while it pops in is ignored.
    w.Down(0, w.ScreenOf(ball));
    // Moving 40 units would pass the drag threshold of 10, so only the busy state can be holding
    // the drag back.
    w.Move(0, w.ScreenOf(ball) + Vector2(0.f, 40.f));
    EXPECT_FALSE(ball.DragAndDrop->IsDragging);
    w.Up(0, w.ScreenOf(ball));

    // The random wait lasts at most 0.5 seconds; 0.05 is slack for frame steps.
    ASSERT_TRUE(w.t.StepUntil([&] { return ball.View->activeSelf(); }, 0.5 + 0.05));
    EXPECT_TRUE(ball.GetBusy());
    // Busy outlasts the wait: it ends with the pop-in, about half a second later, and only then
    // does physics get the body back.
    ASSERT_TRUE(w.t.StepUntil([&] { return !ball.GetBusy(); }, 0.55));
    EXPECT_EQ(ball.View->transform().localScale(), Vector3(1.f));
    EXPECT_FALSE(ball.Rigidbody->isKinematic());
    EXPECT_TRUE(ball.Rigidbody->useGravity());
    EXPECT_FALSE(ball.SurfaceCollider->isTrigger());
}

TEST(InteractableTest, DieAndRespawnStopsRunningTweensAndShrinksFromTheCurrentScale) {
    InteractionWorld w;
    game::Interactable& ball = w.Toy("Ball", {0.f, 0.25f, 0.f});
    w.t.StepFrames(1);
    // Both tweens last a second and are cut off after 0.3, so position and scale are partway when
    // the ball dies.
    engine::tween::Move(ball.transform(), {3.f, 0.25f, 0.f}, 1.f);
    engine::tween::Scale(ball.View->transform(), Vector3(2.f), 1.f);
    w.t.StepSeconds(0.3);
    const float scaleThen = ball.View->transform().localScale().x;
    ASSERT_GT(scaleThen, 1.f);

    ball.DieAndRespawn();
    EXPECT_TRUE(ball.gameObject().activeSelf()) << "back on to shrink";
    EXPECT_TRUE(ball.GetBusy());
    EXPECT_TRUE(ball.Rigidbody->isKinematic());
    const float xThen = ball.transform().position().x;
    w.t.StepFrames(2);
    EXPECT_FLOAT_EQ(ball.transform().position().x, xThen) << "the move stopped at once";
    EXPECT_LT(ball.View->transform().localScale().x, scaleThen);
    // After two frames the scale must lie between half and all of its value at death, which rules
    // out a jump to a fixed starting scale.
    EXPECT_GT(ball.View->transform().localScale().x, 0.5f * scaleThen) << "shrinking from where it was";
    // Shrinking 0.2, the longest wait 0.5, the pop-in 0.5 and 0.1 of slack make 1.3 seconds at
    // most.
    ASSERT_TRUE(w.t.StepUntil([&] { return !ball.GetBusy(); }, 0.2 + 0.5 + 0.5 + 0.1));
    EXPECT_NEAR(ball.transform().position().x, 0.f, kEps);
    EXPECT_EQ(ball.View->transform().localScale(), Vector3(1.f));
}

TEST(InteractableTest, RespawnImmediatelyResetsALiveObjectAndLeavesItsVelocity) {
    InteractionWorld w;
    // The scale of 0.7 is set before waking, so it becomes the remembered one; a reset to 1 would
    // fail below.
    game::Interactable& ball = w.Toy("Ball", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        i.View->transform().SetLocalScale(Vector3(0.7f));
    });
    w.t.StepFrames(1);
    ball.transform().SetPosition({2.f, 1.f, 0.f});
    ball.View->transform().SetLocalScale(Vector3(3.f));
    ball.View->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    ball.SetBusy(true);
    ball.Rigidbody->SetVelocity({1.f, 0.f, 0.f});

    ball.RespawnImmediately();
    EXPECT_NEAR(ball.transform().position().x, 0.f, kEps);
    EXPECT_NEAR(ball.View->transform().localEulerAngles().y, 0.f, kEps);
    EXPECT_EQ(ball.View->transform().localScale(), Vector3(0.7f)) << "the remembered scale, not one";
    EXPECT_FALSE(ball.GetBusy());
    // Position, rotation, scale and the busy flag are reset, but the body keeps moving at the
    // speed it had.
    EXPECT_FLOAT_EQ(ball.Rigidbody->velocity().x, 1.f);
}

TEST(InteractableTest, RespawnUsesAZeroViewRotationWhenTheObjectOverridesIt) {
    InteractionWorld w;
    game::Interactable& hat = w.Toy("Hat", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        // The view is really turned 30 degrees, so a result of 0 can only come from the flag set
        // next.
        i.View->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
        i.TouchCollider->gameObject()
            .GetComponent<game::InteractableDragAndDrop>()
            ->OverwriteInitialRotation = true;
    });
    EXPECT_NEAR(hat.DragAndDrop->GetViewInitialRotation().y, 0.f, kEps);
    hat.Die();
    hat.RespawnImmediately();
    EXPECT_NEAR(hat.View->transform().localEulerAngles().y, 0.f, kEps);
}

}  // namespace
