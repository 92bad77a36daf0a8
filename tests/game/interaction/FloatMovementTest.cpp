/*
 * Compares `FloatMovement` with a sine worked out here from the engine's clock, then checks its
 * random extra speed. The component takes its start position, start angle and final speeds in its
 * first frame, so each test sets the fields first, steps one frame and only then reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/TestSupport.h"
#include "game/interaction/FloatMovement.h"

namespace {

// Multiplied in double and narrowed last, to stay within the tight 1e-5 tolerance below.
float Wave(float amplitude, float speed, double t) {
    return amplitude * static_cast<float>(std::sin(static_cast<double>(speed) * t));
}

// Euler angles may come back just under a full turn: 359.5 becomes -0.5 and can be compared with
// 0.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

TEST(FloatMovementTest, SwaysInXAndYAndRocksAboutTheViewAxisAroundWhereItStarted) {
    engine::test::TestEngine t;
    engine::GameObject& sky = t.Create("Sky");
    sky.transform().SetEulerAngles({0.f, 30.f, 0.f});  // a turned parent: the sway stays local
    engine::GameObject& cloud = t.Create("Cloud", &sky);
    cloud.transform().SetLocalPosition({1.f, 4.f, 7.f});
    cloud.transform().SetEulerAngles({0.f, 0.f, 10.f});
    auto& f = cloud.AddComponent<game::FloatMovement>();
    f.amplitudeX = 0.5f;
    f.speedX = 1.f;
    f.amplitudeY = 0.2f;
    f.speedY = 2.f;
    f.amplitudeRot = 5.f;
    f.speedRot = 3.f;

    t.StepFrames(1);
    EXPECT_FLOAT_EQ(f.initPosX, 1.f);
    EXPECT_FLOAT_EQ(f.initPosY, 4.f);
    EXPECT_NEAR(f.initRotation, 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(f.speedX, 1.f) << "no random extra without a deviation";
    // Eighteen passes of seven frames, so the waves are sampled at many phases, not only near the
    // start.
    for (int frame = 0; frame < 120; frame += 7) {
        t.StepFrames(7);
        const double now = t.time();
        const engine::Vector3 p = cloud.transform().localPosition();
        EXPECT_NEAR(p.x, 1.f + Wave(0.5f, 1.f, now), 1e-5f);
        EXPECT_NEAR(p.y, 4.f + Wave(0.2f, 2.f, now), 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 7.f);
        const engine::Vector3 e = cloud.transform().eulerAngles();
        EXPECT_NEAR(Signed(e.z), 10.f + Wave(5.f, 3.f, now), 1e-3f);
        EXPECT_NEAR(Signed(e.x), 0.f, 1e-3f);
        EXPECT_NEAR(Signed(e.y), 0.f, 1e-3f) << "upright in the world, whatever the parent's turn";
    }
}

TEST(FloatMovementTest, ARandomExtraSpeedPutsFloatersOutOfStep) {
    engine::test::TestEngine t;
    game::FloatMovement* floaters[3];
    for (auto*& f : floaters) {
        f = &t.Create("Cloud").AddComponent<game::FloatMovement>();
        f->speedX = 1.f;
        f->speedY = 2.f;
        f->randomDesviation = 0.5f;
        f->amplitudeX = 1.f;
    }
    t.StepFrames(1);
    for (auto* f : floaters) {
        EXPECT_GE(f->speedX, 1.f);
        EXPECT_LE(f->speedX, 1.5f);
        EXPECT_GE(f->speedY, 2.f);
        EXPECT_LE(f->speedY, 2.5f);
        // The base speeds differ, 1 and 2, so they are taken off first; only the two random extras
        // are compared.
        EXPECT_NE(f->speedX - 1.f, f->speedY - 2.f) << "drawn apart for each axis";
    }
    EXPECT_NE(floaters[0]->speedX, floaters[1]->speedX);
    EXPECT_NE(floaters[1]->speedX, floaters[2]->speedX);
}

}  // namespace
