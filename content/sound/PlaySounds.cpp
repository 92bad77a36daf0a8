/*
 * Builds the set of clips once on a background thread and hands out references to that one shared
 * result. Each reader first makes sure the work has begun, then polls or blocks on the same
 * future, so an early StartMakingPlaySounds only shortens the first reader's wait.
 */
#include "content/sound/PlaySounds.h"

#include <chrono>
#include <future>
#include <mutex>

#include "content/sound/SoundMakers.h"
#include "engine/core/Log.h"
#include "game/kit/SceneSound.h"

namespace content::sounds {

PlaySoundSet MakePlaySounds() {
    PlaySoundSet set;
    for (const game::SceneSound::Slot& slot : game::SceneSound::Slots()) {
        SharedClip clip = making::MakeEffect(slot.name);
        if (!clip) clip = making::MakeVoice(slot.name);
        if (!clip) engine::Log::Error(std::string("the sound catalogue has no clip for ") + slot.name);
        // A name neither maker knows still adds a null, keeping set.slots index for index with
        // Slots(), which FillSceneSound relies on.
        set.slots.push_back(std::move(clip));
    }
    set.kidNormalSounds = making::MakeKidNormalSounds();
    set.music = making::MakeMusic();
    set.instruments = making::MakeInstruments();
    return set;
}

namespace {

std::shared_future<PlaySoundSet>& Making() {
    static std::shared_future<PlaySoundSet> making;
    return making;
}

}  // namespace

void StartMakingPlaySounds() {
    static std::once_flag started;
    // Callers arriving during the first call wait inside call_once until the future is assigned,
    // so Making() is valid once this returns.
    std::call_once(started, [] { Making() = std::async(std::launch::async, MakePlaySounds).share(); });
}

bool PlaySoundsReady() {
    StartMakingPlaySounds();
    return Making().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const PlaySoundSet& PlaySounds() {
    StartMakingPlaySounds();
    return Making().get();
}

void FillSceneSound(game::SceneSound& catalogue) {
    const PlaySoundSet& set = PlaySounds();
    const auto slots = game::SceneSound::Slots();
    for (size_t i = 0; i < slots.size() && i < set.slots.size(); ++i)
        catalogue.*(slots[i].clip) = set.slots[i];
    catalogue.KidNormalSounds = set.kidNormalSounds;
}

const std::vector<SharedClip>& MusicTracks() {
    return PlaySounds().music;
}

const std::array<SharedClip, 5>& TheatreInstrumentTracks() {
    return PlaySounds().instruments;
}

}  // namespace content::sounds
