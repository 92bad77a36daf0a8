// A sound in memory: PCM samples (kept as 16-bit integers, interleaved, half the memory of
// floats and all a speaker can tell), channel count and sample rate. Clips never change once
// made, so the audio thread can read them while the game plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    /// A stored sample of v stands for v / kSampleScale.
    static constexpr float kSampleScale = 32768.f;

    /// A clip from interleaved float samples in [-1, 1]. Mono or stereo, 1000..192000 Hz, a whole
    /// number of frames. Anything else gives nullptr and the reason in `error`.
    /// Non-finite samples become silence; the rest is rounded to the nearest 16-bit step.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency, std::string* error = nullptr);
    /// The same from 16-bit signed samples.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Length in frames (one sample per channel each).
    int64_t samples() const { return frames_; }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }

    /// Interleaved 16-bit samples, `samples() * channels()` of them.
    const std::vector<int16_t>& data() const { return data_; }
    /// One sample in [-1, 1).
    float Sample(int64_t frame, int channel) const {
        return static_cast<float>(data_[static_cast<size_t>(frame * channels_ + channel)]) / kSampleScale;
    }
    /// The highest absolute sample value.
    float Peak() const;

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    std::string name_;
    std::vector<int16_t> data_;
    int channels_;
    int frequency_;
    int64_t frames_;
};

}  // namespace engine
