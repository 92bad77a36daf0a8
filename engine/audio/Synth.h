// The synthesiser the game's sounds and music are made with at start: tones with envelopes,
// frequency sweeps, filtered noise bursts, chords and note sequences, rendered to SynthBuffers
// (and from there to AudioClips). The same seed gives the same sounds on every run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthTypes.h"
#include "engine/core/Random.h"

namespace engine {

class Synth {
public:
    explicit Synth(int sampleRate = 44100, uint64_t seed = 1);

    int sampleRate() const { return sampleRate_; }

    SynthBuffer Silence(double seconds) const;
    /// One tone of `seconds` (its envelope's release included).
    SynthBuffer Tone(float hz, double seconds, const SynthVoice& voice = {}) const;
    /// A tone whose pitch slides from `fromHz` to `toHz` evenly in musical steps (exponentially).
    SynthBuffer Chirp(float fromHz, float toHz, double seconds, const SynthVoice& voice = {}) const;
    /// Several tones together; the voice's amplitude is shared out so the chord peaks no higher.
    SynthBuffer Chord(std::span<const float> hz, double seconds, const SynthVoice& voice = {}) const;
    /// Noise from the synthesiser's own seeded generator: each call gives the next burst.
    SynthBuffer Noise(double seconds, const NoiseShape& shape = {});
    /// Notes one after another at `bpm` beats a minute; each note's envelope fits its own length.
    SynthBuffer Sequence(std::span<const Note> notes, float bpm, const SynthVoice& voice = {}) const;

    /// Frequency of a MIDI key (69 = A4 = 440 Hz; fractions are allowed).
    static float MidiToHz(float midi);
    /// MIDI key of a note name: a letter A-G, an optional '#' or 'b', an octave (-1..9): "C4" = 60.
    static std::optional<int> NoteNumber(std::string_view name);
    /// Reads a sequence written as words separated by spaces: a note name or MIDI number, several
    /// joined with '+' for a chord, or R for a rest, then optionally ':' and beats.
    /// "C4 E4:0.5 G4+C5:2 R 60" — false and the reason in `error` on a word it does not know.
    static bool ParseNotes(std::string_view text, std::vector<Note>& out, std::string* error = nullptr);

private:
    /// Renders a tone whose frequency at time t (seconds) is `hzAt(t)`.
    template <class Frequency>
    SynthBuffer Render(Frequency hzAt, double seconds, const SynthVoice& voice, float amplitude) const;

    int sampleRate_;
    Random random_;
};

}  // namespace engine
