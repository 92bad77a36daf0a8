// The street and the shared effects on the real scenes: cars drive one at a time in the lane of
// their direction, a pause and resume brings the fourth car, and the effect pools wrap.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "tests/scenarios/NurseryLaunch.h"

using nursery_test::NurseryLaunch;

namespace {

// Drives are watched from outside by comparing tween handles, first with the three cars of a new
// game. A pause and its resume then raise the number of cars to four.
TEST(StreetAndEffectsTest, CarsDriveInTheLaneOfTheirDirectionAndTheFourthJoinsAfterAResume) {
    NurseryLaunch game;
    game.ToPlaying();
    game::EnvironmentController& street = game.street();
    ASSERT_EQ(street.cars.size(), 4u);
    std::set<std::string> used;
    std::set<int> directions;
    int drives = 0;
    engine::Tween drive;
    // Whole drives, one after another, as the traffic makes them.
    game.runner.Until(
        [&] {
            // A handle other than the remembered one means that a new drive has begun. The checks
            // inside therefore run once per drive, not once per frame.
            if (!(street.carTween == drive)) {
                drive = street.carTween;
                ++drives;
                used.insert(street.carMoving->name);
                directions.insert(street.direction);
                const float z = street.carMoving->transform().position().z;
                EXPECT_FLOAT_EQ(z, street.direction == 1 ? 11.4f : 15.6f);
                int shown = 0;
                // Counts over the whole list, so the fourth car must stay hidden too while it is
                // out of the traffic.
                for (const auto& car : street.cars) shown += car->activeSelf() ? 1 : 0;
                EXPECT_EQ(shown, 1);
            }
            // Twelve drives could all go the same way, so the loop also waits for the second
            // direction. The limit is 12 * 16.5 = 198 s, and the checks after it fail if the time
            // ran out first.
            return drives >= 12 && directions.size() == 2;
        },
        12 * 16.5);
    EXPECT_GE(drives, 12);
    EXPECT_EQ(directions.size(), 2u);
    EXPECT_FALSE(used.count("Car3")) << "three cars until a resume";

    // A car coming in from the left stops where it is; the traffic resumes 15.5 s later.
    do street.MoveCar();
    while (street.direction != 1);
    // The loop before this starts drives until one has direction 1, since the pause is to catch a
    // car of that direction.
    street.PauseCars();
    const float stoppedAt = street.carMoving->transform().position().x;
    // After 15.0 s the pause must still hold. The further 0.6 s makes 15.6 s, just past the resume
    // at 15.5 s.
    game.runner.Seconds(15.0);
    EXPECT_FLOAT_EQ(street.carMoving->transform().position().x, stoppedAt);
    game.runner.Seconds(0.6);
    EXPECT_FALSE(street.carsPaused);
    EXPECT_EQ(street.TotalCars, 4);
    // A new drive need not pick the fourth car at once, so up to 60 are started. Calling MoveCar
    // directly needs no simulated time, and the bound stops the loop if Car3 does not come.
    for (int i = 0; i < 60 && !used.count("Car3"); ++i) {
        street.MoveCar();
        used.insert(street.carMoving->name);
    }
    EXPECT_TRUE(used.count("Car3"));
}

TEST(StreetAndEffectsTest, EachEffectPoolWrapsToItsOldestInstance) {
    NurseryLaunch game;
    game.ToPlaying();
    game::EffectsController& effects = game.effects();
    // Pointers to members tie each pool to its show method and its counter, so one loop can test
    // the three alike.
    struct Pool {
        engine::GameObject* parent;
        void (game::EffectsController::*show)(const engine::Vector3&);
        int game::EffectsController::*counter;
    } pools[] = {{effects.TapParticles.get(), &game::EffectsController::ShowTapParticles,
                  &game::EffectsController::numTap},
                 {effects.DustParticles.get(), &game::EffectsController::ShowSmokeParticles,
                  &game::EffectsController::numDust},
                 {effects.SuccessParticles.get(), &game::EffectsController::ShowSuccessParticles,
                  &game::EffectsController::numSuccess}};
    for (const Pool& pool : pools) {
        ASSERT_NE(pool.parent, nullptr);
        const int count = pool.parent->transform().childCount();
        ASSERT_GE(count, 4) << pool.parent->name;
        // One call for each child leads the counter once round. With 4 instances it goes 1, 2, 3
        // and back to 0. A full round ends where it began, so the zero expected below also needs
        // the counter to have started at zero.
        for (int i = 0; i < count; ++i)
            (effects.*pool.show)({100.f + 50.f * static_cast<float>(i), 300.f, 0.f});
        EXPECT_EQ(effects.*pool.counter, 0) << pool.parent->name << " wrapped";
        // Lets the particles age. Without this the time of zero checked below would not prove a
        // restart.
        game.runner.Seconds(0.2);
        // None of the earlier effects was shown at this height, so an instance that was not moved
        // would fail the position check.
        const engine::Vector3 last{900.f, 500.f, 0.f};
        (effects.*pool.show)(last);
        engine::GameObject& first = pool.parent->transform().GetChild(0)->gameObject();
        EXPECT_TRUE(first.activeSelf());
        EXPECT_NEAR(glm::length(first.transform().position() - effects.CalculateWorldPosition(last)), 0.f,
                    1e-4f);
        auto* particles = first.GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        // No frame runs between the show call and this check, so the time must be exactly zero and
        // the particles must already be there.
        EXPECT_FLOAT_EQ(particles->time(), 0.f) << "restarted";
        EXPECT_GT(particles->particleCount(), 0);
        EXPECT_EQ(effects.*pool.counter, 1);
    }
}

}  // namespace
