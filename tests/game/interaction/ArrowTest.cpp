/*
 * Checks the hint arrow's sideways swing: local x follows a sine around the x it had at the start,
 * while y and z stay put.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/TestSupport.h"
#include "game/interaction/Arrow.h"

namespace {

TEST(ArrowTest, BobsSideToSideAroundItsStartingXKeepingYAndZ) {
    engine::test::TestEngine t;
    engine::GameObject& parent = t.Create("Hint");
    // The shifted parent puts the arrow at world x 12 and local x 2, so mixing up the two would
    // show.
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    engine::GameObject& arrow = t.Create("Arrow", &parent);
    arrow.transform().SetLocalPosition({2.f, 1.f, -3.f});
    auto& bob = arrow.AddComponent<game::Arrow>();
    bob.Amplitude = 0.5f;

    t.StepFrames(1);
    EXPECT_FLOAT_EQ(bob.m_initPosX, 2.f) << "the local x, not the world x";
    float lowest = 10.f, highest = -10.f;
    // 90 frames are 1.5 s and one swing at 6 radians a second takes about 1.05 s, so both ends,
    // 1.5 and 2.5, are reached.
    for (int frame = 0; frame < 90; ++frame) {
        t.StepFrames(1);
        const engine::Vector3 p = arrow.transform().localPosition();
        EXPECT_NEAR(p.x, 2.f + 0.5f * static_cast<float>(std::sin(6.0 * t.time())), 1e-5f);
        EXPECT_FLOAT_EQ(p.y, 1.f);
        EXPECT_FLOAT_EQ(p.z, -3.f);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    }
    EXPECT_NEAR(lowest, 1.5f, 0.01f);
    EXPECT_NEAR(highest, 2.5f, 0.01f);
}

}  // namespace
