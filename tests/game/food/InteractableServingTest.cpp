/*
 * Samples a container's pouring gesture over time: lift and tilt, a hold, the return, and what a
 * drop or cancel does to it. IsBusy marks a running gesture, and a second start during it changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/food/FoodWorld.h"

using namespace food_test;

namespace {

constexpr float kEps = 1e-3f;

struct ServingCase : FoodWorld {
    game::Interactable& jug = Server("Jug", {0.f, 0.25f, 0.f}, game::InteractableType::JUG);
    // Initialised from jug, as is view below, so jug must stay declared first.
    game::InteractableServing& serving = *jug.GetComponent<game::InteractableServing>();
    engine::Transform& view = jug.View->transform();
    ServingCase() { t.StepFrames(1); }
};

TEST(InteractableServingTest, PouringGestureTiltsAndLiftsThenComesBackInPointEightSeconds) {
    ServingCase w;
    w.serving.ShowServingTransition();
    EXPECT_TRUE(w.serving.IsBusy);
    w.t.StepSeconds(0.1);
    // The lift to 0.5 takes 0.2 s, so halfway through, at 0.1 s, the view is at 0.25.
    EXPECT_NEAR(w.view.localPosition().y, 0.25f, 0.03f) << "InOutQuad at half time";
    w.t.StepSeconds(0.15);
    EXPECT_NEAR(w.view.localPosition().y, 0.5f, kEps);
    EXPECT_NEAR(w.view.localEulerAngles().z, 90.f, 0.05f);

    w.serving.ShowServingTransition();  // held on over the receiver: no second gesture
    w.t.StepSeconds(0.1);
    EXPECT_NEAR(w.view.localPosition().y, 0.5f, kEps) << "still lifted until 0.4 s";
    w.t.StepSeconds(0.4);
    EXPECT_TRUE(w.serving.IsBusy) << "0.75 s";
    // The steps now total 0.82 s, just past the end at 0.8 s.
    w.t.StepSeconds(0.07);
    EXPECT_FALSE(w.serving.IsBusy);
    EXPECT_NEAR(glm::length(w.view.localPosition()), 0.f, kEps);
    // Adding 1 before the remainder puts angles on both sides of zero near 1: 359.99 becomes 0.99
    // instead of looking a full turn away.
    EXPECT_NEAR(std::fmod(w.view.localEulerAngles().z + 1.f, 360.f), 1.f, 0.05f);
}

TEST(InteractableServingTest, DropCancelsTheGestureAtOnceKeepingTheTilt) {
    ServingCase w;
    w.serving.ShowServingTransition();
    w.t.StepSeconds(0.3);
    w.serving.OnDrop();
    EXPECT_FALSE(w.serving.IsBusy);
    EXPECT_NEAR(glm::length(w.view.localPosition()), 0.f, kEps);
    const float tilt = w.view.localEulerAngles().z;
    w.t.StepSeconds(1.0);
    EXPECT_NEAR(w.view.localEulerAngles().z, tilt, 0.05f) << "no tween left running";
    EXPECT_NEAR(glm::length(w.view.localPosition()), 0.f, kEps);

    w.serving.ShowServingTransition();
    EXPECT_TRUE(w.serving.IsBusy) << "free to pour again";
}

TEST(InteractableServingTest, IdleCancelLeavesTheViewAlone) {
    ServingCase w;
    // An offset no gesture caused; cancelling while idle must not reset it to zero.
    w.view.SetLocalPosition({0.f, 0.2f, 0.f});
    w.serving.CancelServingTransition();
    EXPECT_NEAR(w.view.localPosition().y, 0.2f, kEps);
}

}  // namespace
