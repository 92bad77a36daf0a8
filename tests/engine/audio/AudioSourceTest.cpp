/*
 * Drives an audio source through play, pause, seek, mute, disable and clip changes, and checks its
 * state and clip position after simulated time has passed. The tests run in an engine without a
 * sound device, so playback moves on only when a test steps the engine. Nearly all share one
 * source holding a one-second clip, so a position in seconds is also the fraction played. The last
 * tests look from the audio system's side: which voices it collects from the sources, which
 * listener sets the master volume, and what remains after a source is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::Constant;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : object(t.Create("Speaker")), source(object.AddComponent<AudioSource>()) {
        source.SetClip(Constant("Chime", 1.0));
    }

    // Members are built in declaration order: the object comes from the engine and the source from
    // the object, so these three must stay in this order.
    test::TestEngine t;
    GameObject& object;
    AudioSource& source;
};

// Both times are seconds since Play and bracket the moment the one-second clip runs out, which is
// 1 / pitch. At pitch 2 that is 0.5 s, so the source must still play at 0.45 and be stopped by
// 0.55.
struct PitchCase {
    float pitch;
    double stillPlayingAt;
    double stoppedBy;
};

// Joins the fixture to the parameter, so each pitch runs with a fresh engine and source.
class AudioSourcePitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitchTest, NonLoopingSourceStopsWhenItsClipHasPlayedOutAtItsPitch) {
    const PitchCase c = GetParam();
    source.pitch = c.pitch;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    t.StepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    // Position counts clip seconds, not elapsed ones: 0.45 s at pitch 2 is 0.9 s into the clip.
    EXPECT_NEAR(source.time(), c.stillPlayingAt * c.pitch, 1e-4);
    // Steps only the remainder, so the total since Play comes to stoppedBy.
    t.StepSeconds(c.stoppedBy - c.stillPlayingAt);
    EXPECT_FALSE(source.isPlaying());
    // Running out rewinds to the start, as Stop does; the position does not rest at the clip's
    // end.
    EXPECT_EQ(source.time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{1.f, 0.95, 1.05}, PitchCase{2.f, 0.45, 0.55},
                                           PitchCase{0.5f, 1.95, 2.05}));

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    source.loop = true;
    source.Play();
    t.StepSeconds(2.25);
    EXPECT_TRUE(source.isPlaying());
    // 2.25 s through a one-second clip is two full wraps and 0.25 s of the third pass.
    EXPECT_NEAR(source.time(), 0.25, 1e-4);
}

TEST_F(AudioSourceTest, PauseCountsAsNotPlayingAndHoldsThePosition) {
    source.Play();
    t.StepSeconds(0.3);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // The held value is read back rather than assumed to be 0.3, so the check after the long pause
    // can be exact.
    const double held = source.time();
    t.StepSeconds(2.0);  // longer than the clip: a paused source never runs out
    EXPECT_EQ(source.time(), held);
    EXPECT_FALSE(source.isPlaying());

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    t.StepSeconds(0.5);
    EXPECT_NEAR(source.time(), held + 0.5, 1e-4);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
    source.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MuteNeitherStopsNorPausesNorHoldsTime) {
    source.Play();
    t.StepSeconds(0.2);
    source.mute = true;
    t.StepSeconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.7, 1e-4);
    source.mute = false;
    EXPECT_NEAR(source.time(), 0.7, 1e-4);
    // 0.7 s plus 0.4 s makes 1.1 s, past the one-second end.
    t.StepSeconds(0.4);
    EXPECT_FALSE(source.isPlaying());  // it ran out on time although muted for most of it
}

TEST_F(AudioSourceTest, TimeSeeksAndPlayRestarts) {
    source.Play();
    t.StepSeconds(0.2);
    source.SetTime(0.9);
    EXPECT_EQ(source.time(), 0.9);
    // Only 0.1 s of the clip is left after the seek, so 0.15 s runs it out.
    t.StepSeconds(0.15);
    EXPECT_FALSE(source.isPlaying());

    // Set while stopped: Play starts there.
    source.SetTime(0.5);
    source.Play();
    t.StepSeconds(0.25);
    EXPECT_NEAR(source.time(), 0.75, 1e-4);
    // Play while playing (or paused) starts again from the top.
    source.Play();
    EXPECT_EQ(source.time(), 0.0);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);

    // Seeks are clamped to the clip: 5.0 lands on its length, 1.0, and a negative time on 0.
    source.SetTime(5.0);
    EXPECT_EQ(source.time(), 1.0);
    source.SetTime(-1.0);
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSource) {
    source.Play();
    t.StepSeconds(0.3);
    source.SetClip(Constant("Splash", 2.0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    source.Play();
    // 1.5 s is past the end of the old clip but inside the new two-second one.
    t.StepSeconds(1.5);
    EXPECT_TRUE(source.isPlaying());  // the new clip's length counts
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabling) {
    auto& other = t.Create("Radio");
    // Deactivated before the source is added, so that the clip is in place when activation
    // triggers play on awake.
    other.SetActive(false);
    auto& music = other.AddComponent<AudioSource>();
    music.SetClip(Constant("Tune", 1.0));
    EXPECT_TRUE(music.playOnAwake);
    other.SetActive(true);
    EXPECT_TRUE(music.isPlaying());

    music.loop = true;
    t.StepSeconds(0.5);
    // Deactivating stops and rewinds instead of pausing, and activating again starts from play on
    // awake.
    other.SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
    other.SetActive(true);
    EXPECT_TRUE(music.isPlaying());

    music.playOnAwake = false;
    // Disabling the component alone also ends playback, and without play on awake enabling it does
    // not bring it back.
    music.SetEnabled(false);
    music.SetEnabled(true);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, PlayWhileDisabledIsRefusedWithOneWarning) {
    ScopedLogCapture log;
    source.SetEnabled(false);
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count("cannot play while disabled", LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, StateForTheDump) {
    source.volume = 0.25f;
    source.pitch = 1.5f;
    source.loop = true;
    source.mute = true;
    source.Play();
    t.StepSeconds(0.5);
    audiotest::FieldRecorder out;
    source.ExportState(out);
    // std::get throws if the field was written with another type, so these lines check types as
    // well as values. A missing name yields a default entry holding false, which fails here too.
    EXPECT_EQ(std::get<std::string>(out.fields["clip"]), "Chime");
    EXPECT_TRUE(std::get<bool>(out.fields["playing"]));
    EXPECT_DOUBLE_EQ(std::get<double>(out.fields["volume"]), 0.25);
    EXPECT_DOUBLE_EQ(std::get<double>(out.fields["pitch"]), 1.5);
    EXPECT_TRUE(std::get<bool>(out.fields["mute"]));
    EXPECT_TRUE(std::get<bool>(out.fields["loop"]));
    // 0.5 s at pitch 1.5 is 0.75 s into the clip.
    EXPECT_NEAR(std::get<double>(out.fields["time"]), 0.75, 1e-4);
}

TEST_F(AudioSourceTest, TheSystemHandsOverWhatSoundsNow) {
    auto* audio = t.context().Get<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->hasDevice());  // headless
    EXPECT_STREQ(audio->backend().name(), "silent");

    auto& quiet = t.Create("Quiet").AddComponent<AudioSource>();
    quiet.SetClip(Constant("Hum", 1.0));
    quiet.mute = true;
    quiet.Play();
    auto& paused = t.Create("Paused").AddComponent<AudioSource>();
    paused.SetClip(Constant("Hum", 1.0));
    paused.Play();
    paused.Pause();
    source.volume = 0.5f;
    source.Play();
    t.StepSeconds(0.25);

    std::vector<AudioVoice> voices;
    audio->CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);  // the paused one is not heard; the muted one runs on
    // Picks the voice by id, so the test does not depend on the order of collection.
    const AudioVoice& v = voices[0].id == source.voiceId() ? voices[0] : voices[1];
    EXPECT_EQ(v.clip, source.clip());
    EXPECT_FLOAT_EQ(v.volume, 0.5f);
    EXPECT_NEAR(v.position, 0.25, 1e-4);

    EXPECT_EQ(audio->masterVolume(), 0.f);  // no listener, nothing heard
    auto& ears = t.Create("Ears").AddComponent<AudioListener>();
    ears.volume = 0.8f;
    EXPECT_EQ(audio->listener(), &ears);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.8f);

    // A destroyed source falls silent at once.
    Destroy(&source);
    // Collected before any frame is stepped, so the voice must vanish with the Destroy call
    // itself. The vector is refilled, not appended to, leaving just the muted voice; v must not be
    // used after this.
    audio->CollectVoices(voices);
    EXPECT_EQ(voices.size(), 1u);
    t.StepFrames(1);
    // After a frame the destroyed source is off the system's count too; the muted and the paused
    // one remain.
    EXPECT_EQ(audio->sourceCount(), 2);
}

TEST_F(AudioSourceTest, OneListenerIsUsedAndASecondIsReported) {
    ScopedLogCapture log;
    auto* audio = t.context().Get<AudioSystem>();
    auto& first = t.Create("Ears").AddComponent<AudioListener>();
    auto& second = t.Create("MoreEars").AddComponent<AudioListener>();
    // A third listener must not add a second warning.
    t.Create("EvenMoreEars").AddComponent<AudioListener>();
    EXPECT_EQ(audio->listener(), &first);
    EXPECT_EQ(log.Count("more than one AudioListener", LogLevel::Warning), 1);
    // Disabling the listener in use hands over to the next one still enabled.
    first.SetEnabled(false);
    EXPECT_EQ(audio->listener(), &second);
}

}  // namespace
