/*
 * Holds a growing run of mono samples and edits it in place. The editing methods return the buffer
 * itself so that calls can be chained, except NormalizeLoudness, which returns the loudness
 * reached. MixIn and Append, and through them Mix and Concatenate, first ask SameRate; on a
 * mismatch the error is logged and the buffer stays as it was, since nothing here resamples.
 * ToClip hands the samples on as a one-channel clip and leaves the buffer usable.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/LoudnessMeter.h"
#include "engine/core/Log.h"

namespace engine {

SynthBuffer::SynthBuffer(int sampleRate, size_t frames) : sampleRate_(sampleRate), samples_(frames, 0.f) {}

SynthBuffer SynthBuffer::FromClip(const AudioClip& clip) {
    SynthBuffer b(clip.frequency(), static_cast<size_t>(clip.samples()));
    const int c = clip.channels();
    for (int64_t i = 0; i < clip.samples(); ++i) {
        float sum = 0.f;
        for (int k = 0; k < c; ++k) sum += clip.Sample(i, k);
        // Averaged, not added, so the result stays within the channels' range: 0.8 and 0.4 give
        // 0.6.
        b.samples_[static_cast<size_t>(i)] = sum / static_cast<float>(c);
    }
    return b;
}

bool SynthBuffer::SameRate(const SynthBuffer& other) const {
    if (other.sampleRate_ == sampleRate_) return true;
    Log::Error("SynthBuffer: cannot combine sounds at " + std::to_string(sampleRate_) + " and " +
               std::to_string(other.sampleRate_) + " Hz");
    return false;
}

SynthBuffer& SynthBuffer::MixIn(const SynthBuffer& other, double atSeconds, float gain) {
    if (!SameRate(other)) return *this;
    // A negative start counts as zero, which keeps the conversion to an unsigned index valid.
    const size_t at = static_cast<size_t>(std::llround(std::max(0.0, atSeconds) * sampleRate_));
    if (samples_.size() < at + other.size()) samples_.resize(at + other.size(), 0.f);
    for (size_t i = 0; i < other.size(); ++i) samples_[at + i] += other.samples_[i] * gain;
    return *this;
}

SynthBuffer& SynthBuffer::Append(const SynthBuffer& other) {
    if (!SameRate(other)) return *this;
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
    return *this;
}

SynthBuffer& SynthBuffer::Pad(double seconds) {
    samples_.resize(samples_.size() + static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate_)),
                    0.f);
    return *this;
}

SynthBuffer& SynthBuffer::Gain(float gain) {
    for (float& s : samples_) s *= gain;
    return *this;
}

SynthBuffer& SynthBuffer::NormalizeTo(float dbfs) {
    const float peak = Peak();
    // For -6 dBFS the target is 10^(-6/20), about 0.501, so a peak of 0.25 is scaled by about 2. A
    // silent buffer has no peak to divide by.
    if (peak > 0.f) Gain(std::pow(10.f, dbfs / 20.f) / peak);
    return *this;
}

double SynthBuffer::NormalizeLoudness(double lufs, double ceilingDbfs) {
    const double loudness = LoudnessMeter::Integrated(samples_, 1, sampleRate_);
    const float peak = LoudnessMeter::TruePeak(samples_, 1);
    if (!std::isfinite(loudness) || !(peak > 0.f)) return loudness;
    // The smaller gain wins. Aiming for -16 from -20 asks for 4 dB, but with a peak at -3 and a
    // ceiling of -1 only 2 dB fit, and the method returns -18. That figure is worked out, not
    // measured again.
    const double gainDb = std::min(lufs - loudness, ceilingDbfs - LoudnessMeter::Db(peak));
    Gain(static_cast<float>(std::pow(10.0, gainDb / 20.0)));
    return loudness + gainDb;
}

SynthBuffer& SynthBuffer::Filter(FilterType type, float cutoffHz, float q) {
    if (type == FilterType::None) return *this;
    // The usual biquad (audio EQ cookbook) coefficients.
    const double f = std::clamp(static_cast<double>(cutoffHz), 10.0, 0.45 * sampleRate_);
    // The clamp to 0.45 of the rate keeps w0 below pi, so its sine and alpha stay positive, which
    // the filter needs to be stable. The floor on q prevents a division by zero.
    const double w0 = 2.0 * 3.14159265358979323846 * f / sampleRate_;
    const double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
    const double cw = std::cos(w0);
    double b0, b1, b2;
    switch (type) {
        case FilterType::LowPass:
            b0 = b2 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            break;
        // Only BandPass gets here, as None has already returned.
        default:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
    b0 /= a0, b1 /= a0, b2 /= a0;
    const double c1 = a1 / a0, c2 = a2 / a0;
    // The history starts at zero on each call, so filtering a sound in two pieces differs from
    // filtering it whole.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples_) {
        const double x = s;
        const double y = b0 * x + b1 * x1 + b2 * x2 - c1 * y1 - c2 * y2;
        // The older values must be moved first, or x2 and y2 would receive the new sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        s = static_cast<float>(y);
    }
    return *this;
}

SynthBuffer& SynthBuffer::FadeIn(double seconds) {
    const size_t n = std::min(samples_.size(), static_cast<size_t>(std::max(0.0, seconds) * sampleRate_));
    // For n = 4 the factors are 0, 0.25, 0.5 and 0.75; the next sample is already at full level.
    for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

SynthBuffer& SynthBuffer::FadeOut(double seconds) {
    const size_t n = std::min(samples_.size(), static_cast<size_t>(std::max(0.0, seconds) * sampleRate_));
    // n is capped at the buffer's size, so this cannot wrap. The fade mirrors FadeIn and ends on
    // exactly zero.
    const size_t start = samples_.size() - n;
    for (size_t i = 0; i < n; ++i)
        samples_[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
    return *this;
}

float SynthBuffer::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float SynthBuffer::PeakDbfs() const {
    const float peak = Peak();
    return peak > 0.f ? 20.f * std::log10(peak) : -std::numeric_limits<float>::infinity();
}

SynthBuffer SynthBuffer::Concatenate(const std::vector<SynthBuffer>& parts) {
    // The first part sets the rate; later parts at another rate are logged and left out.
    SynthBuffer out(parts.empty() ? 44100 : parts.front().sampleRate_);
    for (const auto& p : parts) out.Append(p);
    return out;
}

SynthBuffer SynthBuffer::Mix(const std::vector<SynthBuffer>& parts) {
    SynthBuffer out(parts.empty() ? 44100 : parts.front().sampleRate_);
    for (const auto& p : parts) out.MixIn(p);
    return out;
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    std::string error;
    auto clip = AudioClip::Create(std::move(name), samples_, 1, sampleRate_, &error);
    if (!clip) Log::Error(error);
    return clip;
}

}  // namespace engine
