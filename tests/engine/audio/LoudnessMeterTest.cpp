// The loudness meter against signals whose loudness the standard fixes: tones of known level,
// the gating cases of EBU Tech 3341, short sounds, other rates, and peaks between samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "engine/audio/LoudnessMeter.h"
#include "engine/audio/SynthBuffer.h"

using engine::LoudnessMeter;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Segment {
    double dbfs;  // peak level of the sine
    double seconds;
};

/// A sine at `hz` through the segments one after another, on every channel alike.
std::vector<float> Sine(std::initializer_list<Segment> segments, int channels, int rate, double hz = 1000.0,
                        double phase = 0.0) {
    std::vector<float> out;
    size_t n = 0;
    for (const Segment& s : segments) {
        const double amplitude = std::pow(10.0, s.dbfs / 20.0);
        const auto frames = static_cast<size_t>(std::llround(s.seconds * rate));
        for (size_t i = 0; i < frames; ++i, ++n) {
            const auto v = static_cast<float>(
                amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(n) / rate + phase));
            for (int c = 0; c < channels; ++c) out.push_back(v);
        }
    }
    return out;
}

TEST(LoudnessMeterTest, TonesOfKnownLevelReadTheirLoudnessThroughTheGates) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels, rate;
        double lufs;
    };
    const Case cases[] = {
        {"mono -20 dBFS", Sine({{-20, 20}}, 1, 48000), 1, 48000, -23.01},
        {"mono at 22050 Hz", Sine({{-20, 20}}, 1, 22050), 1, 22050, -23.01},
        {"mono at 16000 Hz", Sine({{-20, 20}}, 1, 16000), 1, 16000, -23.01},
        {"stereo -23 dBFS (Tech 3341 case 1)", Sine({{-23, 20}}, 2, 48000), 2, 48000, -23.0},
        // The quiet parts fall under the relative gate and do not pull the reading down.
        {"case 3: -36, -23, -36", Sine({{-36, 10}, {-23, 60}, {-36, 10}}, 2, 48000), 2, 48000, -23.0},
        {"case 4: -72, -36, -23, -36, -72",
         Sine({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}, 2, 48000), 2, 48000, -23.0},
        // Silence is under the absolute gate: a pause after a sound changes nothing.
        {"a tone and as much silence", Sine({{-20, 5}, {-200, 5}}, 1, 22050), 1, 22050, -23.01},
        // A sound shorter than a block is heard over the block: 0.1 s of 0.4 s is 6 dB down.
        {"0.1 s burst", Sine({{-20, 0.1}}, 1, 48000), 1, 48000, -23.01 - 6.02},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LoudnessMeter::Integrated(c.samples, c.channels, c.rate), c.lufs, 0.1) << c.what;

    EXPECT_EQ(LoudnessMeter::Integrated(std::vector<float>(48000, 0.f), 1, 48000),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(LoudnessMeter::Integrated({}, 1, 48000), -std::numeric_limits<double>::infinity());
}

// The weighting follows the standard's 48 kHz filter across the band: bass counts for less,
// the top for about 4 dB more.
TEST(LoudnessMeterTest, WeightsFrequenciesAsTheStandardFilterDoes) {
    auto standardGainDb = [](double hz) {
        const std::complex<double> z = std::polar(1.0, -2.0 * kPi * hz / 48000.0);  // z^-1
        auto stage = [&](double b0, double b1, double b2, double a1, double a2) {
            return (b0 + b1 * z + b2 * z * z) / (1.0 + a1 * z + a2 * z * z);
        };
        const auto h = stage(1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                             0.73248077421585) *
                       stage(1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621);
        return 20.0 * std::log10(std::abs(h));
    };
    for (double hz : {30.0, 100.0, 3000.0, 10000.0}) {
        const double expected = -23.01 + standardGainDb(hz) - standardGainDb(1000.0);
        EXPECT_NEAR(LoudnessMeter::Integrated(Sine({{-20, 10}}, 1, 48000, hz), 1, 48000), expected, 0.1)
            << hz;
    }
}

TEST(LoudnessMeterTest, TruePeakFindsThePeakBetweenSamples) {
    // A quarter of the rate, sampled 45 degrees off its crests: every sample is 3 dB under the peak.
    const auto between = Sine({{-6, 1}}, 1, 48000, 12000.0, kPi / 4);
    EXPECT_NEAR(LoudnessMeter::Db(LoudnessMeter::TruePeak(between, 1)), -6.0, 0.2);
    EXPECT_LT(LoudnessMeter::Db(*std::max_element(between.begin(), between.end())), -8.9);
    // A low tone's samples already hold its peak; each channel counts on its own.
    std::vector<float> stereo = Sine({{-12, 1}}, 2, 48000, 440.0);
    for (size_t i = 1; i < stereo.size(); i += 2) stereo[i] *= 0.25f;
    EXPECT_NEAR(LoudnessMeter::Db(LoudnessMeter::TruePeak(stereo, 2)), -12.0, 0.05);
    EXPECT_EQ(LoudnessMeter::TruePeak(std::vector<float>(100, 0.f), 1), 0.f);
}

TEST(LoudnessMeterTest, NormalizingReachesTheTargetUnlessThePeakCeilingStopsIt) {
    engine::SynthBuffer tone(22050);
    tone.samples() = Sine({{-30, 2}}, 1, 22050);
    EXPECT_NEAR(tone.NormalizeLoudness(-19.0, -1.0), -19.0, 0.01);
    EXPECT_NEAR(LoudnessMeter::Integrated(tone.samples(), 1, 22050), -19.0, 0.05);

    // A click is all peak: it stops at the ceiling, under the target, and says so.
    engine::SynthBuffer click(22050, 2000);
    click.samples()[10] = 0.1f;
    const double reached = click.NormalizeLoudness(-19.0, -1.0);
    EXPECT_LT(reached, -25.0);
    EXPECT_NEAR(reached, LoudnessMeter::Integrated(click.samples(), 1, 22050), 0.05);
    EXPECT_LE(LoudnessMeter::Db(LoudnessMeter::TruePeak(click.samples(), 1)), -1.0 + 1e-4);

    engine::SynthBuffer silence(22050, 5000);
    EXPECT_EQ(silence.NormalizeLoudness(-19.0, -1.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(silence.Peak(), 0.f);
}

}  // namespace
