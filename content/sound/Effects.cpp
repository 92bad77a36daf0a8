// The props' and buttons' effects: short, round and soft, each with a character of its own.
#include <cmath>
#include <string>

#include "content/sound/SoundMakers.h"
#include "engine/core/Random.h"

namespace content::sounds::making {

namespace {

using engine::Envelope;
using engine::FilterType;
using engine::Synth;
using engine::Waveform;

Synth MakeSynth(uint64_t seed) {
    return Synth(kRate, seed);
}

// A soft plucked bell.
engine::SynthVoice Bell(float decay = 0.25f) {
    return Voice(Waveform::Triangle, {0.003f, decay, 0.f, 0.05f}, 0.6f);
}

// A low, damped knock: the body of every thud.
Buffer Thud(const Synth& synth, float fromHz, float toHz, double seconds) {
    return synth.Chirp(fromHz, toHz, seconds,
                       Voice(Waveform::Sine, {0.002f, static_cast<float>(seconds) * 0.6f, 0.f, 0.03f}));
}

// A bubble: a sine that jumps up quickly, as a drop into water does.
Buffer Bubble(const Synth& synth, float hz, double seconds = 0.07) {
    return synth.Chirp(hz, hz * 1.8f, seconds, Voice(Waveform::Sine, {0.003f, 0.03f, 0.4f, 0.02f}, 0.5f));
}

// Water: band-passed noise swelling in and out, dotted with bubbles.
Buffer Water(Synth& synth, double seconds, float centreHz, int bubbles, uint64_t seed) {
    Buffer out =
        synth.Noise(seconds, NoiseOf(FilterType::BandPass, centreHz, 0.9f, {0.05f, 0.1f, 0.8f, 0.08f}, 0.5f));
    out.Filter(FilterType::LowPass, 3500.f);
    engine::Random random(seed);
    for (int i = 0; i < bubbles; ++i)
        out.MixIn(Bubble(synth, random.Range(500.f, 1300.f)),
                  random.Range(0.f, static_cast<float>(seconds) - 0.1f), 0.5f);
    return out;
}

Clip GenericButton() {
    // A soft round "tock" of a wooden key: long enough to be heard as well as the other taps.
    const Synth synth = MakeSynth(1);
    Buffer out = synth.Chirp(1000.f, 700.f, 0.12, Voice(Waveform::Sine, {0.002f, 0.05f, 0.5f, 0.05f}));
    out.MixIn(Thud(synth, 420.f, 260.f, 0.1), 0.0, 0.5f);
    return Finish("GenericButton", std::move(out));
}

Clip OpenWindow() {
    // A bell sliding up as a window opens.
    const Synth synth = MakeSynth(33);
    return Finish("OpenWindow", synth.Chirp(440.f, 880.f, 0.22, Bell(0.15f)));
}

Clip CloseWindow() {
    // The same bell sliding down as it closes.
    const Synth synth = MakeSynth(34);
    return Finish("CloseWindow", synth.Chirp(760.f, 380.f, 0.22, Bell(0.15f)));
}

Clip ParentalGateWrongButton() {
    // A soft "uh-uh": two hollow notes stepping down, gentle, never a buzzer.
    const Synth synth = MakeSynth(35);
    Buffer out =
        Play(synth, "C4:0.5 A3:1", 240.f, Voice(Waveform::SoftSquare, {0.01f, 0.08f, 0.4f, 0.06f}, 0.5f));
    out.Filter(FilterType::LowPass, 1500.f);
    return Finish("ParentalGateWrongButton", std::move(out));
}

Clip ChangeRoom() {
    // A gentle whoosh that slides along with the camera.
    Synth synth = MakeSynth(2);
    Buffer out = synth.Noise(0.45, NoiseOf(FilterType::BandPass, 700.f, 0.8f, {0.2f, 0.1f, 0.6f, 0.2f}));
    out.MixIn(synth.Chirp(380.f, 620.f, 0.4, Voice(Waveform::Sine, {0.15f, 0.1f, 0.6f, 0.2f}, 0.25f)));
    return Finish("ChangeRoom", std::move(out));
}

Clip OpenDoor() {
    // A little creak upward and the latch.
    Synth synth = MakeSynth(3);
    Buffer out = Thud(synth, 500.f, 300.f, 0.04);
    out.MixIn(synth.Chirp(180.f, 300.f, 0.35,
                          Voice(Waveform::Triangle, {0.05f, 0.1f, 0.6f, 0.1f}, 0.3f, 18.f, 0.4f)),
              0.04);
    out.Filter(FilterType::LowPass, 2500.f);
    return Finish("OpenDoor", std::move(out));
}

Clip CloseDoor() {
    // A soft bump as the door meets its frame.
    Synth synth = MakeSynth(4);
    Buffer out = Thud(synth, 160.f, 70.f, 0.2);
    out.MixIn(
        synth.Noise(0.08, NoiseOf(FilterType::LowPass, 600.f, 0.7f, {0.002f, 0.05f, 0.f, 0.02f}, 0.4f)));
    return Finish("CloseDoor", std::move(out));
}

Clip OnTapSound() {
    // A round "boop" that goes up a little.
    const Synth synth = MakeSynth(5);
    return Finish("OnTapSound",
                  synth.Chirp(520.f, 820.f, 0.1, Voice(Waveform::Sine, {0.004f, 0.05f, 0.3f, 0.04f})));
}

Clip OnSuccess() {
    // A bright chime: a quick major arpeggio ringing out.
    const Synth synth = MakeSynth(6);
    Buffer out(kRate);
    const float keys[] = {72.f, 76.f, 79.f, 84.f};
    for (int i = 0; i < 4; ++i)
        out.MixIn(synth.Tone(Synth::MidiToHz(keys[i]), 0.7 - 0.08 * i, Bell(0.5f)), 0.08 * i);
    out.MixIn(synth.Tone(Synth::MidiToHz(96.f), 0.6, Bell(0.4f)), 0.32, 0.2f);  // the sparkle on top
    return Finish("OnSuccess", std::move(out));
}

Clip OnCharacterCaptured() {
    // "Whee" up into the seat, and a little plop.
    Synth synth = MakeSynth(7);
    Buffer out =
        synth.Chirp(420.f, 900.f, 0.22, Voice(Waveform::Triangle, {0.02f, 0.05f, 0.7f, 0.06f}, 0.4f));
    out.MixIn(Thud(synth, 300.f, 140.f, 0.12), 0.22);
    return Finish("OnCharacterCaptured", std::move(out));
}

Clip OnSmoke() {
    // A puff of air.
    Synth synth = MakeSynth(8);
    Buffer out = synth.Noise(0.4, NoiseOf(FilterType::LowPass, 1100.f, 0.7f, {0.015f, 0.15f, 0.3f, 0.2f}));
    out.MixIn(Thud(synth, 120.f, 60.f, 0.15), 0.0, 0.5f);
    return Finish("OnSmoke", std::move(out));
}

Clip OnDrag() {
    // A rising blip as the finger picks something up.
    const Synth synth = MakeSynth(9);
    return Finish("OnDrag",
                  synth.Chirp(380.f, 800.f, 0.12, Voice(Waveform::Sine, {0.005f, 0.04f, 0.6f, 0.04f})));
}

Clip OnDrop() {
    // A soft thud as it lands.
    Synth synth = MakeSynth(10);
    Buffer out = Thud(synth, 150.f, 60.f, 0.16);
    out.MixIn(
        synth.Noise(0.06, NoiseOf(FilterType::LowPass, 450.f, 0.7f, {0.002f, 0.04f, 0.f, 0.02f}, 0.5f)));
    return Finish("OnDrop", std::move(out));
}

Clip OnWaterCharacter() {
    // A splash: a burst of water falling into drops.
    Synth synth = MakeSynth(11);
    Buffer out = synth.Noise(0.5, NoiseOf(FilterType::BandPass, 1400.f, 0.6f, {0.01f, 0.2f, 0.2f, 0.2f}));
    engine::Random random(11);
    for (int i = 0; i < 7; ++i) out.MixIn(Bubble(synth, random.Range(700.f, 1500.f)), 0.08 + 0.06 * i, 0.6f);
    out.Filter(FilterType::LowPass, 4000.f);
    return Finish("OnWaterCharacter", std::move(out));
}

Clip OnBucketRefilling() {
    // Water rising in a bucket: bubbles climbing in pitch.
    Synth synth = MakeSynth(12);
    Buffer out = Water(synth, 1.0, 600.f, 0, 12);
    out.Gain(0.5f);
    for (int i = 0; i < 10; ++i) out.MixIn(Bubble(synth, 380.f + 60.f * i), 0.08 * i + 0.05);
    return Finish("OnBucketRefilling", std::move(out));
}

Clip OnTreeTremble() {
    // Leaves rustling: a few soft shakes of airy noise.
    Synth synth = MakeSynth(13);
    Buffer out(kRate);
    for (int i = 0; i < 5; ++i)
        out.MixIn(synth.Noise(0.22, NoiseOf(FilterType::BandPass, 2200.f + 200.f * (i % 2), 1.2f,
                                            {0.05f, 0.08f, 0.4f, 0.08f})),
                  0.14 * i, i == 0 ? 1.f : 0.8f);
    out.FadeOut(0.2);
    return Finish("OnTreeTremble", std::move(out));
}

Clip OnBirdAppears() {
    // Two quick tweets.
    const Synth synth = MakeSynth(14);
    const engine::SynthVoice v = Voice(Waveform::Sine, {0.005f, 0.03f, 0.7f, 0.03f}, 0.5f);
    Buffer out = synth.Chirp(2000.f, 3000.f, 0.08, v);
    out.MixIn(synth.Chirp(2200.f, 3200.f, 0.07, v), 0.12);
    out.MixIn(synth.Chirp(3000.f, 2300.f, 0.12, v), 0.22);
    return Finish("OnBirdAppears", std::move(out));
}

Clip OnWateringPlants() {
    // Running water, even from end to end so the taps can loop it.
    Synth synth = MakeSynth(15);
    Buffer out = synth.Noise(2.0, NoiseOf(FilterType::BandPass, 1000.f, 0.7f, {0.03f, 0.01f, 1.f, 0.03f}));
    out.MixIn(synth.Noise(2.0, NoiseOf(FilterType::LowPass, 500.f, 0.7f, {0.03f, 0.01f, 1.f, 0.03f}, 0.4f)));
    engine::Random random(15);
    for (int i = 0; i < 16; ++i)
        out.MixIn(Bubble(synth, random.Range(500.f, 1200.f)), 0.05 + 0.12 * i + random.Range(0.f, 0.04f),
                  0.35f);
    return Finish("OnWateringPlants", std::move(out));
}

Clip BusHorn() {
    // A friendly two-tone honk, twice.
    const Synth synth = MakeSynth(16);
    const float horn[] = {349.2f, 440.f};
    const engine::SynthVoice v = Voice(Waveform::SoftSquare, {0.02f, 0.05f, 0.8f, 0.05f}, 0.6f);
    Buffer out = synth.Chord(horn, 0.25, v);
    out.MixIn(synth.Chord(horn, 0.4, v), 0.35);
    out.Filter(FilterType::LowPass, 1800.f);
    return Finish("BusHorn", std::move(out));
}

Clip OnTrainStarted() {
    // "Choo-choo": two puffs of steam, then the whistle.
    Synth synth = MakeSynth(17);
    Buffer out(kRate);
    for (int i = 0; i < 4; ++i)
        out.MixIn(synth.Noise(0.16, NoiseOf(FilterType::BandPass, 900.f, 0.8f, {0.01f, 0.08f, 0.2f, 0.05f})),
                  0.2 * i, i % 2 ? 0.6f : 1.f);
    const float whistle[] = {587.3f, 740.f};
    out.MixIn(synth.Chord(whistle, 0.6, Voice(Waveform::Sine, {0.05f, 0.1f, 0.8f, 0.2f}, 0.6f, 6.f, 0.15f)),
              0.8);
    return Finish("OnTrainStarted", std::move(out));
}

Clip OnMagicWandTouched() {
    // A sparkle: a fast climb of tiny bells.
    const Synth synth = MakeSynth(18);
    Buffer out(kRate);
    const float keys[] = {79.f, 83.f, 86.f, 88.f, 91.f, 95.f, 98.f};
    for (int i = 0; i < 7; ++i)
        out.MixIn(synth.Tone(Synth::MidiToHz(keys[i]), 0.35, Bell(0.2f)), 0.045 * i, 0.7f);
    out.FadeOut(0.2);
    return Finish("OnMagicWandTouched", std::move(out));
}

Clip OnRobotEnabled() {
    // Three boops of a friendly machine.
    const Synth synth = MakeSynth(19);
    Buffer out = Play(synth, "E4:0.5 B4:0.5 G4:1", 300.f,
                      Voice(Waveform::SoftSquare, {0.005f, 0.03f, 0.7f, 0.03f}, 0.5f));
    out.Filter(FilterType::LowPass, 1600.f);
    return Finish("OnRobotEnabled", std::move(out));
}

Clip OnTheatreOpen() {
    // A little fanfare as the curtains part.
    const Synth synth = MakeSynth(20);
    Buffer out = Play(synth, "G4:0.5 C5:0.5 E5:0.5 G5+C5+E5:2.5", 200.f,
                      Voice(Waveform::SoftSquare, {0.02f, 0.1f, 0.7f, 0.3f}, 0.5f, 5.f, 0.1f));
    out.Filter(FilterType::LowPass, 2200.f);
    return Finish("OnTheatreOpen", std::move(out));
}

Clip OnSkateRolling() {
    // Small wheels rumbling over the floor.
    Synth synth = MakeSynth(21);
    Buffer out = synth.Noise(1.2, NoiseOf(FilterType::LowPass, 300.f, 1.5f, {0.1f, 0.1f, 0.8f, 0.3f}));
    auto& s = out.samples();
    for (size_t i = 0; i < s.size(); ++i)  // the joints of the floor, twelve a second
        s[i] *= 0.7f + 0.3f * static_cast<float>(std::sin(6.2831853 * 12.0 * static_cast<double>(i) / kRate));
    return Finish("OnSkateRolling", std::move(out));
}

Clip OnLiquidRefill() {
    // Pouring: a stream that fills up in pitch.
    Synth synth = MakeSynth(22);
    Buffer out = Water(synth, 0.7, 900.f, 0, 22);
    out.Gain(0.6f);
    out.MixIn(
        synth.Chirp(400.f, 900.f, 0.7, Voice(Waveform::Sine, {0.05f, 0.1f, 0.5f, 0.15f}, 0.3f, 14.f, 0.6f)));
    return Finish("OnLiquidRefill", std::move(out));
}

Clip OnFoodRefill() {
    // The pop of something fresh appearing.
    const Synth synth = MakeSynth(23);
    Buffer out = synth.Chirp(300.f, 760.f, 0.08, Voice(Waveform::Sine, {0.003f, 0.03f, 0.6f, 0.02f}));
    out.MixIn(synth.Tone(660.f, 0.15, Bell(0.12f)), 0.07, 0.7f);
    return Finish("OnFoodRefill", std::move(out));
}

Clip JarRefill() {
    // Glug, glug, glug: the jug filling.
    const Synth synth = MakeSynth(24);
    Buffer out(kRate);
    for (int i = 0; i < 3; ++i)
        out.MixIn(synth.Chirp(220.f + 50.f * i, 480.f + 60.f * i, 0.12,
                              Voice(Waveform::Sine, {0.01f, 0.05f, 0.5f, 0.04f})),
                  0.16 * i);
    return Finish("JarRefill", std::move(out));
}

Clip OnFaucetTap() {
    // A tap turning: a small squeak and a click.
    const Synth synth = MakeSynth(25);
    Buffer out = synth.Chirp(800.f, 1150.f, 0.12,
                             Voice(Waveform::Triangle, {0.01f, 0.04f, 0.6f, 0.04f}, 0.4f, 25.f, 0.3f));
    out.MixIn(Thud(synth, 600.f, 350.f, 0.04), 0.12);
    out.Filter(FilterType::LowPass, 3000.f);
    return Finish("OnFaucetTap", std::move(out));
}

Clip OnOvenFinished() {
    // "Ding!" of the kitchen timer, twice.
    const Synth synth = MakeSynth(26);
    Buffer out = synth.Tone(Synth::MidiToHz(81.f), 0.9, Bell(0.7f));
    out.MixIn(synth.Tone(Synth::MidiToHz(81.f), 0.9, Bell(0.7f)), 0.35);
    out.MixIn(synth.Tone(Synth::MidiToHz(93.f), 0.6, Bell(0.4f)), 0.0, 0.15f);
    return Finish("OnOvenFinished", std::move(out));
}

Clip OnTapMobile() {
    // A few music-box notes.
    const Synth synth = MakeSynth(27);
    return Finish("OnTapMobile", Play(synth, "G5:0.5 E5:0.5 C5:0.5 E5:1.5", 200.f, Bell(0.35f)));
}

Clip OnTapAlarmClock() {
    // A soft ringing, two tones quickly alternating.
    const Synth synth = MakeSynth(28);
    Buffer out(kRate);
    for (int i = 0; i < 10; ++i)
        out.MixIn(synth.Tone(i % 2 ? 988.f : 1175.f, 0.06,
                             Voice(Waveform::Triangle, {0.003f, 0.02f, 0.6f, 0.02f}, 0.5f)),
                  0.06 * i);
    out.Filter(FilterType::LowPass, 3000.f);
    return Finish("OnTapAlarmClock", std::move(out));
}

Clip BedRocking() {
    // The bed swaying: two soft swishes and a gentle wooden creak.
    Synth synth = MakeSynth(29);
    Buffer out(kRate);
    for (int i = 0; i < 2; ++i) {
        out.MixIn(synth.Noise(0.5, NoiseOf(FilterType::LowPass, 700.f, 0.7f, {0.2f, 0.1f, 0.5f, 0.2f}, 0.5f)),
                  0.55 * i);
        out.MixIn(synth.Chirp(150.f, 200.f, 0.25,
                              Voice(Waveform::Triangle, {0.05f, 0.05f, 0.5f, 0.1f}, 0.2f, 20.f, 0.3f)),
                  0.55 * i + 0.2);
    }
    out.Filter(FilterType::LowPass, 1800.f);
    return Finish("BedRocking", std::move(out));
}

Clip OnTapSoap() {
    // A squishy slip and a bubble.
    const Synth synth = MakeSynth(30);
    Buffer out = synth.Chirp(900.f, 380.f, 0.12, Voice(Waveform::Sine, {0.005f, 0.05f, 0.5f, 0.04f}));
    out.MixIn(Bubble(synth, 900.f, 0.08), 0.12, 0.8f);
    out.MixIn(Bubble(synth, 1300.f, 0.06), 0.2, 0.6f);
    return Finish("OnTapSoap", std::move(out));
}

Clip ToiletFlush() {
    // A rush of water swirling away and down.
    Synth synth = MakeSynth(31);
    Buffer out = synth.Noise(1.6, NoiseOf(FilterType::LowPass, 900.f, 0.8f, {0.15f, 0.3f, 0.7f, 0.6f}));
    out.MixIn(
        synth.Chirp(700.f, 180.f, 1.2, Voice(Waveform::Sine, {0.2f, 0.3f, 0.5f, 0.4f}, 0.25f, 7.f, 0.8f)),
        0.2);
    return Finish("ToiletFlush", std::move(out));
}

Clip FrogRibbit() {
    // "Rib-bit": a low throaty croak in two parts.
    const Synth synth = MakeSynth(32);
    auto croak = [&](float hz, double seconds) {
        Buffer b = synth.Tone(hz, seconds, Voice(Waveform::SoftSquare, {0.01f, 0.03f, 0.7f, 0.03f}, 0.6f));
        auto& s = b.samples();
        for (size_t i = 0; i < s.size(); ++i)  // the throat's flutter
            s[i] *= 0.55f +
                    0.45f * static_cast<float>(std::sin(6.2831853 * 35.0 * static_cast<double>(i) / kRate));
        b.Filter(FilterType::BandPass, 750.f, 1.5f);
        return b;
    };
    Buffer out = croak(170.f, 0.12);
    out.MixIn(croak(200.f, 0.16), 0.17);
    return Finish("FrogRibbit", std::move(out));
}

struct Maker {
    std::string_view slot;
    Clip (*make)();
};

const Maker kMakers[] = {
    {"GenericButton", GenericButton},
    {"OpenWindow", OpenWindow},
    {"CloseWindow", CloseWindow},
    {"ParentalGateWrongButton", ParentalGateWrongButton},
    {"ChangeRoom", ChangeRoom},
    {"OpenDoor", OpenDoor},
    {"CloseDoor", CloseDoor},
    {"OnTapSound", OnTapSound},
    {"OnSuccess", OnSuccess},
    {"OnCharacterCaptured", OnCharacterCaptured},
    {"OnSmoke", OnSmoke},
    {"OnDrag", OnDrag},
    {"OnDrop", OnDrop},
    {"OnWaterCharacter", OnWaterCharacter},
    {"OnBucketRefilling", OnBucketRefilling},
    {"OnTreeTremble", OnTreeTremble},
    {"OnBirdAppears", OnBirdAppears},
    {"OnWateringPlants", OnWateringPlants},
    {"BusHorn", BusHorn},
    {"OnTrainStarted", OnTrainStarted},
    {"OnMagicWandTouched", OnMagicWandTouched},
    {"OnRobotEnabled", OnRobotEnabled},
    {"OnTheatreOpen", OnTheatreOpen},
    {"OnSkateRolling", OnSkateRolling},
    {"OnLiquidRefill", OnLiquidRefill},
    {"OnFoodRefill", OnFoodRefill},
    {"JarRefill", JarRefill},
    {"OnFaucetTap", OnFaucetTap},
    {"OnOvenFinished", OnOvenFinished},
    {"OnTapMobile", OnTapMobile},
    {"OnTapAlarmClock", OnTapAlarmClock},
    {"BedRocking", BedRocking},
    {"OnTapSoap", OnTapSoap},
    {"ToiletFlush", ToiletFlush},
    {"FrogRibbit", FrogRibbit},
};

}  // namespace

Clip MakeEffect(std::string_view slot) {
    for (const Maker& m : kMakers)
        if (m.slot == slot) return m.make();
    return nullptr;
}

}  // namespace content::sounds::making
