#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::Constant;

namespace {

// Clips keep 16-bit samples: a mixed value is exact to about one step.
constexpr float kStep = 1.f / AudioClip::kSampleScale;

constexpr int kRate = 1000;  // output rate of these tests: one frame a millisecond

/// A mono clip whose sample i is i / n (at half scale, under the limiter's knee): the output
/// then tells the read position, which Read() gives back.
constexpr float kRampTop = 0.5f;
std::shared_ptr<const AudioClip> Ramp(int n, int frequency = kRate) {
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] = kRampTop * static_cast<float>(i) / static_cast<float>(n);
    return AudioClip::Create("Ramp", std::move(s), 1, frequency);
}

float Read(float rampSample) {
    return rampSample / kRampTop;
}

AudioVoice Voice(uint64_t id, std::shared_ptr<const AudioClip> clip, float volume = 1.f, float pitch = 1.f) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    return v;
}

class AudioMixerTest : public ::testing::Test {
protected:
    /// Mixes `frames` stereo frames and returns them.
    std::vector<float> Mix(int frames) { return Mix(mixer, frames); }
    static std::vector<float> Mix(AudioMixer& m, int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        m.Mix(out.data(), frames);
        return out;
    }

    AudioMixer mixer{kRate, 2};
};

TEST_F(AudioMixerTest, VolumesScaleAndSumAndTheTotalIsLimitedUnderFullScale) {
    mixer.Apply({Voice(1, Constant("A", 1.0, 0.5f), 0.5f), Voice(2, Constant("B", 1.0, 0.2f), 1.f)}, 1.f);
    auto out = Mix(10);
    EXPECT_NEAR(out[0], 0.45f, kStep);  // 0.5 * 0.5 + 0.2
    EXPECT_NEAR(out[1], 0.45f, kStep);  // a mono clip sounds on both sides

    mixer.Apply({Voice(1, Constant("Loud", 1.0, 0.9f)), Voice(2, Constant("Loud", 1.0, 0.9f))}, 1.f);
    out = Mix(10);
    EXPECT_LT(out[0], 1.f);
    EXPECT_GT(out[0], 0.8f);

    // The listener's volume scales everything; a volume change is ramped over the next block.
    AudioMixer quiet(kRate, 2);
    const AudioVoice c = Voice(3, Constant("C", 1.0, 0.5f));
    quiet.Apply({c}, 0.5f);
    out = Mix(quiet, 10);
    EXPECT_NEAR(out[0], 0.25f, kStep);
    quiet.Apply({c}, 1.f);
    out = Mix(quiet, 100);
    EXPECT_GT(out[0], 0.25f);
    EXPECT_LT(out[0], 0.26f);
    EXPECT_NEAR(out[2 * 99], 0.5f, kStep);
}

TEST_F(AudioMixerTest, PitchResamples) {
    const auto ramp = Ramp(400);
    mixer.Apply({Voice(1, ramp, 1.f, 2.f)}, 1.f);
    auto out = Mix(300);
    for (int i : {0, 50, 150, 199})
        EXPECT_NEAR(Read(out[2 * static_cast<size_t>(i)]), 2.f * i / 400.f, 1e-5) << i;
    EXPECT_EQ(out[2 * 200], 0.f);  // played out in half the time
    EXPECT_EQ(out[2 * 299], 0.f);

    // Half speed reads between samples.
    AudioMixer slow(kRate, 2);
    slow.Apply({Voice(2, ramp, 1.f, 0.5f)}, 1.f);
    out = Mix(slow, 10);
    EXPECT_NEAR(Read(out[2 * 3]), 1.5f / 400.f, kStep / kRampTop);

    // A clip at another rate is converted to the output's.
    AudioMixer other(kRate, 2);
    other.Apply({Voice(3, Ramp(400, 2 * kRate))}, 1.f);
    out = Mix(other, 10);
    EXPECT_NEAR(Read(out[2 * 5]), 10.f / 400.f, kStep / kRampTop);
}

TEST_F(AudioMixerTest, MuteSilencesButTimeRunsOn) {
    AudioVoice v = Voice(1, Ramp(1000));
    v.mute = true;
    mixer.Apply({v}, 1.f);
    auto out = Mix(300);
    for (float s : out) EXPECT_EQ(s, 0.f);
    EXPECT_NEAR(mixer.PositionOf(1), 0.3, 1e-9);

    v.mute = false;
    v.position = 0.3;
    mixer.Apply({v}, 1.f);  // same serial: goes on from its own position
    Mix(100);
    out = Mix(10);
    EXPECT_NEAR(Read(out[0]), 400.f / 1000.f, kStep / kRampTop);
}

