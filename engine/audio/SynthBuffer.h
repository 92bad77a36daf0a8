// A mono sound being built by the synthesiser: samples at one rate, with the edits that sound
// design needs (mix, concatenate, gain, filter, fades, normalise), then made into an AudioClip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthTypes.h"

namespace engine {

class SynthBuffer {
public:
    explicit SynthBuffer(int sampleRate = 44100, size_t frames = 0);
    /// A clip's sound, channels averaged to mono.
    static SynthBuffer FromClip(const AudioClip& clip);

    int sampleRate() const { return sampleRate_; }
    size_t size() const { return samples_.size(); }
    double duration() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds `other` starting `atSeconds` in, growing this buffer as needed. Buffers of another
    /// rate are a programming mistake: logged and skipped.
    SynthBuffer& MixIn(const SynthBuffer& other, double atSeconds = 0.0, float gain = 1.f);
    /// Puts `other` after the end.
    SynthBuffer& Append(const SynthBuffer& other);
    /// Adds silence at the end.
    SynthBuffer& Pad(double seconds);
    SynthBuffer& Gain(float gain);
    /// Scales so that the peak is at `dbfs` (0 = full scale, -6 = about half). Silence stays silent.
    SynthBuffer& NormalizeTo(float dbfs);
    /// Scales to an integrated loudness of `lufs`, or less where the true peak would pass
    /// `ceilingDbfs`, and returns the loudness reached (-inf for silence, which stays silent).
    double NormalizeLoudness(double lufs, double ceilingDbfs);
    /// A two-pole filter (12 dB per octave); band pass keeps the centre at unit gain.
    SynthBuffer& Filter(FilterType type, float cutoffHz, float q = 0.707f);
    SynthBuffer& FadeIn(double seconds);
    SynthBuffer& FadeOut(double seconds);

    float Peak() const;
    /// Peak level in dBFS (-inf for silence).
    float PeakDbfs() const;

    /// Several buffers one after another, or mixed from the same start.
    static SynthBuffer Concatenate(const std::vector<SynthBuffer>& parts);
    static SynthBuffer Mix(const std::vector<SynthBuffer>& parts);

    std::shared_ptr<AudioClip> ToClip(std::string name) const;

private:
    bool SameRate(const SynthBuffer& other) const;

    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace engine
