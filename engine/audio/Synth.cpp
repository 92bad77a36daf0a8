/*
 * Renders tones, sweeps, chords, noise and note sequences into mono buffers at one sample rate.
 * Tone, Chirp and Chord share Render, which asks a callable for the frequency at each frame and
 * multiplies the waveform by the envelope's gain; Sequence places one Chord after another on a
 * running clock. Noise goes its own way: random samples, then the filter, then the same envelope.
 * It also advances the synth's generator, so the order of Noise calls decides what each one gives,
 * while the other renderers leave the synth unchanged. ParseNotes turns text into the notes that
 * Sequence plays.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

/// The waveform at phase p in [0, 1), starting at zero and rising.
float Wave(Waveform w, double p) {
    switch (w) {
        case Waveform::Triangle: {
            // The quarter-cycle shift puts a zero crossing at p = 0: q is 0.25 there, giving 1 - 4
            // * 0.25 = 0. At p = 0.25 the wave peaks at 1, and at p = 0.75 q wraps to 0 and gives
            // -1.
            const double q = p + 0.25 - std::floor(p + 0.25);
            return static_cast<float>(1.0 - 4.0 * std::fabs(q - 0.5));
        }
        case Waveform::SoftSquare: {
            constexpr double k = 4.0;  // steepness: higher is squarer and brighter
            // tanh(4) is about 0.9993, so dividing by it brings the crests back to full scale.
            static const double norm = std::tanh(k);
            return static_cast<float>(std::tanh(k * std::sin(kTwoPi * p)) / norm);
        }
        case Waveform::Sine:
        default: return static_cast<float>(std::sin(kTwoPi * p));
    }
}

/// Attack-decay-sustain level at time t after the start.
double Ads(const Envelope& e, double t) {
    // With t at 0 or more, an attack or decay of zero skips its branch, so neither division can be
    // by zero.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    const double sustain = std::clamp(static_cast<double>(e.sustain), 0.0, 1.0);
    if (t < e.decay) return 1.0 - (1.0 - sustain) * t / e.decay;
    return sustain;
}

/// Envelope gain at time t in a sound of `length` seconds; the release takes the last part of it.
/// When attack and release do not both fit in the sound, both shrink in proportion, so a short
/// note with a long fade still rises to its peak instead of staying silent.
double EnvelopeAt(const Envelope& e, double t, double length) {
    Envelope fitted = e;
    double attack = std::max(0.0, static_cast<double>(e.attack));
    double release = std::max(0.0, static_cast<double>(e.release));
    if (attack + release > length && attack + release > 0.0) {
        // Attack 0.01 and release 0.1 in a 0.055 s sound give k = 0.5: the attack takes 0.005 s,
        // the release 0.05 s, and the gate falls just as the peak is reached. The decay is not
        // shortened.
        const double k = std::max(0.0, length) / (attack + release);
        attack *= k;
        release *= k;
    }
    fitted.attack = static_cast<float>(attack);
    const double gate = std::max(0.0, length - release);
    if (t < gate) return Ads(fitted, t);
    // Without a release the gate is the full length, so only times at or past the end get here.
    if (release <= 0.0) return 0.0;
    // The fade starts from the level reached at the gate, not from the sustain level, so a decay
    // that is cut short runs into the release without a jump.
    return Ads(fitted, gate) * std::max(0.0, 1.0 - (t - gate) / release);
}

// Zero, negative, infinite and NaN lengths all give an empty sound.
size_t Frames(double seconds, int rate) {
    return seconds > 0.0 && std::isfinite(seconds) ? static_cast<size_t>(std::llround(seconds * rate)) : 0;
}

}  // namespace

Synth::Synth(int sampleRate, uint64_t seed) : sampleRate_(sampleRate), random_(seed) {}

float Synth::MidiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

SynthBuffer Synth::Silence(double seconds) const { return SynthBuffer(sampleRate_, Frames(seconds, sampleRate_)); }

template <class Frequency>
SynthBuffer Synth::Render(Frequency hzAt, double seconds, const SynthVoice& voice, float amplitude) const {
    SynthBuffer out(sampleRate_, Frames(seconds, sampleRate_));
    auto& s = out.samples();
    // Measured from the whole frames rather than `seconds`, so the release ends where the buffer
    // does.
    const double length = out.duration();
    // Counted in cycles and carried from frame to frame. Working it out as hz * t would make the
    // wave jump whenever a chirp or vibrato changes the pitch.
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        double hz = hzAt(t);
        // The depth swings both ways: at 1 semitone the pitch is multiplied by about 1.059 at the
        // top of the wobble and divided by it at the bottom.
        if (voice.vibratoHz > 0.f && voice.vibratoSemitones != 0.f)
            hz *= std::pow(2.0, voice.vibratoSemitones * std::sin(kTwoPi * voice.vibratoHz * t) / 12.0);
        s[i] = static_cast<float>(amplitude * EnvelopeAt(voice.envelope, t, length)) * Wave(voice.waveform, phase);
        phase += hz / sampleRate_;
        phase -= std::floor(phase);
    }
    return out;
}

SynthBuffer Synth::Tone(float hz, double seconds, const SynthVoice& voice) const {
    return Render([hz](double) { return static_cast<double>(hz); }, seconds, voice, voice.amplitude);
}

SynthBuffer Synth::Chirp(float fromHz, float toHz, double seconds, const SynthVoice& voice) const {
    // The slide divides by its start and multiplies by a ratio, so both ends must be above zero;
    // lower values count as 1 Hz.
    const double from = std::max(1.0f, fromHz), to = std::max(1.0f, toHz);
    const double span = std::max(seconds, 1e-9);
    // Equal times give equal ratios: from 200 to 800 Hz over 1 s, the pitch halfway is 400 Hz, not
    // 500.
    return Render([=](double t) { return from * std::pow(to / from, t / span); }, seconds, voice, voice.amplitude);
}

SynthBuffer Synth::Chord(std::span<const float> hz, double seconds, const SynthVoice& voice) const {
    SynthBuffer out = Silence(seconds);
    if (hz.empty()) return out;
    // Three tones at amplitude 0.6 get 0.2 each, so even crests that meet add up to no more than
    // 0.6. The empty chord has returned by now, which keeps this from dividing by zero.
    const float share = voice.amplitude / static_cast<float>(hz.size());
    for (float f : hz) out.MixIn(Render([f](double) { return static_cast<double>(f); }, seconds, voice, share));
    return out;
}

SynthBuffer Synth::Noise(double seconds, const NoiseShape& shape) {
    SynthBuffer out(sampleRate_, Frames(seconds, sampleRate_));
    // One value is taken per frame, so changing a burst's length also changes the noise of later
    // bursts.
    for (float& s : out.samples()) s = random_.Value() * 2.f - 1.f;
    // Filtering comes before the envelope, so the filter's own ringing is faded out with the rest.
    out.Filter(shape.filter, shape.cutoffHz, shape.q);
    const double length = out.duration();
    auto& s = out.samples();
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(shape.amplitude *
                                   EnvelopeAt(shape.envelope, static_cast<double>(i) / sampleRate_, length));
    return out;
}

SynthBuffer Synth::Sequence(std::span<const Note> notes, float bpm, const SynthVoice& voice) const {
    SynthBuffer out(sampleRate_);
    const double beat = 60.0 / std::max(1.f, bpm);
    double at = 0.0;
    for (const Note& n : notes) {
        // Negative beats count as zero, so time never runs backwards and `end - start` cannot
        // wrap.
        const double length = std::max(0.f, n.beats) * beat;
        // Place notes by their exact start time, so rounding never drifts the tempo.
        const size_t start = Frames(at, sampleRate_), end = Frames(at + length, sampleRate_);
        // In seconds, but spanning whole frames, so Chord renders exactly `end - start` of them
        // and neighbours meet without gap or overlap. At 44100 Hz and 130 bpm a beat is 20353.85
        // frames: the first three notes of one beat get 20354 frames, the fourth 20353.
        const double frames = static_cast<double>(end - start) / sampleRate_;
        if (!n.keys.empty()) {
            SynthVoice v = voice;
            v.amplitude = voice.amplitude * std::clamp(n.velocity, 0.f, 1.f);
            std::vector<float> hz;
            for (float k : n.keys) hz.push_back(MidiToHz(k));
            out.MixIn(Chord(hz, frames, v), static_cast<double>(start) / sampleRate_);
        }
        at += length;
    }
    // MixIn grows the buffer only for notes that sound; this adds the silence of a rest at the
    // end.
    if (out.size() < Frames(at, sampleRate_)) out.samples().resize(Frames(at, sampleRate_), 0.f);
    return out;
}

std::optional<int> Synth::NoteNumber(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Counted from C, because the octave number changes at C and not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(name[0] & ~0x20);     // upper case
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int key = kSemitone[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++key;
        ++at;
    } else if (name[at] == 'b') {
        --key;
        ++at;
    }
    int octave = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(first, last, octave);
    if (ec != std::errc() || ptr != last || first == last || octave < -1 || octave > 9) return std::nullopt;
    // The accidental may step out of the octave and still come out right: Cb4 is -1 + 60 = 59, the
    // same key as B3.
    const int midi = key + 12 * (octave + 1);
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

bool Synth::ParseNotes(std::string_view text, std::vector<Note>& out, std::string* error) {
    auto fail = [&](std::string_view word, const char* why) {
        if (error) *error = "note \"" + std::string(word) + "\": " + why;
        return false;
    };
    // Gathered apart and moved over at the end, so `out` keeps its old notes when a word fails.
    std::vector<Note> notes;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
            ++at;
            continue;
        }
        size_t end = text.find_first_of(" \t\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        at = end;

        Note note;
        std::string_view keys = word;
        if (const size_t colon = word.find(':'); colon != std::string_view::npos) {
            keys = word.substr(0, colon);
            const std::string_view beats = word.substr(colon + 1);
            const auto [ptr, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), note.beats);
            // The negated test also refuses NaN, which from_chars can read and which no plain
            // comparison would catch.
            if (ec != std::errc() || ptr != beats.data() + beats.size() || !(note.beats > 0.f) ||
                note.beats > 1000.f)
                return fail(word, "beats must be a positive number");
        }
        if (keys == "R" || keys == "r") {
            notes.push_back(note);
            continue;
        }
        size_t k = 0;
        // With `<=`, an empty key is still looked at and refused: the one after the last '+' in
        // "C4+", or the one before the colon in ":2".
        while (k <= keys.size()) {
            size_t plus = keys.find('+', k);
            if (plus == std::string_view::npos) plus = keys.size();
            const std::string_view key = keys.substr(k, plus - k);
            int midi = -1;
            const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), midi);
            if (ec == std::errc() && ptr == key.data() + key.size()) {
                if (midi < 0 || midi > 127) return fail(word, "MIDI numbers run from 0 to 127");
            } else if (auto n = NoteNumber(key)) {
                midi = *n;
            } else {
                return fail(word, "not a note name (like C4, F#3 or Bb2), MIDI number or R");
            }
            note.keys.push_back(static_cast<float>(midi));
            k = plus + 1;
        }
        notes.push_back(std::move(note));
    }
    out = std::move(notes);
    return true;
}

}  // namespace engine
