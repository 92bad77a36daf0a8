/*
 * Drives the traffic controller of a small street under a stepped test clock and checks which car
 * it picks, where that car starts, how long it waits and how a pause changes the loop. Street
 * builds the controller with four cars and runs one frame, after which the first drive is already
 * under way. The tests then call MoveCar or PauseCars and read the controller's public fields
 * between steps. The drive is drawn at random, so tests that need one direction redraw until it
 * comes, and others look at many draws together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "game/house/EnvironmentController.h"

using game::EnvironmentController;

namespace {

// The street stays inactive while its cars are listed, so the controller first runs with all four
// in place. Activating it and stepping one frame starts the first drive.
struct Street {
    engine::test::TestEngine t;
    EnvironmentController* traffic = nullptr;

    Street() {
        engine::GameObject& street = t.Create("Street");
        street.SetActive(false);
        traffic = &street.AddComponent<EnvironmentController>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& car = t.Create("Car" + std::to_string(i), &street);
            car.SetActive(false);  // parked out of sight until driven
            traffic->cars.emplace_back(&car);
        }
        street.SetActive(true);
        t.StepFrames(1);
    }
    engine::GameObject& car() { return *traffic->carMoving; }
    float carX() { return car().transform().position().x; }
    int activeCars() {
        int n = 0;
        for (const auto& c : traffic->cars) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    /// A new drive in the given direction (drawn again until it comes).
    void DriveFrom(int direction) {
        // The body runs before the test, so a drive that already has the wanted direction is still
        // replaced by a new one and its wait starts from this call.
        do traffic->MoveCar();
        while (traffic->direction != direction);
    }
};

TEST(EnvironmentControllerTest, EachDriveTakesOneOfTheFirstThreeCarsInItsDirectionsLane) {
    Street s;
    ASSERT_TRUE(s.traffic->carMoving) << "the first drive starts when the controller first runs";
    std::set<std::string> used;
    int directions[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        s.traffic->MoveCar();
        engine::GameObject& car = s.car();
        used.insert(car.name);
        ++directions[s.traffic->direction];
        EXPECT_EQ(s.activeCars(), 1) << "one car at a time";
        const engine::Vector3 at = car.transform().position();
        const float yaw = car.transform().eulerAngles().y;
        if (s.traffic->direction == 1) {
            EXPECT_FLOAT_EQ(at.x, -19.5f);
            EXPECT_FLOAT_EQ(at.z, 11.4f);
            EXPECT_NEAR(yaw, 0.f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(at.x, 76.f);
            EXPECT_FLOAT_EQ(at.z, 15.6f);
            EXPECT_NEAR(yaw, 180.f, 1e-3f);
        }
    }
    EXPECT_EQ(used, (std::set<std::string>{"Car0", "Car1", "Car2"}));
    // With even odds, 200 draws give about 100 each way with a spread of about 7, so 70 leaves a
    // margin of roughly four spreads.
    EXPECT_GT(directions[0], 70);
    EXPECT_GT(directions[1], 70);
}

TEST(EnvironmentControllerTest, ACarWaitsTwoToSixSecondsDrivesTenAndTheNextDriveFollows) {
    Street s;
    s.DriveFrom(1);
    engine::GameObject* car = &s.car();
    const double asked = s.t.time();
    s.t.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(s.carX(), -19.5f) << "still waiting";
    // The limit of 5 s after the 1.9 s already stepped reaches 6.9 s, just beyond the longest wait
    // of 6 s.
    ASSERT_TRUE(s.t.StepUntil([&] { return s.carX() > -19.5f; }, 5.0));
    const double started = s.t.time();
    EXPECT_GE(started - asked, 2.0);
    EXPECT_LE(started - asked, 6.0 + 1.0 / 60.0);
    // Keeps a copy of the handle, because the controller puts the next drive's tween in carTween
    // once this one ends.
    const engine::Tween drive = s.traffic->carTween;
    ASSERT_TRUE(s.t.StepUntil([&] { return !drive.IsActive(); }, 12.0));
    EXPECT_NEAR(s.t.time() - started, 10.0, 2.0 / 60.0);
    EXPECT_TRUE(s.traffic->carTween.IsActive()) << "the loop goes on by itself";
    EXPECT_FALSE(s.traffic->carTween == drive);
    // The next draw may pick the same car again, and then it is rightly still active.
    if (s.traffic->carMoving.get() != car) {
        EXPECT_FALSE(car->activeSelf());
    }
}

TEST(EnvironmentControllerTest, PauseStopsACarComingInFromTheLeftAndTheResumeBringsTheFourthCar) {
    Street s;
    s.DriveFrom(1);
    s.t.StepSeconds(0.5);
    // Only 0.5 s have passed, less than the shortest wait of 2 s, so the pause has to cancel a
    // drive whose car has not moved yet.
    s.traffic->PauseCars();
    EXPECT_TRUE(s.traffic->carsPaused);
    EXPECT_FALSE(s.traffic->carTween.IsActive()) << "stopped where it is";
    s.t.StepSeconds(15.0);
    EXPECT_FLOAT_EQ(s.carX(), -19.5f);
    EXPECT_EQ(s.traffic->TotalCars, 3);
    s.t.StepSeconds(0.6);
    EXPECT_FALSE(s.traffic->carsPaused) << "resumed 15.5 s after the pause";
    EXPECT_EQ(s.traffic->TotalCars, 4);
    EXPECT_TRUE(s.traffic->carTween.IsActive());

    std::set<std::string> used;
    for (int i = 0; i < 100; ++i) {
        s.traffic->MoveCar();
        used.insert(s.car().name);
    }
    // A single draw can miss the fourth car, so the test looks for it among 100 drives.
    EXPECT_TRUE(used.count("Car3"));
}

TEST(EnvironmentControllerTest, ACarDrivingRightToLeftFinishesItsDriveAndTheLoopWaits) {
    Street s;
    s.DriveFrom(0);
    s.traffic->PauseCars();
    EXPECT_TRUE(s.traffic->carTween.IsActive());
    s.t.StepSeconds(15.0);
    EXPECT_FLOAT_EQ(s.carX(), -19.5f) << "arrived";
    EXPECT_FALSE(s.traffic->carTween.IsActive()) << "no new drive while paused";
}

TEST(EnvironmentControllerTest, NoCarsIsReportedOnce) {
    engine::test::TestEngine t;
    engine::ScopedLogCapture log;
    auto& traffic = t.Create("Street").AddComponent<EnvironmentController>();
    t.StepFrames(1);
    traffic.MoveCar();
    // Both the controller's own first run and the explicit MoveCar find no cars, yet the log holds
    // one line for the two.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(traffic.carMoving);
}

}  // namespace
