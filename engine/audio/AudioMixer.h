// Mixes voices to interleaved float output: volume, pitch by resampling (linear interpolation),
// mute (the voice runs on silently), looping. One thread uses a mixer at a time; the device
// backend owns one on its audio thread, tests call it directly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/SoftLimiter.h"

namespace engine {

class AudioMixer {
public:
    /// Output at `frequency` Hz with 1 or 2 interleaved channels.
    explicit AudioMixer(int frequency = 48000, int channels = 2);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    /// Takes the current set of voices. A voice already known keeps its own play position unless
    /// its serial changed or it drifted more than `kResyncSeconds` from the handed position; a new
    /// one starts at its position; a voice no longer listed fades out over a few milliseconds.
    void Apply(const std::vector<AudioVoice>& voices, float masterVolume);

    /// Writes `frames` frames of output, held under full scale by a soft limiter, and advances
    /// every voice.
    void Mix(float* out, int frames);

    /// Voices sounding or fading out.
    int activeVoices() const { return static_cast<int>(voices_.size()); }
    /// The play position of a voice in seconds, or -1 when the mixer does not know it.
    double PositionOf(uint64_t id) const;

    static constexpr double kResyncSeconds = 0.2;
    static constexpr float kMaxPitch = 16.f;

private:
    struct Voice {
        AudioVoice state;
        double frame = 0.0;  // play position in clip frames
        float gain = 0.f;    // the gain reached so far; moves toward the target within each block
        bool finished = false;
        bool leaving = false;  // no longer listed: fading out, then dropped
    };

    float TargetGain(const Voice& v) const;
    void MixVoice(Voice& v, float* out, int frames);

    int frequency_;
    int channels_;
    float master_ = 1.f;
    std::vector<Voice> voices_;
    SoftLimiter limiter_;
};

}  // namespace engine
