// The nursery's music on the real scenes: the three tracks cycle for ever, and children wearing
// instruments in the theatre mix the band's tracks until they leave the room.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scenarios/NurseryLaunch.h"

using game::MusicInstruments;
using nursery_test::NurseryLaunch;

namespace {

TEST(HouseMusicTest, TheThreeTracksCycleZeroOneTwoZeroWithoutAPause) {
    NurseryLaunch game;
    game.ToPlaying();
    game::SceneController& house = game.house();
    ASSERT_EQ(house.Musics.size(), 3u);
    // The list starts with the track already playing and grows only when the number changes, so
    // the fourth entry marks the return to track 0.
    std::vector<int> order{house.actualMusicNumber};
    const engine::AudioSource* music = house.backgroundMusic.get();
    double silent = 0.0;
    const double lengths = house.Musics[0]->length() + house.Musics[1]->length() + house.Musics[2]->length();
    // The result of Until is not checked here: running out of time leaves fewer than four entries,
    // and the comparison of the order fails.
    game.runner.Until(
        [&] {
            if (house.actualMusicNumber != order.back()) order.push_back(house.actualMusicNumber);
            // The condition is counted as one frame of 1/60 s each time it is asked. A missing
            // source counts as silence too.
            if (!house.backgroundMusic || !house.backgroundMusic->isPlaying()) silent += 1.0 / 60.0;
            // The source is fetched anew each time, so the clip checked at the end belongs to the
            // one then in use.
            music = house.backgroundMusic.get();
            return order.size() == 4;
        },
        lengths + 5.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_GE(game.time(), lengths) << "three whole tracks have played";
    // The limit of one and a half frames lets a single silent frame pass at the changes in total;
    // a second one fails.
    EXPECT_LE(silent, 1.5 / 60.0) << "each track follows the last at once";
    ASSERT_TRUE(music);
    EXPECT_EQ(music->clip(), house.Musics[0]);
}

TEST(HouseMusicTest, WornInstrumentsPlayInTheTheatreAndLeavingItBringsTheMusicBackWithItsFade) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(3);
    game::SceneController& house = game.house();
    engine::AudioSource& music = *house.backgroundMusic;
    auto channel = [&](int slot) -> engine::AudioSource& { return *house.theatreInstrumentsSources[slot]; };

    house.InstrumentWeared(MusicInstruments::DRUM);
    house.InstrumentWeared(MusicInstruments::GUITAR);
    // All five tracks run at once and the unworn ones are held at volume 0, so an instrument is
    // heard or not by its volume alone.
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(channel(slot).isPlaying()) << slot;
        EXPECT_EQ(channel(slot).clip(), house.TheatreInstruments[slot]);
        EXPECT_FLOAT_EQ(channel(slot).volume, slot < 2 ? 1.f : 0.f) << "drum and guitar audible";
    }
    // This is a little longer than the 0.3 s fade, after which the music must be paused as well as
    // silent.
    game.runner.Seconds(0.35);
    EXPECT_TRUE(music.isPaused());
    EXPECT_FLOAT_EQ(music.volume, 0.f);

    game.TapAndSpring(nursery_test::kRight);  // leaving the theatre
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(channel(slot).isPlaying()) << slot;
    EXPECT_TRUE(music.isPlaying());
    // Half the fade has passed here, so the volume must lie strictly between its ends; a jump to
    // full would fail.
    game.runner.Seconds(0.15);
    EXPECT_GT(music.volume, 0.f);
    EXPECT_LT(music.volume, 1.f) << "fading back in over 0.3 s";
    game.runner.Seconds(0.2);
    EXPECT_FLOAT_EQ(music.volume, 1.f);

    // The walk must be over before the next arrow tap, just as WalkTo waits between its steps.
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == game::GameState::Playing; }, 2.0));
    game.runner.Seconds(0.1);
    game.TapAndSpring(nursery_test::kLeft);  // and back: the band starts again from the top
    // No instrument is put on again, so the drum and guitar being audible shows that the mix
    // outlived the absence. A time under 0.1 s shows a restart, not a resumed track.
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(channel(slot).isPlaying()) << slot;
        EXPECT_LT(channel(slot).time(), 0.1) << slot;
        EXPECT_FLOAT_EQ(channel(slot).volume, slot < 2 ? 1.f : 0.f) << slot;
    }
    house.InstrumentReleased(MusicInstruments::DRUM);
    house.InstrumentReleased(MusicInstruments::GUITAR);
    EXPECT_FALSE(house.isPlayingTheatreInstruments);
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(channel(slot).isPlaying()) << slot;
    game.runner.Seconds(0.35);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 1.f);
}

}  // namespace
