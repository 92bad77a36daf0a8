#include "engine/audio/LoudnessMeter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting for any rate, from the analogue prototypes the 48 kHz
// coefficients of BS.1770 were made from: a high shelf of about +4 dB for the head, then a
// high pass near 38 Hz.
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

class Filter {
public:
    explicit Filter(const Biquad& c) : c_(c) {}
    double operator()(double x) {
        const double y = c_.b0 * x + c_.b1 * x1_ + c_.b2 * x2_ - c_.a1 * y1_ - c_.a2 * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    Biquad c_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare)
                            : -std::numeric_limits<double>::infinity();
}

// Interpolation between samples for the true peak: a Hann-windowed sinc six samples either side.
constexpr int kHalfTaps = 6;
constexpr int kTaps = 2 * kHalfTaps;
using Phase = std::array<float, kTaps>;

const std::array<Phase, LoudnessMeter::kOversampling - 1>& Phases() {
    static const auto phases = [] {
        std::array<Phase, LoudnessMeter::kOversampling - 1> out{};
        for (int p = 1; p < LoudnessMeter::kOversampling; ++p) {
            const double frac = static_cast<double>(p) / LoudnessMeter::kOversampling;
            for (int k = 0; k < kTaps; ++k) {
                const double d = frac + kHalfTaps - 1 - k;  // distance from sample n - kHalfTaps + 1 + k
                const double sinc = std::sin(kPi * d) / (kPi * d);
                const double window = 0.5 * (1.0 + std::cos(kPi * d / kHalfTaps));
                out[static_cast<size_t>(p - 1)][static_cast<size_t>(k)] = static_cast<float>(sinc * window);
            }
        }
        return out;
    }();
    return phases;
}

}  // namespace

double LoudnessMeter::Db(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

double LoudnessMeter::Integrated(std::span<const float> samples, int channels, int rate) {
    const double none = -std::numeric_limits<double>::infinity();
    if (channels < 1 || rate <= 0) return none;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // Energy per tenth of a block (100 ms); a block is four of them in a row.
    const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(rate * kBlockSeconds / 4.0)));
    const size_t steps = std::max<size_t>(4, (frames + step - 1) / step);
    std::vector<double> energy(steps, 0.0);
    for (int c = 0; c < channels; ++c) {
        Filter shelf(Shelf(rate)), highPass(HighPass(rate));
        for (size_t i = 0; i < frames; ++i) {
            const double y =
                highPass(shelf(samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
            energy[i / step] += y * y;
        }
    }
    // Only whole blocks count, except that a short sound is one block padded with silence.
    const size_t blocks = frames >= 4 * step ? frames / step - 3 : 1;
    std::vector<double> blockPower(blocks);
    for (size_t j = 0; j < blocks; ++j)
        blockPower[j] =
            (energy[j] + energy[j + 1] + energy[j + 2] + energy[j + 3]) / static_cast<double>(4 * step);

    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        size_t n = 0;
        for (double z : blockPower)
            if (Lufs(z) > gateLufs) sum += z, ++n;
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double aboveAbsolute = gatedMean(kAbsoluteGateLufs);
    if (aboveAbsolute <= 0.0) return none;
    return Lufs(gatedMean(std::max(kAbsoluteGateLufs, Lufs(aboveAbsolute) + kRelativeGateLu)));
}

namespace {

// Clips keep 16-bit samples; the meter works on floats in [-1, 1].
std::vector<float> AsFloat(const AudioClip& clip) {
    std::vector<float> out(clip.data().size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(clip.data()[i]) / AudioClip::kSampleScale;
    return out;
}

}  // namespace

double LoudnessMeter::Integrated(const AudioClip& clip) {
    return Integrated(AsFloat(clip), clip.channels(), clip.frequency());
}

float LoudnessMeter::TruePeak(std::span<const float> samples, int channels) {
    if (channels < 1) return 0.f;
    float samplePeak = 0.f;
    for (float s : samples) samplePeak = std::max(samplePeak, std::fabs(s));
    // Between two samples both under half the peak, a peak above it would need content right at
    // the top of the band, which sounds made for the ear do not have: skipping them keeps the
    // meter quick enough to level every clip at start.
    const float skipUnder = 0.5f * samplePeak;
    const auto frames = static_cast<std::ptrdiff_t>(samples.size() / static_cast<size_t>(channels));
    const auto& phases = Phases();
    float peak = samplePeak;
    for (int c = 0; c < channels; ++c) {
        auto at = [&](std::ptrdiff_t i) {
            return i >= 0 && i < frames ? samples[static_cast<size_t>(i * channels + c)] : 0.f;
        };
        for (std::ptrdiff_t n = 0; n < frames; ++n) {
            if (std::fabs(at(n)) < skipUnder && std::fabs(at(n + 1)) < skipUnder) continue;
            for (const Phase& h : phases) {
                float y = 0.f;
                for (int k = 0; k < kTaps; ++k) y += h[static_cast<size_t>(k)] * at(n - kHalfTaps + 1 + k);
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak;
}

float LoudnessMeter::TruePeak(const AudioClip& clip) {
    return TruePeak(AsFloat(clip), clip.channels());
}

}  // namespace engine
