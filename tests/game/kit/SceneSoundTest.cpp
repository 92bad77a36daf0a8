// The play scene's catalogue as the scene fills it: every slot a clip of its own, the idle
// chirps, three long music tracks and five instrument tracks that loop together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/sound/PlaySounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/GameManager.h"
#include "game/kit/SceneSound.h"

namespace {

using game::SceneSound;

float PeakDbfs(const engine::AudioClip& clip) {
    return 20.f * std::log10(clip.Peak());
}

// Loudness over the whole clip, to tell a quiet sound from a near-silent one.
float Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t v : clip.data()) {
        const double s = v / static_cast<double>(engine::AudioClip::kSampleScale);
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.data().size())));
}

// Their loudness is held in the sound content's own tests.
TEST(SceneSoundTest, EverySlotGetsAClipOfItsOwnNamedAfterIt) {
    engine::test::TestEngine t;
    SceneSound& catalogue = t.Create("SceneSound").AddComponent<SceneSound>();
    content::sounds::FillSceneSound(catalogue);
    std::set<const engine::AudioClip*> seen;
    for (const SceneSound::Slot& slot : SceneSound::Slots()) {
        const auto& clip = catalogue.*(slot.clip);
        ASSERT_TRUE(clip) << slot.name;
        EXPECT_TRUE(seen.insert(clip.get()).second) << slot.name << " shares its clip";
        EXPECT_EQ(clip->name(), slot.name);
        EXPECT_GT(clip->length(), 0.03) << slot.name;
        EXPECT_LT(clip->length(), 3.5) << slot.name << ": effects are short";
        EXPECT_GT(Rms(*clip), 0.02f) << slot.name << " is all but silent";
    }
    EXPECT_GE(catalogue.KidNormalSounds.size(), 4u);
    std::set<std::string> names;
    for (const auto& chirp : catalogue.KidNormalSounds) {
        ASSERT_TRUE(chirp);
        names.insert(chirp->name());
    }
    EXPECT_EQ(names.size(), catalogue.KidNormalSounds.size()) << "each chirp its own";
}

// Crossings of zero per second over a part of a clip: a rough pitch, enough to tell a rise
// from a fall and a thud from a chime.
double Crossings(const engine::AudioClip& clip, double from, double to) {
    const auto& d = clip.data();
    const size_t a = static_cast<size_t>(from * static_cast<double>(d.size()));
    const size_t b = static_cast<size_t>(to * static_cast<double>(d.size()));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (d[i - 1] < 0.f) != (d[i] < 0.f) ? 1 : 0;
    return n / (clip.length() * (to - from));
}

TEST(SceneSoundTest, SlotsSoundLikeWhatTheyStandFor) {
    engine::test::TestEngine t;
    SceneSound& c = t.Create("SceneSound").AddComponent<SceneSound>();
    content::sounds::FillSceneSound(c);
    // The pick-up blip rises, the window closing falls.
    EXPECT_GT(Crossings(*c.OnDrag, 0.6, 0.9), 1.3 * Crossings(*c.OnDrag, 0.1, 0.4));
    EXPECT_LT(Crossings(*c.CloseWindow, 0.6, 0.9), 0.8 * Crossings(*c.CloseWindow, 0.1, 0.4));
    // Thuds are low, the chime bright.
    for (const auto* low : {&c.OnDrop, &c.CloseDoor}) EXPECT_LT(Crossings(**low, 0.0, 0.5), 600.0);
    EXPECT_GT(Crossings(*c.OnSuccess, 0.0, 0.5), 1000.0);
    // Running water lasts long enough for the taps to loop it without a gap at either end.
    EXPECT_GE(c.OnWateringPlants->length(), 1.5);
    const auto& water = c.OnWateringPlants->data();
    const float audible = c.OnWateringPlants->Peak() * 0.05f * engine::AudioClip::kSampleScale;
    float early = 0.f;
    for (size_t i = 0; i < water.size() / 20; ++i)
        early = std::max(early, std::abs(static_cast<float>(water[i])));
    EXPECT_GT(early, audible) << "it runs from the start";
}

TEST(SceneSoundTest, ThreeMusicTracksOfHalfAMinuteAndFiveInstrumentTracksOfOneLength) {
    const auto& music = content::sounds::MusicTracks();
    ASSERT_EQ(music.size(), 3u);
    for (const auto& track : music) {
        ASSERT_TRUE(track);
        EXPECT_GE(track->length(), 30.0) << track->name();
        EXPECT_LT(PeakDbfs(*track), -10.f) << track->name() << " stays quiet enough to talk over";
        EXPECT_GT(Rms(*track), 0.01f) << track->name() << " is heard";
    }
    EXPECT_NE(music[0]->data(), music[1]->data());
    EXPECT_NE(music[1]->data(), music[2]->data());

    const auto& band = content::sounds::TheatreInstrumentTracks();
    const char* expected[] = {"InstrumentDrum", "InstrumentGuitar", "InstrumentKeyboard",
                              "InstrumentTambourine", "InstrumentTrumpet"};
    float sumOfPeaks = 0.f;
    for (size_t i = 0; i < band.size(); ++i) {
        ASSERT_TRUE(band[i]);
        EXPECT_EQ(band[i]->name(), expected[i]) << "slot order";
        EXPECT_EQ(band[i]->samples(), band[0]->samples()) << "they loop in step";
        EXPECT_EQ(band[i]->frequency(), band[0]->frequency());
        EXPECT_GT(Rms(*band[i]), 0.01f);
        sumOfPeaks += band[i]->Peak();
    }
    EXPECT_LE(sumOfPeaks, 1.01f) << "all five together do not clip";
    EXPECT_NEAR(band[0]->length(), 16.0, 1e-9) << "eight bars at 120";
}

TEST(SceneSoundTest, PlaysOnTheKitsEffectChannelsAndAnEmptySlotIsSilent) {
    engine::test::TestEngine t;
    engine::GameObject& root = t.Create("GameManager");
    auto& manager = root.AddComponent<game::GameManager>();
    auto& kit = t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
    manager.soundKit = &kit;
    SceneSound& catalogue = t.Create("SceneSound").AddComponent<SceneSound>();
    content::sounds::FillSceneSound(catalogue);
    EXPECT_EQ(SceneSound::instance(), &catalogue);

    SceneSound::PlaySfx(catalogue.OnDrag);
    ASSERT_TRUE(kit.sfxChannels[0]->isPlaying());
    EXPECT_EQ(kit.sfxChannels[0]->clip()->name(), "OnDrag");
    SceneSound::PlaySfx(nullptr);
    EXPECT_FALSE(kit.sfxChannels[1]->isPlaying());
}

}  // namespace
