/*
 * Calls an instrument's wearing callbacks directly, with no character involved, and watches the
 * scene's count of playing instruments and the volume of the matching track. Putting on raises
 * both before a frame passes; taking off lowers the count at once, while the volume gets half a
 * second to reach zero.
 */
#include <gtest/gtest.h>

#include "game/interaction/InteractableMusicInstrument.h"
#include "tests/game/house/HouseWorld.h"

namespace {

using game::MusicInstruments;

TEST(InteractableMusicInstrumentTest, WearingTurnsItsTrackUpInTheTheatreAndTakingItOffDown) {
    house_test::HouseWorld w;
    w.GoTo(3);
    struct Case {
        MusicInstruments instrument;
        int slot;
    } cases[] = {{MusicInstruments::DRUM, 0},
                 {MusicInstruments::GUITAR, 1},
                 {MusicInstruments::KEYBOARD, 2},
                 {MusicInstruments::TAMBOURINE, 3},
                 {MusicInstruments::TRUMPET, 4}};
    // The cases share one world, so each must bring the count back to 0 or the next would read 2.
    for (const Case& c : cases) {
        auto& instrument = w.t.Create("Instrument").AddComponent<game::InteractableMusicInstrument>();
        instrument.Instrument = c.instrument;
        instrument.OnWearing();
        EXPECT_EQ(w.scene->actualPlayingInstruments, 1);
        EXPECT_FLOAT_EQ(w.instrument(c.slot).volume, 1.f) << c.slot;
        instrument.OnReleaseFromWearing();
        EXPECT_EQ(w.scene->actualPlayingInstruments, 0);
        w.t.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(w.instrument(c.slot).volume, 0.f) << c.slot;
    }
}

// A bare engine has no house scene, so this passes if both callbacks and the following frame run
// through without a crash.
TEST(InteractableMusicInstrumentTest, WithoutASceneControllerNothingHappens) {
    engine::test::TestEngine t;
    auto& instrument = t.Create("Drum").AddComponent<game::InteractableMusicInstrument>();
    instrument.OnWearing();
    instrument.OnReleaseFromWearing();
    t.StepFrames(1);
}

}  // namespace
