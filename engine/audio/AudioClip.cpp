#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool Validate(const std::string& name, size_t count, int channels, int frequency, std::string* error) {
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return Fail(error, "audio clip \"" + name + "\": " + std::to_string(channels) +
                               " channels (only mono and stereo are supported)");
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency)
        return Fail(error, "audio clip \"" + name + "\": sample rate " + std::to_string(frequency) +
                               " Hz is out of range");
    if (count % static_cast<size_t>(channels) != 0)
        return Fail(error, "audio clip \"" + name + "\": " + std::to_string(count) +
                               " samples do not make whole frames of " + std::to_string(channels) + " channels");
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int64_t>(data_.size()) / channels) {
    for (float& s : data_)
        if (!std::isfinite(s)) s = 0.f;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency, std::string* error) {
    if (!Validate(name, samples.size(), channels, frequency, error)) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<int16_t>& samples,
                                                int channels, int frequency, std::string* error) {
    if (!Validate(name, samples.size(), channels, frequency, error)) return nullptr;
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(f), channels, frequency));
}

float AudioClip::Peak() const {
    float peak = 0.f;
    for (float s : data_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
