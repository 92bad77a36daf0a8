#include "content/Sounds.h"

#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace content::sounds {

namespace {

constexpr float kEffectPeakDbfs = -6.f;

engine::SynthVoice Bell() {
    engine::SynthVoice v;
    v.waveform = engine::Waveform::Triangle;
    v.envelope = {0.005f, 0.12f, 0.35f, 0.18f};
    v.amplitude = 0.6f;
    return v;
}

Clip ToClip(const std::string& name, engine::SynthBuffer buffer) {
    buffer.NormalizeTo(kEffectPeakDbfs);
    std::string error;
    auto clip = engine::AudioClip::Create(name, buffer.samples(), 1, buffer.sampleRate(), &error);
    if (!clip) engine::Log::Error("sound \"" + name + "\": " + error);
    return clip;
}

Clip FromNotes(const std::string& name, const char* notes, float bpm, const engine::SynthVoice& voice) {
    engine::Synth synth;
    std::vector<engine::Note> parsed;
    std::string error;
    if (!engine::Synth::ParseNotes(notes, parsed, &error)) {
        engine::Log::Error("sound \"" + name + "\": " + error);
        return nullptr;
    }
    return ToClip(name, synth.Sequence(parsed, bpm, voice));
}

}  // namespace

Clip QuobbleJingle() {
    engine::Synth synth;
    std::vector<engine::Note> notes;
    engine::Synth::ParseNotes("C5:0.5 E5:0.5 G5:0.5 C6:0.5 B5:0.5 G5:0.5 C5+E5+G5+C6:3", notes);
    engine::SynthBuffer melody = synth.Sequence(notes, 150.f, Bell());
    // A soft low pad under the last chord.
    engine::SynthVoice pad;
    pad.envelope = {0.2f, 0.3f, 0.6f, 0.6f};
    pad.amplitude = 0.25f;
    const float chord[] = {engine::Synth::MidiToHz(48), engine::Synth::MidiToHz(55)};
    melody.MixIn(synth.Chord(chord, 1.2, pad), 1.2);  // under the final chord, 6 half beats in
    melody.FadeOut(0.3);
    return ToClip("QuobbleJingle", std::move(melody));
}

Clip OpenWindow() {
    engine::Synth synth;
    return ToClip("OpenWindow", synth.Chirp(440.f, 880.f, 0.18, Bell()));
}

Clip CloseWindow() {
    engine::Synth synth;
    return ToClip("CloseWindow", synth.Chirp(760.f, 380.f, 0.18, Bell()));
}

Clip GenericButton() {
    return FromNotes("GenericButton", "G5:0.25", 240.f, Bell());
}
Clip GateRight() {
    return FromNotes("ParentalGateRightButton", "E5:0.25", 240.f, Bell());
}
Clip GateWrong() {
    engine::SynthVoice v = Bell();
    v.waveform = engine::Waveform::SoftSquare;
    return FromNotes("ParentalGateWrongButton", "C4:0.25 A3:0.5", 240.f, v);
}
Clip GateSuccess() {
    return FromNotes("ParentalGateSuccess", "C5:0.25 E5:0.25 G5:0.25 C6:0.75", 240.f, Bell());
}

}  // namespace content::sounds