TEST_F(AudioMixerTest, LoopingWrapsAndOneShotsEnd) {
    AudioVoice v = Voice(1, Ramp(100));
    v.loop = true;
    mixer.Apply({v}, 1.f);
    auto out = Mix(250);
    EXPECT_NEAR(Read(out[2 * 120]), 0.2f, kStep / kRampTop);
    EXPECT_NEAR(Read(out[2 * 249]), 0.49f, kStep / kRampTop);

    AudioMixer once(kRate, 2);
    v.loop = false;
    once.Apply({v}, 1.f);
    out = Mix(once, 250);
    EXPECT_NEAR(Read(out[2 * 99]), 0.99f, kStep / kRampTop);
    EXPECT_EQ(out[2 * 100], 0.f);
    EXPECT_EQ(once.activeVoices(), 1);  // kept, silent, until the source lets it go
    once.Apply({}, 1.f);
    Mix(once, 1);
    EXPECT_EQ(once.activeVoices(), 0);
}

TEST_F(AudioMixerTest, FollowsPlaySeekAndStop) {
    AudioVoice v = Voice(1, Ramp(1000));
    mixer.Apply({v}, 1.f);
    Mix(100);
    // The main loop reports a position a little behind (its frames are coarser): no jump.
    v.position = 0.09;
    mixer.Apply({v}, 1.f);
    auto out = Mix(1);
    EXPECT_NEAR(Read(out[0]), 0.1f, kStep / kRampTop);

    // A seek (new serial) jumps.
    v.serial = 1;
    v.position = 0.5;
    mixer.Apply({v}, 1.f);
    out = Mix(1);
    EXPECT_NEAR(Read(out[0]), 0.5f, kStep / kRampTop);

    // A drift past the limit is corrected without a new serial.
    v.position = 0.9;
    mixer.Apply({v}, 1.f);
    out = Mix(1);
    EXPECT_NEAR(Read(out[0]), 0.9f, kStep / kRampTop);

    // Gone from the list: fades out over one block, then dropped.
    mixer.Apply({}, 1.f);
    out = Mix(20);
    EXPECT_GT(out[0], 0.f);
    EXPECT_LT(out[2 * 10], out[0]);
    EXPECT_NEAR(out[2 * 19], 0.f, kStep);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioMixerTest, StereoClipsAndMonoOutput) {
    auto stereo = AudioClip::Create("Pan", {0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 0.3f}, 2, kRate);
    mixer.Apply({Voice(1, stereo)}, 1.f);
    auto out = Mix(2);
    EXPECT_NEAR(out[0], 0.1f, kStep);
    EXPECT_NEAR(out[1], 0.3f, kStep);

    AudioMixer mono(kRate, 1);
    mono.Apply({Voice(1, stereo)}, 1.f);
    float m[2];
    mono.Mix(m, 2);
    EXPECT_NEAR(m[0], 0.2f, kStep);
}

TEST_F(AudioMixerTest, BadSettingsAreSilenceNotNoise) {
    AudioVoice v = Voice(1, Constant("A", 1.0));
    v.volume = std::nanf("");
    v.pitch = std::nanf("");
    v.position = 7.0;  // past the end
    mixer.Apply({v, Voice(2, Constant("B", 1.0), 1.f, -1.f)}, 1.f);
    auto out = Mix(50);
    for (float s : out) EXPECT_TRUE(std::isfinite(s));
    EXPECT_NEAR(out[0], 0.5f, kStep);  // only the held voice at negative pitch sounds, standing still
}

TEST(AudioSystemMixTest, WhatTheSourcesSoundLikeThroughTheMixer) {
    test::TestEngine t;
    auto* audio = t.context().Get<AudioSystem>();
    t.Create("Ears").AddComponent<AudioListener>().volume = 0.5f;
    auto& a = t.Create("A").AddComponent<AudioSource>();
    a.SetClip(Constant("A", 1.0, 0.4f));
    a.Play();
    auto& b = t.Create("B").AddComponent<AudioSource>();
    b.SetClip(Constant("B", 1.0, 0.4f));
    b.volume = 0.5f;
    b.Play();
    auto& c = t.Create("C").AddComponent<AudioSource>();
    c.SetClip(Constant("C", 1.0, 0.4f));
    c.mute = true;
    c.Play();
    t.StepFrames(3);

    std::vector<AudioVoice> voices;
    audio->CollectVoices(voices);
    AudioMixer mixer(kRate, 2);
    mixer.Apply(voices, audio->masterVolume());
    std::vector<float> out(20);
    mixer.Mix(out.data(), 10);
    EXPECT_NEAR(out[0], 0.5f * (0.4f + 0.2f), kStep);
}

}  // namespace
