// The play scene's catalogue as the scene fills it: every slot a clip of its own, the idle
// chirps, three long music tracks and five instrument tracks that loop together.
#include <gtest/gtest.h>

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
    for (float s : clip.data()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.data().size())));
}

TEST(SceneSoundTest, EverySlotGetsAClipOfItsOwnNamedAfterItAtTheEffectLevel) {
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
        EXPECT_NEAR(PeakDbfs(*clip), -6.f, 0.5f) << slot.name;
        EXPECT_GT(Rms(*clip), 0.02f) << slot.name << " is all but silent";
    }
    EXPECT_GE(catalogue.KidNormalSounds.size(), 4u);
    std::set<std::string> names;
    for (const auto& chirp : catalogue.KidNormalSounds) {
        ASSERT_TRUE(chirp);
        names.insert(chirp->name());
        EXPECT_NEAR(PeakDbfs(*chirp), -6.f, 0.5f);
    }
    EXPECT_EQ(names.size(), catalogue.KidNormalSounds.size()) << "each chirp its own";
}

TEST(SceneSoundTest, ThreeMusicTracksOfHalfAMinuteAndFiveInstrumentTracksOfOneLength) {
    const auto& music = content::sounds::MusicTracks();
    ASSERT_EQ(music.size(), 3u);
    for (const auto& track : music) {
        ASSERT_TRUE(track);
        EXPECT_GE(track->length(), 30.0) << track->name();
        EXPECT_LT(PeakDbfs(*track), -10.f) << track->name() << " stays quiet enough to talk over";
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
