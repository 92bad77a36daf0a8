// The children's little voices: babbles, giggles, yawns, munching and gulps, made from a
// buzzing tone shaped by two vowel resonances, never words.
#include <string>

#include "content/sound/SoundMakers.h"
#include "engine/core/Random.h"

namespace content::sounds::making {

namespace {

using engine::FilterType;
using engine::Synth;
using engine::Waveform;

struct Vowel {
    float f1, f2;
};
// A small child's vowels sit higher than a grown-up's.
constexpr Vowel kA{1000.f, 1750.f};
constexpr Vowel kO{650.f, 1100.f};
constexpr Vowel kI{450.f, 2600.f};
constexpr Vowel kE{650.f, 2300.f};
constexpr Vowel kU{450.f, 950.f};
constexpr Vowel kM{300.f, 900.f};  // a hum, mouth closed

// One syllable gliding from `fromHz` to `toHz`.
Buffer Syllable(const Synth& synth, float fromHz, float toHz, double seconds, Vowel vowel,
                float attack = 0.03f) {
    const Buffer source = synth.Chirp(
        fromHz, toHz, seconds, Voice(Waveform::SoftSquare, {attack, 0.05f, 0.8f, 0.06f}, 0.6f, 5.5f, 0.2f));
    Buffer out = source;
    out.Filter(FilterType::BandPass, vowel.f1, 4.f);
    Buffer second = source;
    second.Filter(FilterType::BandPass, vowel.f2, 5.f);
    out.MixIn(second, 0.0, 0.5f);
    Buffer body = source;
    body.Filter(FilterType::LowPass, 900.f);
    out.MixIn(body, 0.0, 0.25f);
    return out;
}

struct Step {
    float fromHz, toHz;
    double seconds;
    Vowel vowel;
    double gap;  // silence after it
};

Buffer Phrase(const Synth& synth, std::initializer_list<Step> steps) {
    Buffer out(kRate);
    double at = 0.0;
    for (const Step& s : steps) {
        out.MixIn(Syllable(synth, s.fromHz, s.toHz, s.seconds, s.vowel), at);
        at += s.seconds + s.gap;
    }
    return out;
}

// A chew: a muffled crunch with the jaw's low knock.
Buffer Chew(Synth& synth) {
    Buffer out =
        synth.Noise(0.09, NoiseOf(FilterType::LowPass, 800.f, 0.9f, {0.005f, 0.05f, 0.1f, 0.03f}, 0.6f));
    out.MixIn(synth.Chirp(180.f, 110.f, 0.08, Voice(Waveform::Sine, {0.003f, 0.05f, 0.f, 0.02f}, 0.5f)));
    return out;
}

Clip KidHappy() {
    // A giggle: quick "hee-hee-hee" stepping down.
    const Synth synth(kRate, 41);
    return Finish("KidHappy", Phrase(synth, {{620.f, 700.f, 0.09, kI, 0.04},
                                             {600.f, 660.f, 0.09, kI, 0.04},
                                             {560.f, 620.f, 0.09, kE, 0.04},
                                             {520.f, 600.f, 0.1, kE, 0.05},
                                             {480.f, 640.f, 0.16, kA, 0.0}}));
}

Clip KidSleeping() {
    // A sleepy yawn sinking down, then a soft hum of a breath.
    const Synth synth(kRate, 42);
    Buffer out = Syllable(synth, 440.f, 260.f, 0.9, kA, 0.2f);
    out.MixIn(Syllable(synth, 280.f, 250.f, 0.6, kM, 0.2f), 1.05, 0.6f);
    out.Filter(FilterType::LowPass, 2500.f);
    out.FadeOut(0.3);
    return Finish("KidSleeping", std::move(out));
}

Clip KidEating() {
    // Munch, munch, munch, and a happy "mm".
    Synth synth(kRate, 43);
    Buffer out(kRate);
    for (int i = 0; i < 3; ++i) out.MixIn(Chew(synth), 0.2 * i);
    out.MixIn(Syllable(synth, 380.f, 460.f, 0.3, kM), 0.62, 0.7f);
    return Finish("KidEating", std::move(out));
}

Clip KidDrinking() {
    // Two gulps and a satisfied "ah".
    const Synth synth(kRate, 44);
    Buffer out(kRate);
    for (int i = 0; i < 2; ++i) {
        Buffer gulp =
            synth.Chirp(320.f, 120.f, 0.13, Voice(Waveform::Sine, {0.005f, 0.06f, 0.4f, 0.04f}, 0.6f));
        gulp.MixIn(
            synth.Chirp(600.f, 1100.f, 0.05, Voice(Waveform::Sine, {0.003f, 0.02f, 0.3f, 0.02f}, 0.3f)),
            0.08);
        out.MixIn(gulp, 0.28 * i);
    }
    out.MixIn(Syllable(synth, 520.f, 420.f, 0.3, kA, 0.05f), 0.62, 0.7f);
    return Finish("KidDrinking", std::move(out));
}

Clip ChildrenPlaying() {
    // Children at play far off: babbles at many pitches overlapping, and a giggle.
    const Synth synth(kRate, 45);
    engine::Random random(45);
    const Vowel vowels[] = {kA, kO, kI, kE, kU};
    Buffer out(kRate);
    for (int i = 0; i < 16; ++i) {
        const float hz = random.Range(330.f, 560.f);
        const double at = random.Range(0.f, 2.6f);
        out.MixIn(Syllable(synth, hz, hz * random.Range(0.85f, 1.25f), random.Range(0.12f, 0.3f),
                           vowels[random.Range(0, 5)]),
                  at, random.Range(0.4f, 0.8f));
    }
    out.MixIn(Phrase(synth, {{640.f, 720.f, 0.08, kI, 0.04},
                             {600.f, 680.f, 0.08, kI, 0.04},
                             {560.f, 660.f, 0.12, kE, 0.0}}),
              1.4, 0.8f);
    out.Filter(FilterType::LowPass, 2800.f);  // far away
    out.FadeIn(0.3).FadeOut(0.5);
    return Finish("ChildrenPlaying", std::move(out));
}

}  // namespace

Clip MakeVoice(std::string_view slot) {
    if (slot == "KidHappy") return KidHappy();
    if (slot == "KidSleeping") return KidSleeping();
    if (slot == "KidEating") return KidEating();
    if (slot == "KidDrinking") return KidDrinking();
    if (slot == "ChildrenPlaying") return ChildrenPlaying();
    return nullptr;
}

std::vector<Clip> MakeKidNormalSounds() {
    const Synth synth(kRate, 46);
    std::vector<Clip> out;
    auto add = [&](Buffer b) {
        out.push_back(Finish("KidNormalSound" + std::to_string(out.size()), std::move(b)));
    };
    // "Ba-ba!"
    add(Phrase(synth, {{420.f, 460.f, 0.14, kA, 0.06}, {440.f, 540.f, 0.2, kA, 0.0}}));
    // "Oo?" asking.
    add(Phrase(synth, {{380.f, 560.f, 0.35, kU, 0.0}}));
    // "Hee!"
    add(Phrase(synth, {{560.f, 640.f, 0.18, kI, 0.0}}));
    // "Da-da-da" chattering.
    add(Phrase(
        synth,
        {{460.f, 480.f, 0.1, kA, 0.04}, {480.f, 440.f, 0.1, kE, 0.04}, {440.f, 500.f, 0.16, kA, 0.0}}));
    // "Mm-ah" pleased.
    add(Phrase(synth, {{360.f, 380.f, 0.18, kM, 0.02}, {420.f, 360.f, 0.26, kA, 0.0}}));
    // "Oh-oh" wondering.
    add(Phrase(synth, {{500.f, 470.f, 0.14, kO, 0.08}, {420.f, 380.f, 0.22, kO, 0.0}}));
    return out;
}

}  // namespace content::sounds::making
