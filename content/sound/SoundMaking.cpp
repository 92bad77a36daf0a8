/*
 * Turns note text into sample buffers and finished buffers into clips. Notes parses the text, Play
 * renders it, Tile repeats a rendered part on a time grid, and Finish levels the result and wraps
 * it. Problems are logged here, so callers carry on with fewer notes or a null clip.
 */
#include "content/sound/SoundMaking.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace content::sounds::making {

engine::SynthVoice Voice(engine::Waveform waveform, engine::Envelope envelope, float amplitude,
                         float vibratoHz, float vibratoSemitones) {
    engine::SynthVoice v;
    v.waveform = waveform;
    v.envelope = envelope;
    v.amplitude = amplitude;
    v.vibratoHz = vibratoHz;
    v.vibratoSemitones = vibratoSemitones;
    return v;
}

engine::NoiseShape NoiseOf(engine::FilterType filter, float hz, float q, engine::Envelope envelope,
                           float amplitude) {
    engine::NoiseShape n;
    n.filter = filter;
    n.cutoffHz = hz;
    n.q = q;
    n.envelope = envelope;
    n.amplitude = amplitude;
    return n;
}

std::vector<engine::Note> Notes(std::string_view text) {
    std::string clean(text);
    // Bar marks carry no timing: a bar short of beats is not padded, and the next note simply
    // follows.
    std::replace(clean.begin(), clean.end(), '|', ' ');
    std::vector<engine::Note> notes;
    std::string error;
    if (!engine::Synth::ParseNotes(clean, notes, &error)) engine::Log::Error("music: " + error);
    return notes;
}

Buffer Play(const engine::Synth& synth, std::string_view notes, float bpm, const engine::SynthVoice& voice) {
    return synth.Sequence(Notes(notes), bpm, voice);
}

Buffer Tile(const Buffer& part, double every, int times) {
    Buffer out(part.sampleRate());
    // Spacing goes by start time, not by the part's length, so a tail longer than `every` overlaps
    // the next copy. With 2.0 and 16, the last copy starts at 30 s.
    for (int i = 0; i < times; ++i) out.MixIn(part, every * i);
    return out;
}

Clip Finish(const std::string& name, Buffer buffer, double lufs) {
    // A sound all peak and no body stops at the ceiling, short of its level: say so, so that
    // whoever made it makes it fuller.
    const double reached = buffer.NormalizeLoudness(lufs, kCeilingDbfs);
    // Silence is tested first because lround cannot take an infinite loudness. For -19 LUFS the
    // second warning starts below -20; either way the clip is still created.
    if (!std::isfinite(reached))
        engine::Log::Warning("sound \"" + name + "\" is silent");
    else if (reached < lufs - 1.0)
        engine::Log::Warning("sound \"" + name + "\" reaches only " + std::to_string(std::lround(reached)) +
                             " LUFS of " + std::to_string(std::lround(lufs)) + " under the peak ceiling");
    std::string error;
    auto clip = engine::AudioClip::Create(name, std::move(buffer.samples()), 1, buffer.sampleRate(), &error);
    if (!clip) engine::Log::Error("sound \"" + name + "\": " + error);
    return clip;
}

}  // namespace content::sounds::making
