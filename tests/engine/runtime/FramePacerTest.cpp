// Frames kept to the display's rate when nothing else waits for it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/FramePacer.h"

namespace {

using engine::FramePacer;

TEST(FramePacer, FastFramesWaitOutTheirPeriodAndLateOnesDoNotMakeOthersHurry) {
    FramePacer pacer(50.0);  // 20 ms a frame
    // Frames that take 5 ms wait the other 15, on a schedule that does not drift.
    EXPECT_NEAR(pacer.WaitAfterFrame(1.005), 0.020, 1e-9);  // the first frame's schedule starts here
    EXPECT_NEAR(pacer.WaitAfterFrame(1.030), 0.015, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterFrame(1.050), 0.015, 1e-9);
    // A frame of 60 ms: no waiting, and the next frames keep a full period each from there on.
    EXPECT_EQ(pacer.WaitAfterFrame(1.125), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(1.130), 0.015, 1e-9);
    // Where the display's swap already waited its period, there is nothing left to wait.
    EXPECT_NEAR(pacer.WaitAfterFrame(1.165), 0.0, 1e-9);
    // After a pause the first frame starts a new schedule.
    pacer.Reset();
    EXPECT_NEAR(pacer.WaitAfterFrame(9.0), 0.020, 1e-9);
}

TEST(FramePacer, UnknownRatesMeanSixtyHertz) {
    for (const double hz : {0.0, -5.0, 0.5, std::nan("")}) EXPECT_NEAR(FramePacer(hz).period(), 1.0 / 60.0, 1e-12) << hz;
    EXPECT_NEAR(FramePacer(144.0).period(), 1.0 / 144.0, 1e-12);
}

}  // namespace
