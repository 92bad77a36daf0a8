/*
 * Checks delayed calls and coroutine routines by advancing a simulated clock at 60 frames a second
 * and looking at what ran after a given number of steps. Both kinds of work are started through a
 * component, so the tests also cover what happens to them when its object is deactivated or
 * destroyed. Callbacks and routines write to local variables of the test, which the assertions
 * read between steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() : owner(t.Create("Owner")), c(owner.AddComponent<coretest::Plain>()) {}

    /// Frame on which the clock first reaches `seconds`, counting from now.
    int FramesFor(double seconds) { return static_cast<int>(std::llround(seconds * 60.0)); }

    // Declared first because members are initialized in this order and the two references below
    // are obtained from the engine.
    test::TestEngine t;
    GameObject& owner;
    coretest::Plain& c;
};

TEST_F(SchedulerTest, DelayedCallRunsOnTheFrameItIsDue) {
    int calls = 0;
    c.Invoke("Eat", 1.0, [&] { ++calls; });
    EXPECT_TRUE(c.IsInvoking("Eat"));
    // One second is 60 frames, so 59 steps leave the call one frame short.
    t.StepFrames(FramesFor(1.0) - 1);
    EXPECT_EQ(calls, 0);
    t.StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.IsInvoking("Eat"));
}

TEST_F(SchedulerTest, CancelByNameLeavesTheOthers) {
    std::vector<std::string> ran;
    c.Invoke("Eat", 0.5, [&] { ran.push_back("Eat"); });
    // A second call under a name joins the first instead of replacing it; the cancel below has to
    // remove both.
    c.Invoke("Eat", 0.6, [&] { ran.push_back("Eat2"); });
    c.Invoke("Blink", 0.5, [&] { ran.push_back("Blink"); });
    c.CancelInvoke("Eat");
    EXPECT_FALSE(c.IsInvoking("Eat"));
    EXPECT_TRUE(c.IsInvoking("Blink"));
    // Long enough for the calls at 0.5 and 0.6 seconds to have run, had they not been cancelled.
    t.StepSeconds(1.0);
    EXPECT_EQ(ran, std::vector<std::string>{"Blink"});
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(SchedulerTest, RepeatingCallAndRescheduleFromInside) {
    int repeats = 0;
    c.InvokeRepeating("Tick", 0.5, 1.0, [&] { ++repeats; });
    t.StepSeconds(2.6);
    EXPECT_EQ(repeats, 3);  // at 0.5, 1.5 and 2.5
    c.CancelInvoke("Tick");

    // A call that schedules itself again under the same name, as blinking does.
    int blinks = 0;
    // A std::function rather than auto, because the lambda refers to itself by name.
    std::function<void()> blink = [&] {
        ++blinks;
        // The new call takes the same name while the old one is still running, so finishing the
        // old one must not remove it.
        c.Invoke("Blink", 1.0, blink);
    };
    c.Invoke("Blink", 1.0, blink);
    t.StepSeconds(3.0);
    // Due at 1, 2 and 3 seconds; the third run has already queued a fourth.
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(c.IsInvoking("Blink"));
}

TEST_F(SchedulerTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    int calls = 0;
    c.Invoke("A", 0.5, [&] { ++calls; });
    // Inactive objects keep their delayed calls, in contrast to routines, which deactivation ends.
    owner.SetActive(false);
    t.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
    owner.SetActive(true);
    c.Invoke("A", 0.5, [&] { ++calls; });
    Destroy(&owner);
    t.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
    // The call is dropped from the queue, not merely skipped when it falls due.
    EXPECT_EQ(t.context().scheduler().pendingInvokes(), 0u);
}

TEST_F(SchedulerTest, ManyCallsDueInOneFrameRunInTimeOrder) {
    std::vector<int> order;
    // Scheduled latest first, from 9 ms down to 0. A frame lasts about 16.7 ms, so one step makes
    // all ten due and the order must come from their times.
    for (int i = 9; i >= 0; --i) c.Invoke("N", 0.001 * i, [&order, i] { order.push_back(i); });
    t.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// ---- routines --------------------------------------------------------------------------------

struct Guard {
    // Points to a flag in the test, which outlives the coroutine frame holding the guard.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

TEST_F(SchedulerTest, RoutineWaitsSecondsFramesAndConditions) {
    std::vector<std::string> steps;
    bool go = false;
    // The captures live in the lambda object, not in the coroutine frame, so `routine` has to stay
    // in scope until the coroutine has finished.
    auto routine = [&]() -> Routine {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await Frames(2);
        steps.push_back("two frames");
        co_await Seconds(0.5);
        steps.push_back("half a second");
        co_await Until([&] { return go; });
        steps.push_back("condition");
    };
    c.StartRoutine(routine());
    // StartRoutine runs the body up to its first co_await before it returns.
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    t.StepFrames(1);
    EXPECT_EQ(steps.back(), "next frame");
    t.StepFrames(2);
    EXPECT_EQ(steps.back(), "two frames");
    // Half a second is 30 frames: 29 are not enough and the next one resumes it.
    t.StepFrames(FramesFor(0.5) - 1);
    EXPECT_EQ(steps.back(), "two frames");
    t.StepFrames(1);
    EXPECT_EQ(steps.back(), "half a second");
    t.StepFrames(10);
    EXPECT_EQ(steps.back(), "half a second");
    go = true;
    // The condition is looked at again in a frame, so setting `go` between frames takes effect
    // with the next step.
    t.StepFrames(1);
    EXPECT_EQ(steps.back(), "condition");
    EXPECT_EQ(t.context().scheduler().liveRoutines(), 0u);
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> steps;
    auto inner = [&]() -> Routine {
        steps.push_back(2);
        co_await Seconds(0.1);
        steps.push_back(3);
    };
    auto outer = [&]() -> Routine {
        steps.push_back(1);
        // Awaiting a routine runs it inside this one; 4 is reached after the inner body has ended,
        // not at its first wait.
        co_await inner();
        steps.push_back(4);
    };
    c.StartRoutine(outer());
    t.StepSeconds(0.2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesForGoodAndFreesTheirFrames) {
    bool destroyed = false;
    int resumed = 0;
    auto routine = [&]() -> Routine {
        // A local of the coroutine, so its destructor reports the moment the suspended frame is
        // freed.
        Guard g{&destroyed};
        co_await Seconds(0.5);
        ++resumed;
    };
    c.StartRoutine(routine());
    owner.SetActive(false);
    // Freed inside SetActive, with no step in between.
    EXPECT_TRUE(destroyed);
    owner.SetActive(true);
    t.StepSeconds(1.0);
    // Activating the object again does not bring the routine back.
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(t.context().scheduler().liveRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    int after = 0;
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        // The routine is stopped while its own body is executing. A coroutine frame may be
        // destroyed only when suspended, so this one has to last until the next co_await.
        owner.SetActive(false);
        co_await NextFrame{};
        ++after;
    };
    c.StartRoutine(routine());
    t.StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.context().scheduler().liveRoutines(), 0u);
}

TEST_F(SchedulerTest, StopRoutineByHandleAndRefusedOnInactiveObjects) {
    int resumed = 0;
    auto routine = [&]() -> Routine {
        co_await Seconds(0.1);
        ++resumed;
    };
    RoutineHandle h = c.StartRoutine(routine());
    EXPECT_TRUE(t.context().scheduler().IsRunning(h));
    c.StopRoutine(h);
    t.StepSeconds(0.5);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(t.context().scheduler().IsRunning(h));

    owner.SetActive(false);
    ScopedLogCapture log;
    // The refused start returns an empty handle, which tests as false.
    EXPECT_FALSE(c.StartRoutine(routine()));
    EXPECT_TRUE(log.Contains("routine not started", LogLevel::Warning));
}

TEST_F(SchedulerTest, RoutineAwaitsAnAsynchronousOperation) {
    auto op = std::make_shared<AsyncOperation>();
    int done = 0;
    auto routine = [&]() -> Routine {
        co_await WaitFor(op);
        ++done;
    };
    c.StartRoutine(routine());
    t.StepFrames(5);
    EXPECT_EQ(done, 0);
    op->Complete();
    // Completing the operation does not resume the routine on the spot; the next frame does.
    t.StepFrames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    auto routine = []() -> Routine {
        // Suspends first, so the exception is thrown during a frame step and not inside
        // StartRoutine. It must not escape from StepFrames.
        co_await NextFrame{};
        throw std::runtime_error("spilt milk");
    };
    ScopedLogCapture log;
    c.StartRoutine(routine());
    t.StepFrames(2);
    EXPECT_TRUE(log.Contains("spilt milk", LogLevel::Error));
    EXPECT_EQ(t.context().scheduler().liveRoutines(), 0u);
}

}  // namespace
