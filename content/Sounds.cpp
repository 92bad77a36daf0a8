#include "content/Sounds.h"

#include "content/sound/SoundMakers.h"
#include "content/sound/SoundMaking.h"

namespace content::sounds {

namespace {

using making::Finish;
using making::Play;

engine::SynthVoice Bell() {
    engine::SynthVoice v;
    v.waveform = engine::Waveform::Triangle;
    v.envelope = {0.005f, 0.12f, 0.35f, 0.18f};
    v.amplitude = 0.6f;
    return v;
}

}  // namespace

Clip QuobbleJingle() {
    engine::Synth synth;
    engine::SynthBuffer melody =
        Play(synth, "C5:0.5 E5:0.5 G5:0.5 C6:0.5 B5:0.5 G5:0.5 C5+E5+G5+C6:3", 150.f, Bell());
    // A soft low pad under the last chord.
    engine::SynthVoice pad;
    pad.envelope = {0.2f, 0.3f, 0.6f, 0.6f};
    pad.amplitude = 0.25f;
    const float chord[] = {engine::Synth::MidiToHz(48), engine::Synth::MidiToHz(55)};
    melody.MixIn(synth.Chord(chord, 1.2, pad), 1.2);  // under the final chord, 6 half beats in
    melody.FadeOut(0.3);
    return Finish("QuobbleJingle", std::move(melody));
}

// The windows and the button sound the same in both scenes.
Clip OpenWindow() {
    return making::MakeEffect("OpenWindow");
}
Clip CloseWindow() {
    return making::MakeEffect("CloseWindow");
}
Clip GenericButton() {
    return making::MakeEffect("GenericButton");
}

Clip GateRight() {
    // A bright little "yes" that rings a moment, as loud as the "no" beside it.
    const engine::Synth synth(making::kRate, 61);
    return Finish("ParentalGateRightButton", Play(synth, "E5:0.5 E6:0.5", 480.f, Bell()));
}
Clip GateWrong() {
    const engine::Synth synth(making::kRate, 62);
    engine::SynthVoice v = Bell();
    v.waveform = engine::Waveform::SoftSquare;
    return Finish("ParentalGateWrongButton", Play(synth, "C4:0.25 A3:0.5", 240.f, v));
}
Clip GateSuccess() {
    const engine::Synth synth(making::kRate, 63);
    return Finish("ParentalGateSuccess", Play(synth, "C5:0.25 E5:0.25 G5:0.25 C6:0.75", 240.f, Bell()));
}

}  // namespace content::sounds
