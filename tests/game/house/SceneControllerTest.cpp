/*
 * Drives the scene controller through room moves, background music, the theatre's instrument mix,
 * room light, room sounds and the glow. A HouseWorld built without an argument has already
 * started; one built with false lets a test change the setup before calling Start(). Time passes
 * only when a test steps it, so the checks sit just before and just after the moment a fade, a
 * move or a track should end. ChangeRoom takes a step, -1 for left and 1 for right, not a room
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/PropertyTweens.h"
#include "tests/game/house/HouseWorld.h"

using game::GameState;
using game::MusicInstruments;
using house_test::HouseWorld;

namespace {

TEST(SceneControllerTest, StartPlaysTheFirstTrackShowsOnlyRoomZeroAndMakesFiveInstrumentChannels) {
    HouseWorld w;
    EXPECT_EQ(w.scene->actualMusicNumber, 0);
    EXPECT_EQ(w.musicName(), "Music0");
    EXPECT_EQ(w.scene->backgroundMusic.get(), w.kit->musicChannels[0].get());
    EXPECT_TRUE(w.scene->backgroundMusic->isPlaying());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.rooms[i]->RoomView->activeSelf(), i == 0) << "room " << i;
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_TRUE(w.scene->theatreInstrumentsSources[slot]) << slot;
        EXPECT_FALSE(w.instrument(slot).isPlaying());
    }
    EXPECT_EQ(w.scene->GetActualRoom(), w.rooms[0]);
    EXPECT_EQ(w.scene->GetRoom(6), w.rooms[6]);
    // Captures what the two failed lookups log. Rooms run from 0 to 6, and an index just outside
    // either end gives null instead of the nearest room.
    engine::ScopedLogCapture log;
    EXPECT_EQ(w.scene->GetRoom(7), nullptr);
    EXPECT_EQ(w.scene->GetRoom(-1), nullptr);
}

TEST(SceneControllerTest, RoomChangePausesForExactlyTheOneSecondMoveWithBothViewsShown) {
    HouseWorld w;
    // The ambient colour starts at 1 and must end at 0.6, so 0.8 is expected half way, where the
    // easing has covered half the distance.
    w.rooms[1]->RoomLightIntensity = 0.6f;
    w.lighting().ambientLight = engine::Color::White();
    w.scene->ChangeRoom(1);
    EXPECT_EQ(w.state(), GameState::Paused);
    EXPECT_EQ(w.scene->actualRoom, 1);
    EXPECT_EQ(w.scene->previousRoom, 0);
    EXPECT_TRUE(w.rooms[0]->RoomView->activeSelf());
    EXPECT_TRUE(w.rooms[1]->RoomView->activeSelf());

    const double start = w.t.time();
    // The 1e-9 absorbs rounding in the summed frame times; without it the loop could run one frame
    // too far.
    w.t.StepUntil([&] { return w.t.time() >= start + 0.5 - 1e-9; }, 1.0);
    EXPECT_NEAR(w.cameraX(), 9.5f * 0.5f, 0.3f) << "InOutQuad is half way at half time";
    EXPECT_NEAR(w.lighting().ambientLight.r, 0.8f, 0.05f);
    // Stops about one frame short of the full second. The game must still be paused here, which
    // catches a move that ends early, while the check after the next wait catches one that ends
    // late.
    w.t.StepUntil([&] { return w.t.time() >= start + 1.0 - 1e-4 - 1.0 / 60.0; }, 1.0);
    EXPECT_EQ(w.state(), GameState::Paused)
        << "still moving one frame before the second, at " << w.t.time() - start;
    w.t.StepUntil([&] { return w.state() == GameState::Playing; }, 1.0);
    EXPECT_NEAR(w.t.time() - start, 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_FLOAT_EQ(w.cameraX(), 9.5f);
    EXPECT_FLOAT_EQ(w.lighting().ambientLight.r, 0.6f);
    // The room level scales red, green and blue but leaves alpha at 1.
    EXPECT_FLOAT_EQ(w.lighting().ambientLight.a, 1.f);
    EXPECT_FALSE(w.rooms[0]->RoomView->activeSelf());
    EXPECT_TRUE(w.rooms[1]->RoomView->activeSelf());
}

// A finished move normally puts the game back to Playing. Here the state changes to GameTitle
// during the move, so the ending must keep that state and still hide the room that was left.
TEST(SceneControllerTest, AMoveEndingOnTheTitleLeavesTheTitleAlone) {
    HouseWorld w;
    w.scene->ChangeRoom(1);
    w.manager->SetGameState(GameState::GameTitle);
    w.t.StepSeconds(1.1);
    EXPECT_EQ(w.state(), GameState::GameTitle);
    EXPECT_FALSE(w.rooms[0]->RoomView->activeSelf());
}

TEST(SceneControllerTest, EveryMoveReportsTheTimeSpentInTheRoomLeftAlsoWhenRefused) {
    HouseWorld w;
    w.scene->StartCountingTime();
    const size_t before = w.events().size();
    w.t.StepSeconds(2.0);
    w.scene->ChangeRoom(-1);  // left of room 0: refused
    // A refused move adds one event and no more, and that event names the room the player is still
    // in.
    ASSERT_EQ(w.events().size(), before + 1);
    EXPECT_EQ(w.events().back().name, "TimeSpentInRoom");
    EXPECT_EQ(w.events().back().params.at("RoomNumber").AsString(), "0");
    EXPECT_NEAR(w.events().back().params.at("TimeSpent").AsFloat(), 2.0, 1e-3);
    EXPECT_EQ(w.scene->actualRoom, 0);
    EXPECT_EQ(w.state(), GameState::Playing) << "nothing else changes";
    EXPECT_FLOAT_EQ(w.cameraX(), 0.f);

    // The refused move has restarted the count too: 3 seconds are expected here, not the 5 since
    // counting began.
    w.t.StepSeconds(3.0);
    w.scene->ChangeRoom(1);
    EXPECT_EQ(w.events().back().params.at("RoomNumber").AsString(), "0");
    EXPECT_NEAR(w.events().back().params.at("TimeSpent").AsFloat(), 3.0, 1e-3)
        << "counted from the last report";
    // Counting restarts at the ChangeRoom call, not when the camera arrives, so the one second
    // move is part of these 4 seconds and is charged to room 1.
    w.t.StepSeconds(4.0);
    w.scene->ChangeRoom(1);
    EXPECT_EQ(w.events().back().params.at("RoomNumber").AsString(), "1");
    EXPECT_NEAR(w.events().back().params.at("TimeSpent").AsFloat(), 4.0, 1e-3);

    w.GoTo(6);
    // The count is read after GoTo, because the moves on the way to room 6 report events of their
    // own.
    const size_t atSix = w.events().size();
    w.scene->ChangeRoom(1);  // right of room 6: refused too
    EXPECT_EQ(w.events().size(), atSix + 1);
    EXPECT_EQ(w.events().back().params.at("RoomNumber").AsString(), "6");
    EXPECT_EQ(w.scene->actualRoom, 6);
}

// The tracks should change at 1, 2.5, 4.5 and 5.5 seconds. The later samples sit 0.2 s after those
// changes, so a gap between tracks or a late start would show up.
TEST(SceneControllerTest, MusicCyclesZeroOneTwoZeroWithoutPause) {
    HouseWorld w;  // tracks of 1, 1.5 and 2 s
    struct Step {
        double at;
        const char* track;
        int number;
    } steps[] = {
        {0.5, "Music0", 0}, {1.2, "Music1", 1}, {2.7, "Music2", 2}, {4.7, "Music0", 0}, {5.7, "Music1", 1}};
    const double start = w.t.time();
    for (const Step& s : steps) {
        w.t.StepUntil([&] { return w.t.time() >= start + s.at; }, 10.0);
        EXPECT_EQ(w.musicName(), s.track) << "at " << s.at;
        EXPECT_EQ(w.scene->actualMusicNumber, s.number);
        EXPECT_TRUE(w.scene->backgroundMusic->isPlaying()) << "at " << s.at;
    }
}

TEST(SceneControllerTest, ChangeMusicFadesOutInHalfASecondAndPlaysTheNextTrack) {
    HouseWorld w;
    // A 5 second clip keeps the track from ending by itself during the test. Setting the number to
    // -1 makes PlayMusic advance to track 0 and so pick up the new clip.
    w.scene->Musics[0] = house_test::Clip("Music0", 5.0);
    w.scene->actualMusicNumber = -1;
    w.scene->PlayMusic();
    w.t.StepSeconds(0.2);
    w.scene->ChangeMusic(7);
    // 0.3 s into a 0.5 s fade the old track is still current, only quieter. The next step reaches
    // 0.55 s, just past the switch.
    w.t.StepSeconds(0.3);
    EXPECT_EQ(w.musicName(), "Music0");
    EXPECT_LT(w.scene->backgroundMusic->volume, 1.f);
    w.t.StepSeconds(0.25);
    EXPECT_EQ(w.musicName(), "Music1") << "the argument does not choose the track";
    EXPECT_FLOAT_EQ(w.scene->backgroundMusic->volume, 1.f);
    EXPECT_TRUE(w.scene->backgroundMusic->isPlaying());
    // Music1 started 0.5 s after the call and lasts 1.5 s, so it ends at 2.0 s; this step reaches
    // 2.05 s. A countdown left over from the 5 second clip would still show Music1 here.
    w.t.StepSeconds(1.5);
    EXPECT_EQ(w.musicName(), "Music2") << "the next track follows the new one's length";
}

// With one entry in the list, the search for a next track has to pass 1 and 2 and come round to 0
// again. The clip lasts 1 s, so 1.05 s is just past that search.
TEST(SceneControllerTest, MissingTracksArePassedOver) {
    HouseWorld w(false);
    w.scene->Musics = {house_test::Clip("Music0", 1.0)};
    engine::ScopedLogCapture log;
    w.Start();
    EXPECT_EQ(w.musicName(), "Music0");
    w.t.StepSeconds(1.05);
    EXPECT_EQ(w.musicName(), "Music0") << "tracks 1 and 2 are absent";
    EXPECT_FALSE(log.lines().empty());
}

// The slot indexes the theatre's five sources, so this order ties an instrument to its channel. A
// value outside the five gives -1, which callers must not use as an index.
TEST(SceneControllerTest, InstrumentSlotsFollowTheTheatreOrder) {
    struct Case {
        MusicInstruments instrument;
        int slot;
    } cases[] = {{MusicInstruments::DRUM, 0},     {MusicInstruments::GUITAR, 1},
                 {MusicInstruments::KEYBOARD, 2}, {MusicInstruments::TAMBOURINE, 3},
                 {MusicInstruments::TRUMPET, 4},  {static_cast<MusicInstruments>(9), -1}};
    for (const Case& c : cases) EXPECT_EQ(game::SceneController::InstrumentSlot(c.instrument), c.slot);
}

TEST(SceneControllerTest, WornInstrumentsMixInStepAndLeavingTheTheatreBringsTheMusicBack) {
    HouseWorld w;
    // A 20 second track cannot run out during the test, so any change in the music comes from the
    // instruments or the room change.
    w.scene->Musics[0] = house_test::Clip("Music0", 20.0);
    w.scene->actualMusicNumber = -1;
    w.scene->PlayMusic();
    w.GoTo(3);
    engine::AudioSource& music = *w.scene->backgroundMusic;

    w.scene->InstrumentWeared(MusicInstruments::DRUM);
    w.t.StepSeconds(0.2);
    w.scene->InstrumentWeared(MusicInstruments::GUITAR);
    EXPECT_TRUE(w.scene->isPlayingTheatreInstruments);
    EXPECT_EQ(w.scene->actualPlayingInstruments, 2);
    // All five sources play from the first wear on, and those not worn are muted. That is what
    // lets the guitar, worn 0.2 s after the drum, come in at the same position as the drum.
    const float expected[5] = {1, 1, 0, 0, 0};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(w.instrument(slot).isPlaying()) << slot;
        EXPECT_TRUE(w.instrument(slot).loop);
        EXPECT_FLOAT_EQ(w.instrument(slot).volume, expected[slot]) << slot;
        EXPECT_DOUBLE_EQ(w.instrument(slot).time(), w.instrument(0).time()) << "in step";
    }
    EXPECT_EQ(w.instrument(1).clip()->name(), "Guitar");
    // This is 0.35 s after the drum but only 0.15 s after the guitar. The 0.3 s fade therefore
    // runs from the first wear, and the second one does not restart it.
    w.t.StepSeconds(0.15);
    EXPECT_TRUE(music.isPaused()) << "faded out in 0.3 s, then paused";
    const double heldAt = music.time();
    w.t.StepSeconds(3.0);
    EXPECT_TRUE(w.instrument(0).isPlaying()) << "the tracks loop";
    // The held position must not move during the 3 seconds, since the track later resumes from it.
    EXPECT_DOUBLE_EQ(music.time(), heldAt);

    w.scene->ChangeRoom(1);  // to the bedroom
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(w.instrument(slot).isPlaying()) << slot;
    EXPECT_TRUE(music.isPlaying());
    // The music fades back in instead of jumping: partly up after 0.15 s, full by 0.35 s.
    w.t.StepSeconds(0.15);
    EXPECT_GT(music.volume, 0.f);
    EXPECT_LT(music.volume, 1.f);
    w.t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(music.volume, 1.f);
    EXPECT_TRUE(w.scene->isPlayingTheatreInstruments) << "still worn";

    // Lets the one second move to the bedroom finish before the way back begins.
    w.t.StepSeconds(1.0);
    w.scene->ChangeRoom(-1);  // back to the theatre: all five restart, the worn ones audible
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(w.instrument(slot).isPlaying()) << slot;
        // Restarting all five from 0 puts them in step again after the stop.
        EXPECT_DOUBLE_EQ(w.instrument(slot).time(), 0.0) << slot;
        EXPECT_FLOAT_EQ(w.instrument(slot).volume, expected[slot]) << slot;
    }
}

TEST(SceneControllerTest, ReleasingTheLastInstrumentStopsTheMixAndResumesTheTrackWhereItWas) {
    HouseWorld w;
    w.scene->Musics[0] = house_test::Clip("Music0", 10.0);
    w.scene->actualMusicNumber = -1;
    w.scene->PlayMusic();
    w.GoTo(3);
    engine::AudioSource& music = *w.scene->backgroundMusic;
    w.scene->InstrumentWeared(MusicInstruments::TRUMPET);
    EXPECT_FLOAT_EQ(w.instrument(4).volume, 1.f);
    w.t.StepSeconds(2.0);
    const double heldAt = music.time();
    w.scene->InstrumentReleased(MusicInstruments::TRUMPET);
    EXPECT_FALSE(w.scene->isPlayingTheatreInstruments);
    EXPECT_FLOAT_EQ(w.instrument(4).volume, 0.f);
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(w.instrument(slot).isPlaying());
    EXPECT_TRUE(music.isPlaying());
    // The release resumes the paused track at once and at the held position, with no restart from
    // the beginning.
    EXPECT_NEAR(music.time(), heldAt, 1e-9);
    // The next track comes when the rest of this one has played.
    const double rest = 10.0 - heldAt;
    // Looks 0.1 s before and 0.1 s after the expected end. The paused time must not count: a track
    // held at 2.5 s has 7.5 s left, so the checks would fall at 7.4 and 7.6 s after the release.
    w.t.StepSeconds(rest - 0.1);
    EXPECT_EQ(w.musicName(), "Music0");
    w.t.StepSeconds(0.2);
    EXPECT_EQ(w.musicName(), "Music1");
}

TEST(SceneControllerTest, MoreReleasesThanWearsCountAsNoInstrumentWorn) {
    HouseWorld w;
    w.GoTo(3);
    w.scene->InstrumentReleased(MusicInstruments::DRUM);
    EXPECT_LE(w.scene->actualPlayingInstruments, 0);
    // The extra release must leave no debt. If the count stood at -1, this wear would bring it
    // only to 0 and the mix would not start.
    w.scene->InstrumentWeared(MusicInstruments::KEYBOARD);
    EXPECT_TRUE(w.scene->isPlayingTheatreInstruments);
    EXPECT_EQ(w.scene->actualPlayingInstruments, 1);
    EXPECT_TRUE(w.instrument(2).isPlaying());
    w.scene->InstrumentReleased(MusicInstruments::KEYBOARD);
    EXPECT_FALSE(w.scene->isPlayingTheatreInstruments) << "one release ends one wear";
}

TEST(SceneControllerTest, LeavingTheTheatreDuringTheFadeOutKeepsTheMusicPlaying) {
    HouseWorld w;
    w.scene->Musics[0] = house_test::Clip("Music0", 20.0);
    w.scene->actualMusicNumber = -1;
    w.scene->PlayMusic();
    w.GoTo(3);
    engine::AudioSource& music = *w.scene->backgroundMusic;
    w.scene->InstrumentWeared(MusicInstruments::DRUM);
    // Leaves 0.1 s into the 0.3 s fade-out. The pause that ends the fade would fall due 0.2 s
    // later, within the second stepped below, so the way back has to cancel it.
    w.t.StepSeconds(0.1);
    w.scene->ChangeRoom(1);
    w.t.StepSeconds(1.0);
    EXPECT_TRUE(music.isPlaying()) << "the fade-out's pause does not come after the way back";
    EXPECT_FLOAT_EQ(music.volume, 1.f);
}

TEST(SceneControllerTest, ADimmedRoomGetsItsLevelBackWhenEnteredAgain) {
    HouseWorld w;
    w.GoTo(4);
    const float baseIntensity = w.lighting().ambientIntensity;
    // Dimming writes the ambient colour and also stores the level in the room, which is where a
    // later visit reads it from. Lowering the ambient intensity as well would darken the room
    // twice.
    w.scene->SetActualRoomLight(0.3f);
    EXPECT_FLOAT_EQ(w.lighting().ambientLight.g, 0.3f);
    EXPECT_FLOAT_EQ(w.rooms[4]->RoomLightIntensity, 0.3f);
    EXPECT_FLOAT_EQ(w.lighting().ambientIntensity, baseIntensity) << "dimmed once, by the colour";
    w.scene->ChangeRoom(1);
    w.t.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(w.lighting().ambientLight.g, 1.f);
    w.scene->ChangeRoom(-1);
    // Half way back the light is between the neighbour's 1 and this room's 0.3, so the level is
    // blended during the move and not set at its start.
    w.t.StepSeconds(0.5);
    EXPECT_GT(w.lighting().ambientLight.g, 0.3f);
    EXPECT_LT(w.lighting().ambientLight.g, 1.f);
    w.t.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(w.lighting().ambientLight.g, 0.3f);
}

TEST(SceneControllerTest, RoomSoundsFadeWithTheRoom) {
    HouseWorld w;
    auto& tap = w.t.Create("Tap", &w.rooms[1]->gameObject()).AddComponent<engine::AudioSource>();
    tap.SetClip(house_test::Clip("Water", 1.0));
    tap.loop = true;
    // The clip lasts 1 s and the steps below add up to 1.1 s, so looping keeps the tap playing to
    // the end.
    tap.Play();
    w.rooms[1]->AddAudioSource(&tap);
    // A null source is ignored, so the list holds just the tap.
    w.rooms[1]->AddAudioSource(nullptr);
    EXPECT_EQ(w.rooms[1]->RoomAudioSources.size(), 1u);
    w.rooms[1]->OnRoomExited();
    // The room's fade takes about half a second each way: still audible at 0.25 s, silent at 0.55
    // s. It works on the volume, and entering again brings that back to 1.
    w.t.StepSeconds(0.25);
    EXPECT_GT(tap.volume, 0.f);
    w.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(tap.volume, 0.f);
    w.rooms[1]->OnRoomEntered();
    w.t.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(tap.volume, 1.f);
    EXPECT_TRUE(tap.isPlaying());
    w.rooms[1]->RemoveAudioSource(&tap);
    EXPECT_TRUE(w.rooms[1]->RoomAudioSources.empty());
}

TEST(SceneControllerTest, GlowShowsOnlyInTheKitchenPlayroomAndBedroom) {
    HouseWorld w(false);
    auto& glow = w.t.Create("Glow").AddComponent<engine::MeshRenderer>();
    glow.SetSharedMaterial(engine::Material::Create(engine::Color(1.f, 0.9f, 0.6f, 0.f)));
    w.scene->Glow = &glow;
    w.Start();
    ASSERT_EQ(w.scene->glowMaterial, glow.sharedMaterial());
    // The alphas for rooms 1, 2 and 4 fit 1.2 * (0.9 - light): 0.48 at 0.5, 0.6 at 0.4 and 0 at
    // 0.9. Rooms 3 and 0 expect 0 although their light of 0.5 would give 0.48, so the room decides
    // first. Room 0 follows the brightest case, which shows that the glow also goes out again.
    struct Case {
        int room;
        float light;
        float alpha;
    } cases[] = {{1, 0.5f, 0.48f}, {2, 0.9f, 0.f}, {3, 0.5f, 0.f}, {4, 0.4f, 0.6f}, {0, 0.5f, 0.f}};
    for (const Case& c : cases) {
        w.GoTo(c.room);
        w.rooms[c.room]->RoomLightIntensity = c.light;
        // The light level was changed after arriving, so the glow has to be asked to follow it;
        // the 1.05 s step then lets its fade finish.
        w.scene->SetGlowLight();
        w.t.StepSeconds(1.05);
        const engine::Color tint = w.scene->glowMaterial->GetColor("_TintColor");
        EXPECT_NEAR(tint.a, c.alpha, 1e-4) << "room " << c.room;
    }
}

}  // namespace
