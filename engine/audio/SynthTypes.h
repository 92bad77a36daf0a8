// The settings the synthesiser takes: waveforms, envelopes, filters, voices and notes.
#pragma once

#include <vector>

namespace engine {

enum class Waveform {
    Sine,
    Triangle,
    SoftSquare,  // a square with rounded edges: hollow and warm, without the harsh top
};

enum class FilterType { None, LowPass, HighPass, BandPass };

/// Attack, decay and release in seconds; sustain is a level (0..1) held between decay and release.
/// The release ends the sound, inside its length.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};

/// How a tone sounds.
struct SynthVoice {
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float amplitude = 0.5f;        // the envelope's peak, 0..1
    float vibratoHz = 0.f;         // pitch wobble rate (0: none)
    float vibratoSemitones = 0.f;  // and its depth
};

/// A burst of seeded noise, filtered (cutoff or centre frequency and resonance Q).
struct NoiseShape {
    FilterType filter = FilterType::None;
    float cutoffHz = 1000.f;
    float q = 0.707f;
    Envelope envelope;
    float amplitude = 0.5f;
};

/// One step of a sequence: the keys sounding (MIDI numbers, 60 = C4, 69 = A4 = 440 Hz; none for a
/// rest), for a number of beats, at a velocity that scales the voice's amplitude.
struct Note {
    std::vector<float> keys;
    float beats = 1.f;
    float velocity = 1.f;

    static Note Key(float midi, float beats = 1.f, float velocity = 1.f) { return {{midi}, beats, velocity}; }
    static Note Rest(float beats = 1.f) { return {{}, beats, 1.f}; }
};

}  // namespace engine
