/*
 * Checks that effects appear at the world point under a screen position and that each kind cycles
 * through its own pool. Effects builds a tagged main camera, the controller and three pools of
 * inactive one-shot bursts, then steps a frame. A Show call places and plays the instance its
 * counter points at, then moves the counter on, wrapping at the pool's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/TestSupport.h"
#include "game/house/EffectsController.h"

using game::EffectsController;

namespace {

struct Effects {
    engine::test::TestEngine t;
    engine::Camera* camera = nullptr;
    EffectsController* effects = nullptr;

    explicit Effects(int tapInstances = 3) {
        engine::GameObject& cam = t.Create("Main Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        cam.transform().SetPosition({2.f, 4.f, -9.7f});
        // With the camera tilted and off the origin, straight ahead is not the world's z axis, so
        // a position that ignored the rotation would fail.
        cam.transform().SetEulerAngles({10.f, 0.f, 0.f});
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& root = t.Create("Effects");
        effects = &root.AddComponent<EffectsController>();
        effects->TapParticles = &Pool(root, "TapParticles", tapInstances);
        effects->DustParticles = &Pool(root, "DustParticles", 4);
        effects->SuccessParticles = &Pool(root, "SuccessParticles", 4);
        t.StepFrames(1);
    }
    engine::GameObject& Pool(engine::GameObject& root, const std::string& name, int count) {
        engine::GameObject& pool = t.Create(name, &root);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& instance = t.Create(name + std::to_string(i), &pool);
            auto& burst = instance.AddComponent<engine::ParticleSystem>();
            // Neither looping nor steady emission: all particles come from one burst of 8 at time
            // 0, which makes the count after a restart exact.
            burst.loop = false;
            burst.emissionRate = 0.f;
            burst.bursts = {{0.f, 8}};
            // Instances start inactive, so an active one is proof that it has been shown.
            instance.SetActive(false);
        }
        return pool;
    }
    engine::GameObject& Instance(engine::GameObject& pool, int i) {
        return pool.transform().GetChild(i)->gameObject();
    }
};

TEST(EffectsControllerTest, TheScreenCentreGivesAPointTwelveUnitsStraightAhead) {
    Effects e;
    // No screen size is passed to the engine, so this centre relies on a default of 1280 by 720.
    const engine::Vector3 centre(640.f, 360.f, 0.f);
    const engine::Ray ray = e.camera->ScreenPointToRay({640.f, 360.f});
    const engine::Vector3 at = e.effects->CalculateWorldPosition(centre);
    // The 12 units are measured from the ray's origin, not from the camera's position.
    EXPECT_NEAR(glm::length(at - ray.origin), 12.f, 1e-4f);
    const engine::Vector3 ahead = glm::normalize(at - e.camera->transform().position());
    EXPECT_NEAR(glm::dot(ahead, e.camera->transform().forward()), 1.f, 1e-5f);
}

TEST(EffectsControllerTest, TheFourthTapInAPoolOfThreeRestartsTheFirstAtTheNewPlace) {
    Effects e;
    engine::GameObject& pool = *e.effects->TapParticles;
    const engine::Vector3 taps[] = {{100, 100, 0}, {300, 200, 0}, {500, 600, 0}, {900, 400, 0}};
    for (int i = 0; i < 3; ++i) {
        e.effects->ShowTapParticles(taps[i]);
        EXPECT_TRUE(e.Instance(pool, i).activeSelf());
        // The counter names the next instance to use: 1, 2, then back to 0 after the third tap.
        EXPECT_EQ(e.effects->numTap, (i + 1) % 3);
    }
    // Lets the first burst age, so that a restart to time 0 can be told from one that simply kept
    // playing.
    e.t.StepSeconds(0.3);
    auto* first = e.Instance(pool, 0).GetComponent<engine::ParticleSystem>();
    EXPECT_GT(first->time(), 0.25f);
    e.effects->ShowTapParticles(taps[3]);
    // The fourth tap used index 0 again and left the counter at 1.
    EXPECT_EQ(e.effects->numTap, 1);
    EXPECT_FLOAT_EQ(first->time(), 0.f) << "restarted from the beginning";
    // The 8 particles of the first tap must be cleared on restart; otherwise up to 16 would be
    // counted.
    EXPECT_EQ(first->particleCount(), 8) << "only the new burst";
    const engine::Vector3 expected = e.effects->CalculateWorldPosition(taps[3]);
    EXPECT_NEAR(glm::length(e.Instance(pool, 0).transform().position() - expected), 0.f, 1e-4f);
    EXPECT_NEAR(
        glm::length(e.Instance(pool, 1).transform().position() - e.effects->CalculateWorldPosition(taps[1])),
        0.f, 1e-4f)
        << "the others stay where they were";
}

TEST(EffectsControllerTest, EachEffectHasItsOwnPoolAndCounter) {
    Effects e;
    e.effects->ShowSmokeParticles({10, 10, 0});
    e.effects->ShowSmokeParticles({20, 10, 0});
    e.effects->ShowSuccessParticles({30, 10, 0});
    // The dust and success calls must leave the tap counter alone. Their own counters read 2 and
    // 1, short of wrapping in pools of four.
    EXPECT_EQ(e.effects->numTap, 0);
    EXPECT_EQ(e.effects->numDust, 2);
    EXPECT_EQ(e.effects->numSuccess, 1);
    EXPECT_TRUE(e.Instance(*e.effects->DustParticles, 1).activeSelf());
    EXPECT_TRUE(e.Instance(*e.effects->SuccessParticles, 0).activeSelf());
    EXPECT_FALSE(e.Instance(*e.effects->TapParticles, 0).activeSelf());
}

TEST(EffectsControllerTest, AnEmptyPoolIsReportedAndSkipped) {
    // The tap pool exists but holds no instances, so there is nothing to play: one log line is
    // expected and the counter stays put.
    Effects e(0);
    engine::ScopedLogCapture log;
    e.effects->ShowTapParticles({10, 10, 0});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(e.effects->numTap, 0);
}

}  // namespace
