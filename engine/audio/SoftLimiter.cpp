#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

float FromDb(float db) {
    return std::pow(10.f, db / 20.f);
}

const float kKnee = FromDb(SoftLimiter::kKneeDbfs);

}  // namespace

SoftLimiter::SoftLimiter(int frequency)
    : release_(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(1, frequency))))) {}

float SoftLimiter::Curve(float level) {
    if (!(level > kKnee)) return level;
    // In decibels past the knee: the ceiling approached exponentially, at slope 1 where it starts.
    constexpr float room = kCeilingDbfs - kKneeDbfs;
    const float over = 20.f * std::log10(level) - kKneeDbfs;
    return FromDb(kKneeDbfs + room * (1.f - std::exp(-over / room)));
}

void SoftLimiter::Process(float* samples, int frames, int channels) {
    for (int i = 0; i < frames; ++i) {
        float* frame = samples + static_cast<std::ptrdiff_t>(i) * channels;
        float peak = 0.f;
        for (int c = 0; c < channels; ++c) {
            if (!std::isfinite(frame[c])) frame[c] = 0.f;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Rises at once with a peak, so that no sample passes the ceiling; falls back slowly.
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ <= kKnee) continue;
        const float gain = Curve(envelope_) / envelope_;
        for (int c = 0; c < channels; ++c) frame[c] *= gain;
    }
}

}  // namespace engine
