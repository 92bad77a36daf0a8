/*
 * Sends a train along waypoints on a test engine and checks its position, the waypoints it reports
 * and when it completes. The fixture parents the train to a room set off from the origin, so that
 * local and world positions differ, and records both callbacks. A test changes the path's
 * settings, calls Play or Restart, which place the train at once, and then steps time to move it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/PathAnimator.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"

using namespace engine;

namespace {

void ExpectAt(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class PathAnimatorTest : public ::testing::Test {
protected:
    PathAnimatorTest()
        : room(t.Create("Room")), train(t.Create("Train", &room)), path(train.AddComponent<PathAnimator>()) {
        room.transform().SetPosition({10.f, 0.f, 0.f});
        // A square of side 1 in the room's space.
        path.waypoints = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, {0.f, 0.f, 1.f}};
        path.onWaypointReached = [this](int i) { reached.push_back(i); };
        path.onComplete = [this] { ++completed; };
    }
    // Local to the room, which is the space the waypoints are in unless localSpace is turned off.
    Vector3 At() const { return train.transform().localPosition(); }

    test::TestEngine t;
    GameObject& room;
    GameObject& train;
    PathAnimator& path;
    std::vector<int> reached;
    int completed = 0;
};

TEST_F(PathAnimatorTest, MovesThroughTheWaypointsAndCompletesAtTheLast) {
    // Off the path, to show that Play moves the train to the first waypoint.
    train.transform().SetLocalPosition({5.f, 5.f, 5.f});
    EXPECT_FALSE(path.isPlaying());
    path.Play();
    EXPECT_TRUE(path.isPlaying());
    ExpectAt(At(), {0.f, 0.f, 0.f});  // put on the path at once
    t.StepSeconds(0.5);
    ExpectAt(At(), {0.5f, 0.f, 0.f});
    // At the default pace of one unit a second, 1.5 s cover the first side and half of the second.
    t.StepSeconds(1.0);
    ExpectAt(At(), {1.f, 0.f, 0.5f});
    EXPECT_EQ(path.waypointIndex(), 1);
    EXPECT_EQ(reached, std::vector<int>{1});
    t.StepSeconds(2.0);
    ExpectAt(At(), {0.f, 0.f, 1.f});
    // The starting point is not reported, only waypoints the train travels to.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(path.isComplete());
    EXPECT_FALSE(path.isPlaying());
    EXPECT_EQ(completed, 1);
    t.StepSeconds(1.0);
    EXPECT_EQ(completed, 1);
    // Play after completion runs again from the start.
    path.Play();
    ExpectAt(At(), {0.f, 0.f, 0.f});
    EXPECT_FALSE(path.isComplete());
}

TEST_F(PathAnimatorTest, PauseHoldsPlayAndResumeGoOnRestartBeginsAnew) {
    path.Play();
    t.StepSeconds(0.5);
    path.Pause();
    EXPECT_TRUE(path.isPaused());
    EXPECT_FALSE(path.isPlaying());
    t.StepSeconds(2.0);
    ExpectAt(At(), {0.5f, 0.f, 0.f});

    path.Play();  // a paused run goes on from where it stopped
    t.StepSeconds(1.0);
    ExpectAt(At(), {1.f, 0.f, 0.5f});
    path.Pause();
    t.StepSeconds(1.0);
    path.Resume();
    t.StepSeconds(0.25);
    ExpectAt(At(), {1.f, 0.f, 0.75f});

    path.Restart();
    ExpectAt(At(), {0.f, 0.f, 0.f});
    t.StepSeconds(0.25);
    ExpectAt(At(), {0.25f, 0.f, 0.f});
    // The run is not paused, so this must neither stop it nor start it over.
    path.Resume();  // nothing to resume
    EXPECT_TRUE(path.isPlaying());
}

TEST_F(PathAnimatorTest, ADurationSetsThePace) {
    path.duration = 2.f;  // 3 units in 2 s
    // A duration takes precedence over the speed: 3 units in 2 s is 1.5 units after one second,
    // halfway along the second side.
    path.speed = 100.f;
    path.Play();
    t.StepSeconds(1.0);
    ExpectAt(At(), {1.f, 0.f, 0.5f});
    // The extra frame makes sure that rounding in the summed frame times cannot leave the train
    // just short of the end.
    t.StepSeconds(1.0 + Clock::kFrameTime);
    EXPECT_TRUE(path.isComplete());
}

struct LapCase {
    float dt;
    int frames;
};

class PathAnimatorLapTest : public PathAnimatorTest, public ::testing::WithParamInterface<LapCase> {};

TEST_P(PathAnimatorLapTest, ALoopGoesRoundAndReportsEveryWaypointOnEachLap) {
    path.loop = true;  // closed: 4 units a lap
    path.speed = 2.f;
    path.Play();
    for (int i = 0; i < GetParam().frames; ++i) t.engine().Frame(GetParam().dt);  // 4.25 s: 8.5 units
    ExpectAt(At(), {0.5f, 0.f, 0.f});
    // 8.5 units are two laps of 4 and half a side. Closing a lap reports waypoint 0, and the order
    // is the same even when one frame of 4.25 s passes all eight.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_TRUE(path.isPlaying());
    EXPECT_EQ(completed, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, PathAnimatorLapTest,
                         ::testing::Values(LapCase{1.f / 60.f, 255}, LapCase{0.25f, 17}, LapCase{4.25f, 1}));

TEST_F(PathAnimatorTest, WorldSpaceAndFacingTheWay) {
    path.localSpace = false;
    path.orientToPath = true;
    path.waypoints = {{10.f, 0.f, 0.f}, {10.f, 0.f, 2.f}, {12.f, 0.f, 2.f}};
    path.Play();
    t.StepSeconds(1.0);
    ExpectAt(train.transform().position(), {10.f, 0.f, 1.f});
    ExpectAt(At(), {0.f, 0.f, 1.f});  // the room stands at x = 10
    ExpectAt(train.transform().forward(), {0.f, 0.f, 1.f});
    // Three units in all: two along z, then one along x, so the train now faces along x.
    t.StepSeconds(2.0);
    ExpectAt(train.transform().forward(), {1.f, 0.f, 0.f});
}

TEST_F(PathAnimatorTest, ADisabledObjectStandsStill) {
    path.Play();
    t.StepSeconds(0.5);
    // It is the parent that is switched off, so the train stops without being touched itself. Only
    // 0.5 + 0.25 s count.
    room.SetActive(false);
    t.StepSeconds(3.0);
    room.SetActive(true);
    t.StepSeconds(0.25);
    ExpectAt(At(), {0.75f, 0.f, 0.f});
}

TEST_F(PathAnimatorTest, CallbacksMayPauseOrRestart) {
    path.onWaypointReached = [this](int i) {
        reached.push_back(i);
        if (i == 1) path.Pause();
    };
    path.Play();
    // The part of the step left after the pause is dropped, not saved for later.
    t.engine().Frame(2.5f);  // would pass waypoint 2; the pause at 1 holds it there
    ExpectAt(At(), {1.f, 0.f, 0.f});
    EXPECT_EQ(reached, std::vector<int>{1});

    path.onWaypointReached = [this](int i) {
        reached.push_back(i);
        if (i == 2) path.Restart();
    };
    // The paused run goes on from waypoint 1, so 1 is not reported again. Waypoint 2 comes after
    // one unit, and the restart there drops the remaining half.
    path.Play();
    t.engine().Frame(1.5f);
    ExpectAt(At(), {0.f, 0.f, 0.f});
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
}

TEST_F(PathAnimatorTest, PathsThatGoNowhere) {
    ScopedLogCapture log;
    path.waypoints.clear();
    path.Play();
    EXPECT_FALSE(path.isPlaying());
    EXPECT_EQ(log.Count("no waypoints", LogLevel::Warning), 1);

    path.waypoints = {{2.f, 0.f, 0.f}};  // one point: there at once, then complete
    path.Play();
    ExpectAt(At(), {2.f, 0.f, 0.f});
    // Completion comes with the next frame, not inside Play.
    t.StepFrames(1);
    EXPECT_TRUE(path.isComplete());
    EXPECT_EQ(completed, 1);

    path.waypoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
    path.loop = true;  // a closed path of no length holds still
    path.Play();
    t.StepSeconds(1.0);
    EXPECT_TRUE(path.isPlaying());

    path.waypoints = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    path.speed = 0.f;
    // The closed path is still playing, so Restart puts the train at the start of the new one.
    // With a speed of 0 it stays there and one warning is logged.
    path.Restart();
    t.StepSeconds(1.0);
    ExpectAt(At(), {0.f, 0.f, 0.f});
    EXPECT_EQ(log.Count("no pace", LogLevel::Warning), 1);
}

}  // namespace
