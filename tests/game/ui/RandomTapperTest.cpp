// A toddler at the parental gate: a finger tapping five times a second, seeded, uniformly over
// the screen while the gate is open, and on the title's settings button whenever the gate is
// closed, so that it reopens the gate the moment it can. Reports the mean time to pass, once for
// the gate with a wrong tap only restarting the count and no rest, and once for the gate as the
// game has it.
//
// The game's gate is passed so rarely that no run of reasonable length sees it happen: its mean
// is the measured time from one opening to the next divided by the chance that an opening is
// passed, that is the chance q that a tap hits the asked lock, to the power of the taps asked.
// q is measured on the same screen by the first run, where the gate stays open for many taps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "tests/game/ui/GrownUpWorld.h"

using grownup_test::GrownUpWorld;

namespace {

constexpr float kTapSeconds = 0.2f;  // five taps a second: down for one 0.1 s frame, up for one

struct Tapper {
    GrownUpWorld& w;
    engine::Random finger;
    int openings = 0, passes = 0;
    long askingTaps = 0, rightTaps = 0;
    double passChanceSum = 0.0;  // sum over openings of q^n, once q is known
    double q = 0.0;

    Tapper(GrownUpWorld& world, uint64_t seed) : w(world), finger(seed) {}

    void Tap() {
        const bool wasOpen = w.ui->actualPopup() == &w.gate;
        const engine::Vector2 gear =
            w.Object(GrownUpWorld::kGear).GetComponent<engine::RectTransform>()->screenCenter();
        const engine::Vector2 anywhere{finger.Range(0.f, static_cast<float>(w.t.context().screen().width)),
                                       finger.Range(0.f, static_cast<float>(w.t.context().screen().height))};
        const engine::Vector2 at = wasOpen ? anywhere : gear;
        const bool asking = wasOpen && w.gate.tapAllowed();
        const int before = w.gate.remainingTaps;
        auto* input = w.t.context().Get<engine::EventSystem>();
        input->InjectPointer(3, engine::PointerPhase::Down, at);
        w.t.engine().Frame(kTapSeconds / 2.f);
        input->InjectPointer(3, engine::PointerPhase::Up, at);
        w.t.engine().Frame(kTapSeconds / 2.f);
        if (asking) {
            ++askingTaps;
            if (w.gate.remainingTaps == before - 1 || w.gate.parentalGateSuccees) ++rightTaps;
        }
        // The gear's spring takes two more frames: count the opening when the gate shows.
        if (!wasOpen && w.ui->actualPopup() == &w.gate) Opened();
        if (asking && w.gate.parentalGateSuccees) {
            ++passes;
            w.t.engine().Frame(0.6f);  // the gate closes and the panel opens
            if (w.ui->actualPopup() == &w.panel) w.panel.OnTapCloseButton();
        }
    }
    void Opened() {
        ++openings;
        passChanceSum += std::pow(q, w.gate.originalRemainingTaps);
    }
};

TEST(RandomTapperTest, ARandomTapperPassesTheGateInMinutesWithRetriesButNotInADayWhenAMissEndsIt) {
    // As the gate was first designed: a wrong lock restarts the count, other taps do nothing,
    // and the gate opens again at once.
    double designMean = 0.0, q = 0.0;
    {
        GrownUpWorld w;
        w.gate.wrongTapEndsChallenge = false;
        w.gate.restSeconds = 0.0;
        Tapper tapper(w, 7);
        const double start = w.t.time();
        while (tapper.passes < 30) tapper.Tap();
        designMean = (w.t.time() - start) / tapper.passes;
        q = static_cast<double>(tapper.rightTaps) / static_cast<double>(tapper.askingTaps);
        std::printf("[ tapper   ] as designed: %d passes in %.0f s, mean %.1f min; a tap hits the asked lock "
                    "with q = %.4f (%ld of %ld taps)\n",
                    tapper.passes, w.t.time() - start, designMean / 60.0, q, tapper.rightTaps,
                    tapper.askingTaps);
    }
    EXPECT_GT(designMean, 60.0);
    EXPECT_LT(designMean, 10 * 60.0) << "minutes, as measured before the gate was mended";
    ASSERT_GT(q, 0.01);
    ASSERT_LT(q, 0.06);

    GrownUpWorld w;
    Tapper tapper(w, 11);
    tapper.q = q;
    const double start = w.t.time();
    while (tapper.openings < 400) tapper.Tap();
    const double cycle = (w.t.time() - start) / tapper.openings;
    const double passChance = tapper.passChanceSum / tapper.openings;
    const double mended = cycle / passChance;
    std::printf("[ tapper   ] mended: %d openings in %.0f s (%.1f s apart), %d passed; chance per opening "
                "%.3g, mean time to pass %.1f days\n",
                tapper.openings, w.t.time() - start, cycle, tapper.passes, passChance, mended / 86400.0);
    RecordProperty("designMeanMinutes", std::to_string(designMean / 60.0));
    RecordProperty("mendedMeanDays", std::to_string(mended / 86400.0));
    EXPECT_LE(tapper.passes, 1) << "a pass is a one-in-tens-of-thousands event";
    EXPECT_GT(cycle, w.gate.restSeconds) << "each failure rests the gear";
    EXPECT_GE(mended, 24 * 3600.0) << "at least a day of continuous random tapping";
}

}  // namespace
