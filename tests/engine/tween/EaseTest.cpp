/*
 * Checks the ease functions as plain maths, with no engine running. A table of points pins each
 * listed curve to known values, a loop over the whole enum checks the two ends, and sampled curves
 * check what single points can't show: how far an ease overshoots and how often it swings. All of
 * it goes through ease::Evaluate, whose optional parameters are the overshoot or step count and
 * then the elastic period.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
    // Means different things by ease: the overshoot for the Back eases, the number of steps for
    // the Flash ones. Rows that leave it out get the default overshoot.
    float param = ease::kDefaultOvershoot;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, Value) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(ease::Evaluate(p.ease, p.t, p.param), p.expected, 1e-4f)
        << ease::Name(p.ease) << " at " << p.t;
}

// The rows at t = 0 for InExpo and t = 1 for OutExpo matter because the bare formula misses there:
// 2^-10 is about 0.001, outside the tolerance of 0.0001. In the Flash rows t * N gives the step
// and the place in it: InFlash at 0.375 with 4 steps is at 1.5, half way through the second step,
// which runs back, so 0.5 squared gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseAtKnownPoints,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InSine, 0.5f, 0.292893f},
        EasePoint{Ease::OutSine, 0.5f, 0.707107f}, EasePoint{Ease::InOutSine, 0.25f, 0.146447f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
        EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
        EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InOutQuart, 0.25f, 0.03125f},
        EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
        EasePoint{Ease::InOutQuint, 0.75f, 0.984375f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
        EasePoint{Ease::InExpo, 0.f, 0.f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::OutExpo, 1.f, 1.f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
        EasePoint{Ease::InCirc, 0.5f, 0.133975f}, EasePoint{Ease::OutCirc, 0.5f, 0.866025f},
        EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InOutBack, 0.5f, 0.5f},
        EasePoint{Ease::OutBack, 0.5f, 0.875f, 0.f},  // no overshoot: OutCubic
        EasePoint{Ease::InBounce, 0.5f, 0.234375f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
        EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f}, EasePoint{Ease::OutElastic, 0.5f, 0.978366f},
        EasePoint{Ease::InElastic, 0.5f, -0.0528837f}, EasePoint{Ease::InOutElastic, 0.25f, 0.0257967f},
        // Flash eases: N equal steps, odd steps forward, even ones back.
        EasePoint{Ease::Flash, 0.25f, 0.5f, 2.f}, EasePoint{Ease::Flash, 0.5f, 1.f, 2.f},
        EasePoint{Ease::Flash, 0.75f, 0.5f, 2.f}, EasePoint{Ease::OutFlash, 0.5f, 0.75f, 1.f},
        EasePoint{Ease::InFlash, 0.125f, 0.25f, 4.f}, EasePoint{Ease::InFlash, 0.375f, 0.25f, 4.f},
        EasePoint{Ease::InOutFlash, 1.f / 12.f, 0.5f, 6.f}, EasePoint{Ease::InOutFlash, 1.f / 6.f, 1.f, 6.f},
        EasePoint{Ease::InOutFlash, 1.f, 0.f, 6.f}, EasePoint{Ease::InOutFlash, 1.f, 1.f, 5.f},
        EasePoint{Ease::InOutFlash, 0.9f, 0.5f, 5.f}));

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < ease::kCount; ++i) {
        // Relies on the enum's values running from 0 to kCount - 1 without gaps.
        const Ease e = static_cast<Ease>(i);
        // Where a Flash ease ends depends on its step count: the table has InOutFlash ending at 0
        // with six steps and at 1 with five.
        if (e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash) continue;
        EXPECT_NEAR(ease::Evaluate(e, 0.f), 0.f, 1e-5f) << ease::Name(e);
        EXPECT_NEAR(ease::Evaluate(e, 1.f), 1.f, 1e-5f) << ease::Name(e);
    }
}

TEST(Ease, OvershootingEasesLeaveTheRange) {
    // Highest value over 1001 evenly spaced samples. It starts from 0, so dips below the start
    // don't show.
    auto peak = [](Ease e, float param) {
        float best = 0.f;
        for (int i = 0; i <= 1000; ++i) best = std::max(best, ease::Evaluate(e, i / 1000.f, param));
        return best;
    };
    EXPECT_GT(peak(Ease::OutBack, ease::kDefaultOvershoot), 1.09f);
    EXPECT_GT(peak(Ease::OutBack, 3.f), peak(Ease::OutBack, ease::kDefaultOvershoot));  // more overshoot
    EXPECT_GT(peak(Ease::OutElastic, ease::kDefaultOvershoot), 1.1f);
    // Elastic with a longer period swings fewer times: fewer crossings of the end value.
    auto crossings = [](float period) {
        // Counts the sign changes of value - 1. The first sample has no earlier one to compare
        // with, hence i > 1. A period of 0.1 fits ten swings into the ease, one of 0.6 fewer than
        // two.
        int n = 0;
        float last = 0.f;
        for (int i = 1; i <= 1000; ++i) {
            const float v =
                ease::Evaluate(Ease::OutElastic, i / 1000.f, ease::kDefaultOvershoot, period) - 1.f;
            if (i > 1 && (v > 0.f) != (last > 0.f)) ++n;
            last = v;
        }
        return n;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.6f));
}

}  // namespace
