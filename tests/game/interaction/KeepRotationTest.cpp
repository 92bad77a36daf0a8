/*
 * Turns a parent, first directly and then with an endless tween, and checks on every frame that a
 * child with KeepRotation stays unrotated in the world while its local position is left alone.
 */
#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "engine/runtime/TestSupport.h"
#include "game/interaction/KeepRotation.h"

namespace {

TEST(KeepRotationTest, StaysUprightWhileItsParentIsTurnedByHandOrByATween) {
    engine::test::TestEngine t;
    engine::GameObject& swing = t.Create("Swing");
    engine::GameObject& label = t.Create("Label", &swing);
    label.transform().SetLocalPosition({0.f, -1.f, 0.f});
    label.AddComponent<game::KeepRotation>();

    swing.transform().SetEulerAngles({0.f, 0.f, 40.f});
    t.StepFrames(1);
    engine::tween::Rotate(swing.transform(), {20.f, 60.f, -30.f}, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
    for (int frame = 0; frame < 90; ++frame) {
        t.StepFrames(1);
        const engine::Quaternion q = label.transform().rotation();
        // For a unit quaternion, w of 1 or -1 means no rotation, so this covers all three axes at
        // once.
        EXPECT_NEAR(std::abs(q.w), 1.f, 1e-5f) << "frame " << frame;
    }
    EXPECT_GT(std::abs(swing.transform().rotation().w - 1.f), 0.01f) << "the parent did turn";
    EXPECT_NEAR(label.transform().localPosition().y, -1.f, 1e-6f) << "only the rotation is held";
}

}  // namespace
