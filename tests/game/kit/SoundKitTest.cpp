/*
 * Tests the sound kit's channels and its two switches. PlayClip picks a free source from the set
 * for its kind, or takes over the first when all are busy, and resets the source before starting
 * it. The sound switch mutes effects and voice, the music switch mutes music; both store their
 * value in the preferences and tell their subscribers. Time is stepped by the test engine, so clip
 * lengths decide which channels are busy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/TestSupport.h"
#include "game/kit/SoundKit.h"

using QuobbleKit::SoundKit;
using QuobbleKit::SoundKitChannel;

namespace {

// One channel at 8000 samples a second, so the length follows from the count: 1.0 s gives 8000
// samples, 0.1 s gives 800.
std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, double seconds = 1.0) {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1,
                                     8000);
}

class SoundKitTest : public ::testing::Test {
protected:
    engine::test::TestEngine t;
    SoundKit& kit = t.Create("Kit").AddComponent<SoundKit>();
    std::shared_ptr<const engine::AudioClip> clip = MakeClip("Pop");
};

struct Listener : engine::Component {
    // Each notification in order of arrival, so repeated calls show up as repeated values.
    std::vector<bool> heard;
    void OnChanged(bool value) { heard.push_back(value); }
};

TEST_F(SoundKitTest, CreationMakesTheFixedChannelsAndTheListener) {
    EXPECT_EQ(kit.gameObject().name, "AudioListener");
    EXPECT_NE(kit.audioListener.get(), nullptr);
    std::vector<engine::AudioSource*> sources;
    kit.gameObject().GetComponents(sources);
    // Two for music, four for effects and one for voice, created in that order: sources 0 to 1, 2
    // to 5, and 6.
    ASSERT_EQ(sources.size(), 7u);
    for (auto* s : sources) {
        EXPECT_TRUE(s->bypassEffects && s->bypassListenerEffects && s->bypassReverbZones);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FALSE(s->mute);
    }
    EXPECT_EQ(kit.musicChannels[0].get(), sources[0]);
    EXPECT_EQ(kit.sfxChannels[0].get(), sources[2]);
    EXPECT_EQ(kit.voiceChannels[0].get(), sources[6]);
    EXPECT_TRUE(kit.GetSoundPreference());
    EXPECT_TRUE(kit.GetMusicPreference());
}

TEST_F(SoundKitTest, ChannelKindPicksItsSet) {
    struct Case {
        SoundKitChannel kind;
        engine::AudioSource* expected;
    } cases[] = {
        {SoundKitChannel::MUSIC_CHANNEL, kit.musicChannels[0].get()},
        {SoundKitChannel::SFX_CHANNEL, kit.sfxChannels[0].get()},
        {SoundKitChannel::VOICE_CHANNEL, kit.voiceChannels[0].get()},
        {static_cast<SoundKitChannel>(7), kit.sfxChannels[0].get()},
        {static_cast<SoundKitChannel>(-1), kit.sfxChannels[0].get()},
    };
    // Finding a source does not reserve it, so every search starts from a silent kit and gives the
    // first of its set. The values 7 and -1 name no kind and fall back to effects.
    for (const auto& c : cases) EXPECT_EQ(kit.FindFreeAudioSource(c.kind), c.expected) << int(c.kind);
    EXPECT_EQ(kit.PlayClip(clip), kit.sfxChannels[0].get());
}

TEST_F(SoundKitTest, FifthEffectInOneFrameCutsOffTheFirst) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kit.PlayClip(clip), kit.sfxChannels[size_t(i)].get());
    engine::AudioSource* first = kit.sfxChannels[0].get();
    // The clips last 1 s, so all four are still playing when the fifth arrives.
    t.StepSeconds(0.5);
    const auto other = MakeClip("Chime");
    EXPECT_EQ(kit.PlayClip(other), first);
    EXPECT_EQ(first->clip(), other);
    EXPECT_TRUE(first->isPlaying());
    // Back at 0 rather than 0.5, which shows that the new clip started from its beginning.
    EXPECT_DOUBLE_EQ(first->time(), 0.0);
    // The voice set has one channel: a second voice replaces the first.
    EXPECT_EQ(kit.PlayClip(clip, SoundKitChannel::VOICE_CHANNEL), kit.voiceChannels[0].get());
    EXPECT_EQ(kit.PlayClip(other, SoundKitChannel::VOICE_CHANNEL), kit.voiceChannels[0].get());
}

TEST_F(SoundKitTest, PausedOrFinishedChannelCountsAsFree) {
    kit.PlayClip(clip)->Pause();
    EXPECT_EQ(kit.FindFreeAudioSource(SoundKitChannel::SFX_CHANNEL), kit.sfxChannels[0].get());
    // Puts a 0.1 s clip on the second channel by naming it, without a search.
    kit.PlayClip(MakeClip("Short", 0.1), kit.sfxChannels[1].get());
    kit.sfxChannels[0]->UnPause();
    // With the first resumed and the second playing, the third is the first one free.
    EXPECT_EQ(kit.FindFreeAudioSource(SoundKitChannel::SFX_CHANNEL), kit.sfxChannels[2].get());
    t.StepSeconds(0.3);
    // After 0.3 s the short clip has ended while the 1 s clip on the first channel goes on, so the
    // second is free again.
    EXPECT_EQ(kit.FindFreeAudioSource(SoundKitChannel::SFX_CHANNEL), kit.sfxChannels[1].get());
}

TEST_F(SoundKitTest, PlayResetsPitchLoopAndVolumeButNotMute) {
    engine::AudioSource* music = kit.musicChannels[1].get();
    music->pitch = 2.f;
    music->loop = true;
    music->volume = 0.3f;
    // Mutes the music channels. The play call below overwrites pitch, loop and volume but has to
    // leave this alone, or a new track would be heard with music switched off.
    kit.ToggleMusicPreference();
    EXPECT_EQ(kit.PlayClip(clip, music), music);
    EXPECT_FLOAT_EQ(music->pitch, 1.f);
    EXPECT_FALSE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 1.f);
    EXPECT_TRUE(music->mute) << "a clip started while its kind is muted stays silent";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(kit.PlayClip(clip, nullptr), nullptr);
}

TEST_F(SoundKitTest, SoundOffMutesEffectsAndVoiceOnlyWithoutStopping) {
    // This source joins none of the three sets, so neither the switches nor the search for a free
    // channel reach it.
    engine::AudioSource* own = kit.CreateEmptyChannel();
    engine::AudioSource* music = kit.PlayClip(clip, SoundKitChannel::MUSIC_CHANNEL);
    engine::AudioSource* sfx = kit.PlayClip(clip);
    engine::AudioSource* voice = kit.PlayClip(clip, SoundKitChannel::VOICE_CHANNEL);
    kit.PlayClip(clip, own);

    kit.ToggleSoundPreference();
    EXPECT_FALSE(kit.GetSoundPreference());
    EXPECT_TRUE(sfx->mute && voice->mute);
    for (auto& c : kit.sfxChannels) EXPECT_TRUE(c->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(own->mute) << "channels made for other owners belong to no kind";
    EXPECT_TRUE(sfx->isPlaying() && voice->isPlaying());

    kit.ToggleMusicPreference();
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(own->mute);
    // Own channels are not searched either.
    for (int i = 0; i < 8; ++i) EXPECT_NE(kit.PlayClip(clip), own);
}

TEST_F(SoundKitTest, TheSwitchesAreStoredAndAKitMadeLaterStartsWithThem) {
    EXPECT_TRUE(kit.GetSoundPreference() && kit.GetMusicPreference()) << "on when nothing is stored";
    kit.ToggleMusicPreference();
    auto* prefs = t.context().Get<engine::Preferences>();
    // The default given is the opposite of the expected value, so a preference that was not
    // written would fail here.
    EXPECT_EQ(prefs->GetInt(SoundKit::kMusicPreference, 1), 0);
    // Here the default equals the expected value, so an entry that was never written passes too.
    EXPECT_EQ(prefs->GetInt(SoundKit::kSoundPreference, 1), 1) << "only what changed";

    // A second kit on the same preferences reads them at creation and mutes its channels to match,
    // with no toggle of its own.
    SoundKit& next = t.Create("NextLaunch").AddComponent<SoundKit>();
    EXPECT_FALSE(next.GetMusicPreference());
    EXPECT_TRUE(next.GetSoundPreference());
    for (const auto& c : next.musicChannels) EXPECT_TRUE(c->mute);
    for (const auto& c : next.sfxChannels) EXPECT_FALSE(c->mute);
    kit.ToggleSoundPreference();
    kit.ToggleMusicPreference();
    EXPECT_EQ(prefs->GetInt(SoundKit::kSoundPreference, 1), 0);
    // Music was switched off above and is now on again, so 1 must have been written; the default 0
    // would show a missing entry.
    EXPECT_EQ(prefs->GetInt(SoundKit::kMusicPreference, 0), 1);
}

TEST_F(SoundKitTest, MusicToggledTwiceContinuesTheSameTrack) {
    engine::AudioSource* music = kit.PlayClip(MakeClip("Track", 5.0), SoundKitChannel::MUSIC_CHANNEL);
    t.StepSeconds(1.0);
    const uint64_t serial = music->serial();
    kit.ToggleMusicPreference();
    t.StepSeconds(0.5);
    kit.ToggleMusicPreference();
    t.StepSeconds(0.5);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->serial(), serial) << "not restarted";
    // 1.0 s heard, 0.5 s muted and 0.5 s heard again: the position ran on through the mute.
    EXPECT_NEAR(music->time(), 2.0, 0.05);
}

TEST_F(SoundKitTest, ToggleTellsSubscribersAndLogsTheirListWhenDebugging) {
    auto& listener = t.Create("Panel").AddComponent<Listener>();
    kit.debugSoundKit = true;
    {
        engine::ScopedLogCapture log;
        // Turns sound off with nobody subscribed, so the next toggle reports true.
        kit.ToggleSoundPreference();
        EXPECT_TRUE(log.lines().empty()) << "without subscribers nothing is logged";
    }
    kit.onSoundPreferenceChanged.Add(&listener, &Listener::OnChanged);
    kit.onMusicPreferenceChanged.Add(&listener, &Listener::OnChanged);
    // The same handler is added twice and both entries stay, so one music toggle is heard twice
    // and the log lists the panel twice.
    kit.onMusicPreferenceChanged.Add(&listener, &Listener::OnChanged);
    engine::ScopedLogCapture log;
    kit.ToggleSoundPreference();
    kit.ToggleMusicPreference();
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, false}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text,
              "<color=green>Sound Preference Event: Now is True</color>\\nList of Delegates Listening:\\n"
              " ---> Panel (Listener)\\nEnd of Delegates List");
    EXPECT_EQ(log.lines()[1].text,
              "<color=green>Music Preference Event: Now is False</color>\\nList of Delegates Listening:\\n"
              " ---> Panel (Listener)\\n ---> Panel (Listener)\\nEnd of Delegates List");

    kit.debugSoundKit = false;
    kit.ToggleSoundPreference();
    EXPECT_EQ(log.lines().size(), 2u);
    // Notifying does not depend on the debug flag: three values came before, and this toggle adds
    // the fourth without a log line.
    EXPECT_EQ(listener.heard.size(), 4u);
}

}  // namespace
