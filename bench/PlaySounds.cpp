// What the play scene's sounds and music cost to make the first time the scene is built.
#include "content/sound/PlaySounds.h"

#include <benchmark/benchmark.h>

#include "content/sound/SoundMakers.h"
#include "engine/audio/LoudnessMeter.h"
#include "game/kit/SceneSound.h"

namespace {

// Each iteration builds a whole set and destroys it again, so the cost of dropping the set is
// timed along with making it.
void BM_MakePlaySounds(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        content::sounds::PlaySoundSet set = content::sounds::MakePlaySounds();
        // Starts from zero each time, so the counter reports the length of one set and not a sum
        // over all iterations.
        seconds = 0.0;
        // A slot can be empty and then adds 0 seconds. The three lists below are read without that
        // check, so each of their entries must hold a clip.
        for (const auto& c : set.slots) seconds += c ? c->length() : 0.0;
        for (const auto& c : set.kidNormalSounds) seconds += c->length();
        for (const auto& c : set.music) seconds += c->length();
        for (const auto& c : set.instruments) seconds += c->length();
        benchmark::DoNotOptimize(set);
    }
    state.counters["seconds_of_sound"] = seconds;
}
BENCHMARK(BM_MakePlaySounds)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The families apart, to see where the time goes.
void BM_MakeEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& slot : game::SceneSound::Slots()) {
            // The effect maker is asked first, and a null result passes the same name on to the
            // voice maker. The time of a voice therefore includes the effect lookup that came back
            // empty.
            auto clip = content::sounds::making::MakeEffect(slot.name);
            if (!clip) clip = content::sounds::making::MakeVoice(slot.name);
            benchmark::DoNotOptimize(clip);
        }
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMillisecond);

// The result goes straight into DoNotOptimize, which keeps the compiler from discarding the work
// as unused.
void BM_MakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::sounds::making::MakeMusic());
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);

void BM_MakeInstruments(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::sounds::making::MakeInstruments());
}
BENCHMARK(BM_MakeInstruments)->Unit(benchmark::kMillisecond);

// What levelling costs of the above: measuring every clip's loudness and true peak once.
void BM_MeasureLevels(benchmark::State& state) {
    // Fetched before the timed loop, so getting the sounds is not part of the measurement.
    const content::sounds::PlaySoundSet& set = content::sounds::PlaySounds();
    std::vector<content::sounds::SharedClip> clips = set.slots;
    clips.insert(clips.end(), set.kidNormalSounds.begin(), set.kidNormalSounds.end());
    clips.insert(clips.end(), set.music.begin(), set.music.end());
    clips.insert(clips.end(), set.instruments.begin(), set.instruments.end());
    for (auto _ : state)
        for (const auto& clip : clips) {
            benchmark::DoNotOptimize(engine::LoudnessMeter::Integrated(*clip));
            benchmark::DoNotOptimize(engine::LoudnessMeter::TruePeak(*clip));
        }
}
BENCHMARK(BM_MeasureLevels)->Unit(benchmark::kMillisecond);

}  // namespace
