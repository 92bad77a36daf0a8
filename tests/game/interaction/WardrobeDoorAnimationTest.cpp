/*
 * Checks a wardrobe that opens by scaling its panel, lowering its rod and flipping its eyes while
 * the ordinary door leaf stays unturned. Wardrobe adds these parts to the shared door world before
 * it begins; the tests then click and compare the parts in mid-move and at rest.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "game/interaction/WardrobeDoorAnimation.h"
#include "tests/game/interaction/DoorWorld.h"

using door_test::DoorWorld;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Wardrobe : DoorWorld {
    game::WardrobeDoorAnimation* fold = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* rod = nullptr;
    engine::GameObject* eyes = nullptr;

    Wardrobe() {
        fold = &door->gameObject().AddComponent<game::WardrobeDoorAnimation>();
        engine::GameObject& body = *door->gameObject().parentObject();
        panel = &t.Create("WardrobeDoor", &body);
        rod = &t.Create("WardrobeRod", &body);
        // x and z are not 0, so a move that overwrote them along with y would be caught.
        rod->transform().SetLocalPosition({0.3f, 2.437732f, 0.1f});
        eyes = &t.Create("WardrobeEyes", panel);
        fold->WardrobeDoor = panel;
        fold->WardrobeRod = rod;
        fold->WardrobeEyes = eyes;
        // Comes last, so the animation has its three parts before the world begins.
        Begin();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(WardrobeDoorAnimationTest, OpeningFoldsTheDoorDropsTheRodAndFlipsTheEyesInsteadOfTurningTheLeaf) {
    Wardrobe w;
    w.Click();
    EXPECT_TRUE(w.door->GetIfDoorOpen());
    // The eyes' y scale runs from 1 to -1. InExpo is only about 0.03 at half time, so the expected
    // value is still near 0.94.
    w.t.StepFrames(3);  // 0.05 s: half the eyes' flip
    const float eyesEase = engine::ease::Evaluate(engine::Ease::InExpo, 0.5f);
    EXPECT_NEAR(w.eyes->transform().localScale().y, 1.f - 2.f * eyesEase, 0.05f);
    // Nine frames in all. InOutExpo is 0.5 at half time, so the panel is near 0.525 and the rod
    // near 1.505. The curve is steepest here, hence the wide tolerances.
    w.t.StepFrames(6);  // 0.15 s: half the fold
    const float foldEase = engine::ease::Evaluate(engine::Ease::InOutExpo, 0.5f);
    EXPECT_NEAR(w.panel->transform().localScale().y, 1.f + (0.05f - 1.f) * foldEase, 0.05f);
    EXPECT_NEAR(w.rod->transform().localPosition().y, 2.437732f + (0.573f - 2.437732f) * foldEase, 0.1f);
    EXPECT_TRUE(w.fold->IsMoving());

    // The extra frame makes up for the cast, which would cut a quotient just under 9 down to 8.
    w.t.StepFrames(static_cast<int>(0.15f / kFrame) + 1);
    EXPECT_FALSE(w.fold->IsMoving());
    ExpectNear(w.panel->transform().localScale(), {1.f, 0.05f, 1.f}, 1e-5f, "door folded up");
    ExpectNear(w.rod->transform().localPosition(), {0.3f, 0.573f, 0.1f}, 1e-5f, "rod down, x and z kept");
    ExpectNear(w.eyes->transform().localScale(), {1.f, -1.f, 1.f}, 1e-5f, "eyes flipped");
    EXPECT_NEAR(w.leafYaw(), 0.f, 1e-5f) << "the door's leaf is not turned";
    EXPECT_TRUE(w.inside->activeSelf());

    w.Click();
    w.t.StepSeconds(0.35);
    ExpectNear(w.panel->transform().localScale(), {1.f, 1.f, 1.f}, 1e-5f, "door unfolded");
    ExpectNear(w.rod->transform().localPosition(), {0.3f, 2.437732f, 0.1f}, 1e-5f, "rod back up");
    ExpectNear(w.eyes->transform().localScale(), {1.f, 1.f, 1.f}, 1e-5f, "eyes upright");
    EXPECT_FALSE(w.inside->activeSelf());
}

// A second click in mid-fold must reverse from the current pose; a jump to fully folded first
// would show as a panel scale of 0.05 one frame later.
TEST(WardrobeDoorAnimationTest, TappingMidFoldTurnsEveryPartBackFromWhereItIs) {
    Wardrobe w;
    w.Click();
    w.t.StepFrames(9);
    const float folded = w.panel->transform().localScale().y;
    const float rodY = w.rod->transform().localPosition().y;
    w.Click();
    w.t.StepFrames(1);
    EXPECT_NEAR(w.panel->transform().localScale().y, folded, 0.05f);
    EXPECT_NEAR(w.rod->transform().localPosition().y, rodY, 0.1f);
    w.t.StepSeconds(0.35);
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    ExpectNear(w.panel->transform().localScale(), {1.f, 1.f, 1.f}, 1e-5f, "door unfolded");
    EXPECT_NEAR(w.rod->transform().localPosition().y, 2.437732f, 1e-5f);
}

// Covers two ways a part can be missing, a destroyed object and an empty reference; the panel must
// still fold fully.
TEST(WardrobeDoorAnimationTest, MissingPartsAreSkipped) {
    Wardrobe w;
    engine::Destroy(w.rod);
    w.fold->WardrobeEyes = nullptr;
    w.t.StepFrames(1);
    w.Click();
    w.t.StepSeconds(0.35);
    EXPECT_NEAR(w.panel->transform().localScale().y, 0.05f, 1e-5f);
    // The test's own pointer still reaches the eyes, which keep their scale because the animation
    // no longer refers to them.
    EXPECT_NEAR(w.eyes->transform().localScale().y, 1.f, 1e-5f);
}

}  // namespace
