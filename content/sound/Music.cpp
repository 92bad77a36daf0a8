// The background music (three gentle tracks of about half a minute) and the theatre's five
// instrument tracks, which share one tempo, key, chord round and length so that any of them
// sound right together. Repeating accompaniment is rendered once and placed again.
#include <algorithm>
#include <string>

#include "content/sound/SoundMakers.h"

namespace content::sounds::making {

namespace {

using engine::Envelope;
using engine::FilterType;
using engine::Synth;
using engine::Waveform;

engine::SynthVoice Lead() {
    return Voice(Waveform::Triangle, {0.01f, 0.15f, 0.5f, 0.12f}, 0.5f);
}
engine::SynthVoice Bass() {
    return Voice(Waveform::Sine, {0.005f, 0.3f, 0.5f, 0.1f}, 0.7f);
}
engine::SynthVoice Pad() {
    return Voice(Waveform::Triangle, {0.02f, 0.2f, 0.4f, 0.1f}, 0.35f);
}

Buffer Kick(const Synth& synth) {
    return synth.Chirp(130.f, 45.f, 0.25, Voice(Waveform::Sine, {0.002f, 0.15f, 0.f, 0.08f}, 0.9f));
}

// Makes `b` exactly `frames` long for looping: what rings on past the end comes in at the start.
void FoldToLength(Buffer& b, size_t frames) {
    auto& s = b.samples();
    for (size_t i = frames; i < s.size(); ++i) s[i % frames] += s[i];
    s.resize(frames, 0.f);
}

// ---- background music --------------------------------------------------------------------

// Morning play: a bouncy tune in C, 120 beats a minute, 16 bars.
Clip MorningPlay(const Synth& synth) {
    constexpr float bpm = 120.f;
    constexpr double bar = 2.0;
    Buffer out =
        Play(synth,
             "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | A4:1 C5:1 E5:2 | F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | G4:1 B4:1 D5:2 |"
             "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | A4:1 C5:1 E5:1 G5:1 | A5:1 G5:0.5 F5:0.5 E5:1 D5:1 |"
             "D5:1 E5:0.5 D5:0.5 B4:2 |"
             "C6:2 G5:2 | A5:1 G5:1 E5:2 | F5:1 A5:1 G5:1 F5:1 | E5:1 D5:1 G5:2 |"
             "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | A4:1 C5:1 E5:2 | F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | G4:1 B4:1 C5:2",
             bpm, Lead());
    const Buffer bass =
        Play(synth, "C3:1 G2:1 C3:1 G2:1 | A2:1 E2:1 A2:1 E2:1 | F2:1 C3:1 F2:1 C3:1 | G2:1 D3:1 G2:1 B2:1",
             bpm, Bass());
    const Buffer chords = Play(synth,
                               "R:0.5 C4+E4+G4:0.5 R:0.5 C4+E4+G4:0.5 R:0.5 C4+E4+G4:0.5 R:0.5 C4+E4+G4:0.5 |"
                               "R:0.5 A3+C4+E4:0.5 R:0.5 A3+C4+E4:0.5 R:0.5 A3+C4+E4:0.5 R:0.5 A3+C4+E4:0.5 |"
                               "R:0.5 A3+C4+F4:0.5 R:0.5 A3+C4+F4:0.5 R:0.5 A3+C4+F4:0.5 R:0.5 A3+C4+F4:0.5 |"
                               "R:0.5 B3+D4+G4:0.5 R:0.5 B3+D4+G4:0.5 R:0.5 B3+D4+G4:0.5 R:0.5 B3+D4+G4:0.5",
                               bpm, Pad());
    Buffer kick(kMusicRate);
    kick.MixIn(Kick(synth)).MixIn(Kick(synth), 1.0);
    out.MixIn(Tile(bass, 4 * bar, 4), 0.0, 0.8f);
    out.MixIn(Tile(chords, 4 * bar, 4), 0.0, 0.6f);
    out.MixIn(Tile(kick, bar, 16), 0.0, 0.35f);
    out.Pad(0.5);
    return Finish("Music0", std::move(out), kMusicLufs);
}

// Garden waltz: a swaying tune in F, three beats a bar at 132, 24 bars.
Clip GardenWaltz(const Synth& synth) {
    constexpr float bpm = 132.f;
    constexpr double bar = 3 * 60.0 / bpm;
    const char* p1 = "C5:2 A4:1 | D5:2 F5:1 | D5:1 C5:1 Bb4:1 | G4:3 |";
    const char* p2 = "C5:2 A4:1 | D5:2 F5:1 | F5:1 G5:1 Bb5:1 | G5:2 E5:1 |";
    const char* p3 = "A5:2 F5:1 | A5:1 F5:1 D5:1 | Bb4:1 D5:1 F5:1 | E5:2 G5:1 |";
    const char* p4 = "F5:2 C5:1 | D5:1 E5:1 F5:1 | D5:2 Bb4:1 | C5:3 |";
    const std::string melody = std::string(p1) + p2 + p3 + p4 + p1 + p4;
    Buffer out = Play(synth, melody, bpm, Voice(Waveform::Triangle, {0.02f, 0.2f, 0.5f, 0.15f}, 0.5f));
    const Buffer bass =
        Play(synth, "F2:1.5 R:1.5 | D2:1.5 R:1.5 | Bb2:1.5 R:1.5 | C3:1.5 R:1.5", bpm, Bass());
    const Buffer chords = Play(synth,
                               "R:1 F4+A4+C5:1 F4+A4+C5:1 | R:1 D4+F4+A4:1 D4+F4+A4:1 |"
                               "R:1 D4+F4+Bb4:1 D4+F4+Bb4:1 | R:1 E4+G4+C5:1 E4+G4+Bb4:1",
                               bpm, Pad());
    out.MixIn(Tile(bass, 4 * bar, 6), 0.0, 0.8f);
    out.MixIn(Tile(chords, 4 * bar, 6), 0.0, 0.55f);
    out.Pad(0.5);
    return Finish("Music1", std::move(out), kMusicLufs);
}

// Quiet clouds: a calm lullaby in G over rolling arpeggios, 90 beats a minute, 12 bars.
Clip QuietClouds(const Synth& synth) {
    constexpr float bpm = 90.f;
    constexpr double bar = 4 * 60.0 / bpm;
    const char* phrase1 = "B4:2 D5:2 | E5:3 D5:1 | C5:2 E5:2 | D5:4 |";
    const char* phrase2 = "B4:2 G4:2 | G4:1 A4:1 B4:2 | C5:2 B4:1 A4:1 | A4:4 |";
    const char* phrase3 = "B4:2 D5:2 | G5:3 E5:1 | E5:2 C5:1 E5:1 | D5:2 B4:2";
    Buffer out = Play(synth, std::string(phrase1) + phrase2 + phrase3, bpm,
                      Voice(Waveform::Sine, {0.06f, 0.3f, 0.6f, 0.3f}, 0.55f));
    const Buffer arpeggio = Play(synth,
                                 "G3:0.5 D4:0.5 G4:0.5 B4:0.5 D5:0.5 B4:0.5 G4:0.5 D4:0.5 |"
                                 "E3:0.5 B3:0.5 E4:0.5 G4:0.5 B4:0.5 G4:0.5 E4:0.5 B3:0.5 |"
                                 "C3:0.5 G3:0.5 C4:0.5 E4:0.5 G4:0.5 E4:0.5 C4:0.5 G3:0.5 |"
                                 "D3:0.5 A3:0.5 D4:0.5 F#4:0.5 A4:0.5 F#4:0.5 D4:0.5 A3:0.5",
                                 bpm, Voice(Waveform::Triangle, {0.01f, 0.25f, 0.2f, 0.1f}, 0.4f));
    const Buffer bass =
        Play(synth, "G2:4 | E2:4 | C2:4 | D2:4", bpm, Voice(Waveform::Sine, {0.1f, 0.5f, 0.6f, 0.4f}, 0.6f));
    out.MixIn(Tile(arpeggio, 4 * bar, 3), 0.0, 0.5f);
    out.MixIn(Tile(bass, 4 * bar, 3), 0.0, 0.7f);
    out.Pad(0.8);
    return Finish("Music2", std::move(out), kMusicLufs);
}

// ---- theatre instruments -----------------------------------------------------------------
// C, A minor, F, G twice: eight bars of four beats at 120, 16 s.
constexpr float kBandBpm = 120.f;
constexpr double kBeat = 60.0 / kBandBpm;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 8;
constexpr size_t kBandFrames = static_cast<size_t>(kBars * kBar * kMusicRate);

Clip BandTrack(const std::string& name, Buffer b) {
    FoldToLength(b, kBandFrames);
    return Finish(name, std::move(b), kInstrumentLufs);
}

Clip Drum(Synth& synth) {
    const Buffer kick = Kick(synth);
    Buffer snare =
        synth.Noise(0.16, NoiseOf(FilterType::BandPass, 1800.f, 0.8f, {0.002f, 0.08f, 0.1f, 0.05f}));
    snare.MixIn(synth.Tone(190.f, 0.08, Voice(Waveform::Triangle, {0.002f, 0.05f, 0.f, 0.02f}, 0.5f)));
    Buffer out(kMusicRate);
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        out.MixIn(kick, at).MixIn(kick, at + 2 * kBeat).MixIn(snare, at + kBeat, 0.8f);
        if (bar == kBars - 1) {  // a little fill into the next round
            for (int i = 0; i < 4; ++i) out.MixIn(snare, at + 3 * kBeat + i * kBeat / 4, 0.5f + 0.1f * i);
        } else {
            out.MixIn(snare, at + 3 * kBeat, 0.8f).MixIn(kick, at + 2.5 * kBeat, 0.5f);
        }
    }
    return BandTrack("InstrumentDrum", std::move(out));
}

// The chord round as the guitar voices it, low to high.
const std::vector<std::vector<float>>& GuitarChords() {
    // Never destroyed: the sounds are made on a worker that may still be running while a quitting
    // process tears its statics down.
    static const auto* chords = new std::vector<std::vector<float>>{
        {48, 55, 60, 64, 67},  // C
        {45, 52, 57, 60, 64},  // A minor
        {41, 48, 53, 57, 60},  // F
        {43, 47, 50, 55, 59},  // G
    };
    return *chords;
}

Clip Guitar(const Synth& synth) {
    const engine::SynthVoice pluck = Voice(Waveform::Triangle, {0.003f, 0.35f, 0.05f, 0.1f}, 0.5f);
    auto strum = [&](const std::vector<float>& keys, bool down, float gain) {
        Buffer b(kMusicRate);
        for (size_t i = 0; i < keys.size(); ++i) {
            const float key = down ? keys[i] : keys[keys.size() - 1 - i];
            b.MixIn(synth.Tone(Synth::MidiToHz(key), 0.5, pluck), 0.012 * static_cast<double>(i), gain);
        }
        b.Filter(FilterType::LowPass, 2500.f);
        return b;
    };
    Buffer out(kMusicRate);
    // Down, down-up, up-down: on beats 1, 2, 2½, 3½ and 4.
    const double downs[] = {0.0, 1.0, 3.0};
    const double ups[] = {1.5, 2.5};
    for (size_t c = 0; c < GuitarChords().size(); ++c) {
        const Buffer down = strum(GuitarChords()[c], true, 1.f);
        const Buffer up = strum(GuitarChords()[c], false, 0.6f);
        for (int round = 0; round < 2; ++round) {
            const double at = (static_cast<double>(c) + 4.0 * round) * kBar;
            for (double d : downs) out.MixIn(down, at + d * kBeat);
            for (double u : ups) out.MixIn(up, at + u * kBeat);
        }
    }
    return BandTrack("InstrumentGuitar", std::move(out));
}

Clip Keyboard(const Synth& synth) {
    // A soft electric piano: block chords, long-short-long in each bar.
    const char* chords[] = {"C4+E4+G4", "C4+E4+A4", "C4+F4+A4", "B3+D4+G4"};
    Buffer out(kMusicRate);
    const engine::SynthVoice piano = Voice(Waveform::Sine, {0.005f, 0.4f, 0.3f, 0.15f}, 0.6f);
    for (int c = 0; c < 4; ++c) {
        const std::string k = chords[c];
        std::string rhythm = k;
        rhythm.append(":1.5 ").append(k).append(":0.5 R:0.5 ").append(k).append(":1.5");
        Buffer barOf = Play(synth, rhythm, kBandBpm, piano);
        // A quiet bright layer for the ring of the tines.
        barOf.MixIn(
            Play(synth, rhythm, kBandBpm, Voice(Waveform::Triangle, {0.003f, 0.2f, 0.f, 0.1f}, 0.15f)));
        out.MixIn(barOf, c * kBar).MixIn(barOf, (c + 4) * kBar);
    }
    return BandTrack("InstrumentKeyboard", std::move(out));
}

Clip Tambourine(Synth& synth) {
    // Jingles on every half beat, a longer shake on 2 and 4.
    const Buffer tap =
        synth.Noise(0.07, NoiseOf(FilterType::BandPass, 3600.f, 2.f, {0.002f, 0.04f, 0.f, 0.02f}));
    const Buffer shake =
        synth.Noise(0.18, NoiseOf(FilterType::BandPass, 3400.f, 1.5f, {0.005f, 0.1f, 0.2f, 0.06f}));
    Buffer barOf(kMusicRate);
    for (int i = 0; i < 8; ++i) {
        if (i == 2 || i == 6)
            barOf.MixIn(shake, i * kBeat / 2);
        else
            barOf.MixIn(tap, i * kBeat / 2, i % 2 ? 0.45f : 0.7f);
    }
    return BandTrack("InstrumentTambourine", Tile(barOf, kBar, kBars));
}

Clip Trumpet(const Synth& synth) {
    Buffer out = Play(synth,
                      "G4:1 C5:1 E5:1.5 D5:0.5 | C5:1 A4:1 C5:2 | A4:1 C5:1 F5:1.5 E5:0.5 | D5:3 R:1 |"
                      "G4:1 C5:1 E5:1.5 G5:0.5 | A5:1 G5:1 E5:2 | F5:1 E5:1 D5:1 C5:1 | D5:1 B4:1 D5:2",
                      kBandBpm, Voice(Waveform::SoftSquare, {0.04f, 0.1f, 0.75f, 0.08f}, 0.5f, 5.f, 0.15f));
    // Brassy but round: the bell's resonance, nothing sharp on top.
    Buffer bell = out;
    bell.Filter(FilterType::BandPass, 1200.f, 1.2f);
    out.Filter(FilterType::LowPass, 2000.f);
    out.MixIn(bell, 0.0, 0.5f);
    return BandTrack("InstrumentTrumpet", std::move(out));
}

}  // namespace

std::vector<Clip> MakeMusic() {
    const Synth synth(kMusicRate, 51);
    return {MorningPlay(synth), GardenWaltz(synth), QuietClouds(synth)};
}

std::array<Clip, 5> MakeInstruments() {
    Synth synth(kMusicRate, 52);
    return {Drum(synth), Guitar(synth), Keyboard(synth), Tambourine(synth), Trumpet(synth)};
}

}  // namespace content::sounds::making
