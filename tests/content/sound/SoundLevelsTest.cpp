// How loud the game's sounds are, as a listener hears them: every clip at its kind's loudness
// under the peak ceiling, a band in which every instrument counts, and busy moments that the
// mixer's limiter rounds off without flattening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "content/sound/PlaySounds.h"
#include "content/sound/SoundMaking.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/LoudnessMeter.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/kit/SceneSound.h"

namespace {

using engine::LoudnessMeter;
using Clip = std::shared_ptr<const engine::AudioClip>;

const content::sounds::PlaySoundSet& Set() {
    return content::sounds::PlaySounds();
}

std::vector<Clip> EffectsAndVoices() {
    std::vector<Clip> out = Set().slots;
    out.insert(out.end(), Set().kidNormalSounds.begin(), Set().kidNormalSounds.end());
    namespace s = content::sounds;
    for (const Clip& c : {s::QuobbleJingle(), s::OpenWindow(), s::CloseWindow(), s::GenericButton(),
                          s::GateRight(), s::GateWrong(), s::GateSuccess()})
        out.push_back(c);
    return out;
}

// Within two LU of the target, so no two clips of a kind are more than 4 LU apart.
TEST(SoundLevelsTest, EveryClipIsAtItsKindsLoudnessAndUnderThePeakCeiling) {
    struct Kind {
        const char* name;
        std::vector<Clip> clips;
        double lufs;
    };
    const Kind kinds[] = {
        {"effects and voices", EffectsAndVoices(), -19.0},
        {"music", Set().music, -26.0},
        {"band", {Set().instruments.begin(), Set().instruments.end()}, -29.0},
    };
    for (const Kind& kind : kinds) {
        ASSERT_FALSE(kind.clips.empty()) << kind.name;
        for (const Clip& clip : kind.clips) {
            ASSERT_TRUE(clip) << kind.name;
            EXPECT_NEAR(LoudnessMeter::Integrated(*clip), kind.lufs, 2.0)
                << kind.name << ": " << clip->name();
            EXPECT_LE(LoudnessMeter::Db(LoudnessMeter::TruePeak(*clip)), -1.0 + 0.05) << clip->name();
        }
    }
}

// A new sound that is all peak and no body is still made, at the ceiling, and named in the log
// as too quiet, so that it is made fuller rather than left so.
TEST(SoundLevelsTest, ASoundThatCannotReachItsLevelIsMadeAndReported) {
    engine::ScopedLogCapture log;
    content::sounds::making::Buffer click(content::sounds::making::kRate, 4000);
    click.samples()[100] = 0.3f;
    const Clip clip = content::sounds::making::Finish("Click", std::move(click));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(LoudnessMeter::Db(LoudnessMeter::TruePeak(*clip)), -1.0, 0.05);
    EXPECT_TRUE(log.Contains("sound \"Click\" reaches only", engine::LogLevel::Warning));

    const Clip silent = content::sounds::making::Finish("Hush", content::sounds::making::Buffer(8000, 800));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->Peak(), 0.f);
    EXPECT_TRUE(log.Contains("sound \"Hush\" is silent", engine::LogLevel::Warning));
}

TEST(SoundLevelsTest, BothScenesTapTheSameButtonSound) {
    const auto slots = game::SceneSound::Slots();
    const auto it = std::find_if(slots.begin(), slots.end(),
                                 [](const auto& s) { return s.name == std::string("GenericButton"); });
    ASSERT_NE(it, slots.end());
    const Clip& play = Set().slots[static_cast<size_t>(it - slots.begin())];
    ASSERT_TRUE(play);
    EXPECT_EQ(content::sounds::GenericButton()->data(), play->data());
}

std::vector<float> BandMix(int without) {
    const auto& band = Set().instruments;
    std::vector<float> sum(band[0]->data().size(), 0.f);
    for (int k = 0; k < 5; ++k)
        if (k != without)
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += static_cast<float>(band[static_cast<size_t>(k)]->data()[i]) /
                          engine::AudioClip::kSampleScale;
    return sum;
}

// All five playing leave room under full scale, and none drowns the others: leaving any one out
// is heard. (Five tracks of one loudness that do not double each other share the mix evenly, so
// one left out takes about 10 log10(5/4), or 1 LU, away; a track that drowned the rest would take
// far more, one 3 LU too quiet less than 0.6.)
TEST(SoundLevelsTest, TheBandLeavesHeadroomAndEveryInstrumentCounts) {
    const int rate = Set().instruments[0]->frequency();
    const std::vector<float> all = BandMix(-1);
    EXPECT_LT(LoudnessMeter::Db(LoudnessMeter::TruePeak(all, 1)), -3.0);
    const double loudness = LoudnessMeter::Integrated(all, 1, rate);
    for (int k = 0; k < 5; ++k) {
        const double change = loudness - LoudnessMeter::Integrated(BandMix(k), 1, rate);
        EXPECT_GT(change, 0.6) << Set().instruments[static_cast<size_t>(k)]->name() << " is lost in the band";
        EXPECT_LT(change, 1.6) << Set().instruments[static_cast<size_t>(k)]->name() << " drowns the band";
    }
}

// The busiest moments a child makes: a bed of music (or the whole band) with effects started
// within a tenth of a second, at random, through the mixer as the device runs it.
TEST(SoundLevelsTest, BusyMomentsNeverDriveTheLimiterHard) {
    std::vector<Clip> effects = EffectsAndVoices();
    struct Case {
        const char* what;
        bool band;
        int effects;
    };
    const double ceiling = engine::SoftLimiter::kCeilingDbfs;
    for (const Case c :
         {Case{"music and three effects", false, 3}, Case{"the band and two effects", true, 2}}) {
        engine::Random random(25);
        double loudest = 0.0;
        for (int trial = 0; trial < 200; ++trial) {
            struct Start {
                Clip clip;
                double at;  // seconds into the moment
                double position;
                bool loop;
            };
            std::vector<Start> starts;
            if (c.band) {
                const double at = random.Range(0.f, 16.f);
                for (const Clip& track : Set().instruments) starts.push_back({track, 0.0, at, true});
            } else {
                starts.push_back({Set().music[static_cast<size_t>(random.Range(0, 3))], 0.0,
                                  random.Range(0.f, 28.f), false});
            }
            for (int k = 0; k < c.effects; ++k)
                starts.push_back(
                    {effects[static_cast<size_t>(random.Range(0, static_cast<int>(effects.size())))],
                     random.Range(0.f, 0.1f), 0.0, false});

            engine::AudioMixer mixer(48000, 2);
            constexpr int kBlock = 480;  // 10 ms
            std::vector<float> out(2 * kBlock);
            for (int b = 0; b < 150; ++b) {
                const double now = b * kBlock / 48000.0;
                std::vector<engine::AudioVoice> voices;
                for (size_t k = 0; k < starts.size(); ++k) {
                    if (now < starts[k].at) continue;
                    engine::AudioVoice v;
                    v.id = k + 1;
                    v.clip = starts[k].clip;
                    v.position = starts[k].position + now - starts[k].at;
                    v.loop = starts[k].loop;
                    voices.push_back(v);
                }
                mixer.Apply(voices, 1.f);
                mixer.Mix(out.data(), kBlock);
                for (float s : out) loudest = std::max(loudest, static_cast<double>(std::fabs(s)));
            }
        }
        // It bends the peaks, it does not flatten them against the ceiling.
        EXPECT_LT(LoudnessMeter::Db(loudest), ceiling - 0.5) << c.what;
    }
}

}  // namespace
