/*
 * Checks how one child's face and body behave over time: blinking, eye sets, eating, surprise, and
 * what lasts through a disable. The fixture creates the child, takes its pose and steps one frame;
 * the tests then call the pose directly and read back eye height, visible eyes, mouth, busy flag
 * and animator state. Timed checks note the world's clock before the call under test and step
 * until a given offset from it is reached.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/characters/CharacterWorld.h"

using namespace character_test;

namespace {

struct PoseWorld : CharacterWorld {
    game::Character* child = nullptr;
    game::CharacterPose* pose = nullptr;
    PoseWorld() {
        child = &Child(CharacterName::COCO);
        pose = child->CharacterPose();
        t.StepFrames(1);
    }
    float EyeScaleY() const { return pose->EyesNormal->transform().localScale().y; }
};

TEST(CharacterPoseTest, BlinkingKeepsExactlyOnePendingBlinkWhateverAsksForAnimations) {
    PoseWorld w;
    // Taken before the first ShowAnimation, so it leaves the blink out. Four animation requests
    // and a direct Blink() must together add a single tween: a new request replaces the waiting
    // blink instead of queueing another.
    const int before = w.tweens().activeCount();
    for (const char* state : {"Idle", "Walk", "Run", "Idle"}) w.pose->ShowAnimation(state);
    w.pose->Blink();
    EXPECT_EQ(w.tweens().activeCount(), before + 1);

    // Over half a minute: one blink pending at every moment, each closing the eyes to 0.05 within
    // 2 to 4 seconds of the last and opening them again.
    int blinks = 0;
    // Two thresholds keep one blink from counting twice: it counts on falling below 0.5, and the
    // next can count only once the eyes are back above 0.999.
    bool closed = false;
    float minScale = 1.f;
    double lastOpen = w.t.time(), longestGap = 0.0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        w.t.StepFrames(1);
        ASSERT_EQ(w.tweens().activeCount(), before + 1) << "at " << w.t.time();
        ASSERT_TRUE(w.pose->IsBlinkPending());
        const float y = w.EyeScaleY();
        minScale = std::min(minScale, y);
        if (!closed && y < 0.5f) {
            closed = true;
            ++blinks;
            // The gap runs from open eyes to half-shut ones, so it includes a little of the
            // closing itself; the extra 0.1 s allowed below covers that.
            longestGap = std::max(longestGap, w.t.time() - lastOpen);
        } else if (closed && y > 0.999f) {
            closed = false;
            lastOpen = w.t.time();
        }
    }
    // Half a minute with 2 to 4 seconds between blinks: 30 / 4 gives at least 7 whole ones, 30 / 2
    // at most 15.
    EXPECT_GE(blinks, 7);
    EXPECT_LE(blinks, 15);
    EXPECT_LE(longestGap, 4.0 + 0.1);
    // The height is sampled once per frame, so the lowest point may fall between two samples;
    // hence the wide margin.
    EXPECT_NEAR(minScale, 0.05f, 0.2f);
}

TEST(CharacterPoseTest, AnAnimationAskedForMidBlinkOpensTheEyesAndPlaysTheState) {
    PoseWorld w;
    w.pose->ShowAnimation("Idle");
    // Five seconds outlasts the longest wait of 4, and stopping at the first frame below 0.9
    // catches the eyes in mid-blink.
    ASSERT_TRUE(w.t.StepUntil([&] { return w.EyeScaleY() < 0.9f; }, 5.0));
    w.pose->ShowAnimation("Walk");
    // No frame is stepped after the call, so ShowAnimation itself has to put the eyes back to full
    // height.
    EXPECT_FLOAT_EQ(w.EyeScaleY(), 1.f);
    EXPECT_EQ(w.pose->actualAnimation(), "Walk");
    EXPECT_EQ(w.pose->animator()->currentStateName(0), "Walk");
    EXPECT_TRUE(w.pose->IsBlinkPending());
}

TEST(CharacterPoseTest, ExactlyOneEyeSetShowsAfterEachEyeChange) {
    PoseWorld w;
    EXPECT_STREQ(w.pose->EyesShown(), "NORMAL");
    using Op = void (game::CharacterPose::*)();
    // SURPRISE is entered from both SMILE and NORMAL, and no set follows itself, so each call has
    // to hide the one before it.
    const std::pair<Op, const char*> ops[] = {{&game::CharacterPose::ShowEyesSmile, "SMILE"},
                                              {&game::CharacterPose::ShowEyesSurprise, "SURPRISE"},
                                              {&game::CharacterPose::ShowEyesNormal, "NORMAL"},
                                              {&game::CharacterPose::ShowEyesSurprise, "SURPRISE"}};
    for (const auto& [op, shown] : ops) {
        (w.pose->*op)();
        const int visible = w.pose->EyesNormal->activeSelf() + w.pose->EyesSmile->activeSelf() +
                            w.pose->EyesSurprise->activeSelf();
        EXPECT_EQ(visible, 1);
        EXPECT_STREQ(w.pose->EyesShown(), shown);
    }
}

TEST(CharacterPoseTest, EatingSmilesAndChewsFourTimesInOneAndAHalfSeconds) {
    PoseWorld w;
    const double start = w.t.time();
    w.pose->ShowEating();
    EXPECT_STREQ(w.pose->EyesShown(), "SMILE");
    // The mouth opens at every 0.4 s and shuts 0.2 s later; checked in the middle of each step.
    for (int step = 0; step < 8; ++step) {
        // Step 0 looks at 0.1 s (open), step 1 at 0.3 s (shut) and step 7 at 1.5 s (shut), so the
        // even steps are the four openings. Measuring from the start keeps frame rounding from
        // adding up.
        ASSERT_TRUE(w.t.StepUntil([&] { return w.t.time() - start >= 0.2 * step + 0.1; }, 2.0));
        SCOPED_TRACE(step);
        EXPECT_EQ(w.pose->IsMouthShown(), step % 2 == 0);
        EXPECT_STREQ(w.pose->EyesShown(), "SMILE");
    }
    ASSERT_TRUE(w.t.StepUntil([&] { return w.t.time() - start >= 1.65; }, 2.0));
    EXPECT_FALSE(w.pose->IsMouthShown());
    EXPECT_STREQ(w.pose->EyesShown(), "NORMAL");
    EXPECT_FALSE(w.child->interactable()->GetBusy()) << "eating never makes the child busy";
}

TEST(CharacterPoseTest, SurpriseJumpsAfterHalfASecondForTheLengthOfTheStateThatWasPlaying) {
    PoseWorld w;
    w.pose->ShowAnimation("Walk");
    // Read while Walk is still playing: this length, not that of Surprise, decides when the child
    // returns to Idle.
    const float length = w.pose->animator()->currentStateLength(0);
    const double start = w.t.time();
    w.pose->ShowSurpriseAnimation();
    EXPECT_TRUE(w.child->interactable()->GetBusy());
    ASSERT_TRUE(w.t.StepUntil([&] { return w.t.time() - start >= 0.55; }, 2.0));
    EXPECT_EQ(w.pose->actualAnimation(), "Surprise");
    EXPECT_STREQ(w.pose->EyesShown(), "SURPRISE");
    EXPECT_TRUE(w.child->interactable()->GetBusy());
    ASSERT_TRUE(w.t.StepUntil([&] { return w.t.time() - start >= 0.5 + length + 0.05; }, 5.0));
    EXPECT_EQ(w.pose->actualAnimation(), "Idle");
    EXPECT_STREQ(w.pose->EyesShown(), "NORMAL");
    EXPECT_FALSE(w.child->interactable()->GetBusy());
}

TEST(CharacterPoseTest, NoSurpriseWhileASeatHoldsTheChild) {
    PoseWorld w;
    w.pose->AllowPoseChange = false;
    w.pose->ShowSurpriseAnimation();
    EXPECT_FALSE(w.child->interactable()->GetBusy());
    // Long enough to outlast the half-second delay, so a surprise that was merely postponed would
    // show up here.
    w.t.StepSeconds(3.0);
    EXPECT_EQ(w.pose->actualAnimation(), "Idle");
    EXPECT_STREQ(w.pose->EyesShown(), "NORMAL");
}

TEST(CharacterPoseTest, ADisabledAndReenabledChildShowsTheSameFaceAndReplaysItsState) {
    PoseWorld w;
    w.pose->ShowAnimation("Run");
    w.pose->ShowEyesSmile();
    w.pose->SetMouthVisible(true);
    // Lets Run move on from its start, so that a small normalizedTime later means a replay.
    w.t.StepSeconds(0.3);
    w.child->gameObject().SetActive(false);
    w.t.StepSeconds(1.0);
    w.child->gameObject().SetActive(true);
    w.t.StepFrames(1);
    EXPECT_STREQ(w.pose->EyesShown(), "SMILE");
    EXPECT_TRUE(w.pose->IsMouthShown());
    EXPECT_EQ(w.pose->animator()->currentStateName(0), "Run");
    EXPECT_LT(w.pose->animator()->GetCurrentStateInfo(0).normalizedTime, 0.2f) << "played again from its start";
    EXPECT_TRUE(w.pose->IsBlinkPending()) << "blinking goes on through a disable";
}

TEST(CharacterPoseTest, EveryStateTheGameAsksForIsThereWithItsLength) {
    PoseWorld w;
    const engine::Animator& animator = *w.pose->animator();
    struct Case {
        const char* state;
        float length;
    };
    for (const Case c : {Case{"Idle", content::characters::kIdleSeconds}, Case{"Walk", content::characters::kWalkSeconds},
                         Case{"Run", content::characters::kRunSeconds},
                         Case{"Surprise", content::characters::kSurpriseSeconds},
                         Case{"SitDown", content::characters::kSitDownSeconds}}) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(animator.HasState(c.state));
        // The length is read without stepping a frame, so the animator must already be in the new
        // state when ShowAnimation returns.
        w.pose->ShowAnimation(c.state);
        EXPECT_FLOAT_EQ(animator.currentStateLength(0), c.length);
    }
}

TEST(CharacterPoseTest, TheBodyMovesInEveryState) {
    PoseWorld w;
    engine::Transform& leg = w.child->transform().Find("View/LeftLeg")->gameObject().transform();
    engine::Transform& body = w.child->transform().Find("View/Body")->gameObject().transform();
    for (const char* state : {"Idle", "Walk", "Run", "Surprise", "SitDown"}) {
        SCOPED_TRACE(state);
        w.pose->ShowAnimation(state);
        // Two frames let the new state pose the limbs first; otherwise the change from the
        // previous state's pose could pass for movement.
        w.t.StepFrames(2);
        const engine::Vector3 legAt = engine::math::ToEuler(leg.localRotation());
        const engine::Vector3 bodyAt = body.localPosition();
        w.t.StepSeconds(0.2);
        const bool moved = glm::distance(engine::math::ToEuler(leg.localRotation()), legAt) > 0.5f ||
                           glm::distance(body.localPosition(), bodyAt) > 1e-4f;
        EXPECT_TRUE(moved);
    }
}

}  // namespace
