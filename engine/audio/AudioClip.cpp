/*
 * Builds sound clips from float or 16-bit samples, refusing bad formats before anything is stored.
 * Both factories run Validate first and only then call the private constructor, which relies on
 * those checks.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Returns false so that Validate can report and refuse in one statement; `error` may be null.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// The channel count is checked first because the last test divides by it. Five stereo samples are
// refused, while zero samples pass and make an empty clip.
bool Validate(const std::string& name, size_t count, int channels, int frequency, std::string* error) {
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return Fail(error, "audio clip \"" + name + "\": " + std::to_string(channels) +
                               " channels (only mono and stereo are supported)");
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency)
        return Fail(error, "audio clip \"" + name + "\": sample rate " + std::to_string(frequency) +
                               " Hz is out of range");
    if (count % static_cast<size_t>(channels) != 0)
        return Fail(error, "audio clip \"" + name + "\": " + std::to_string(count) +
                               " samples do not make whole frames of " + std::to_string(channels) +
                               " channels");
    return true;
}

// 0.5 becomes 16384 and -1 becomes -32768. 1 scales to 32768, one more than 16 bits hold, so the
// clamp before the cast brings it to 32767.
int16_t ToInt16(float s) {
    if (!std::isfinite(s)) return 0;
    return static_cast<int16_t>(
        std::clamp(std::lround(static_cast<double>(s) * AudioClip::kSampleScale), -32768l, 32767l));
}

}  // namespace

// frames_ is counted from data_, since `samples` has been moved from by then. This needs data_ to
// be declared before frames_.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int64_t>(data_.size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency, std::string* error) {
    if (!Validate(name, samples.size(), channels, frequency, error)) return nullptr;
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToInt16);
    samples = {};  // the float copy goes before the clip is made, so the two never add up for long
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                                int frequency, std::string* error) {
    if (!Validate(name, samples.size(), channels, frequency, error)) return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits. That
    // sample gives a peak of exactly 1; an empty clip gives 0.
    for (int16_t s : data_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / kSampleScale;
}

}  // namespace engine
