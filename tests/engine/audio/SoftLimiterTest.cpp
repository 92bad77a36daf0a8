// The mixer's limiter: untouched under its knee, bending peaks smoothly under its ceiling above
// it, never flattening a wave, and letting go again after its release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SoftLimiter.h"

using engine::SoftLimiter;

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

float FromDb(float db) {
    return std::pow(10.f, db / 20.f);
}

/// Stereo frames of a 500 Hz sine, the right side at half the left.
std::vector<float> Sine(float amplitude, double seconds) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * kPi * 500.0 * i / kRate));
        out.push_back(v);
        out.push_back(0.5f * v);
    }
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(SoftLimiterTest, TheCurveLeavesTheKneeSmoothlyAndNeverReachesTheCeiling) {
    const float knee = FromDb(SoftLimiter::kKneeDbfs), ceiling = FromDb(SoftLimiter::kCeilingDbfs);
    EXPECT_EQ(SoftLimiter::Curve(0.3f), 0.3f);
    EXPECT_EQ(SoftLimiter::Curve(knee), knee);
    // At the knee the slope is still one: no corner to hear.
    EXPECT_NEAR((SoftLimiter::Curve(knee * 1.01f) - knee) / (knee * 0.01f), 1.f, 0.02f);
    float last = knee;
    for (float db : {-4.f, -2.f, 0.f, 3.f, 6.f, 12.f, 24.f}) {
        const float out = SoftLimiter::Curve(FromDb(db));
        EXPECT_GT(out, last) << db << " dBFS: louder in, louder out";
        EXPECT_LT(out, ceiling) << db;
        last = out;
    }
    // What sounds can add up to stays well off the ceiling: 6 dB over full scale ends 0.5 dB under.
    EXPECT_LT(SoftLimiter::Curve(FromDb(6.f)), ceiling * FromDb(-0.5f));
}

TEST(SoftLimiterTest, PassesQuietSoundsAndTurnsLoudOnesDownWithoutChangingTheirShape) {
    SoftLimiter limiter(kRate);
    std::vector<float> quiet = Sine(0.45f, 0.2);
    const std::vector<float> original = quiet;
    limiter.Process(quiet.data(), static_cast<int>(quiet.size() / 2), 2);
    EXPECT_EQ(quiet, original);

    // Twice full scale, in blocks as a device asks for them.
    std::vector<float> loud = Sine(2.f, 0.5);
    for (size_t at = 0; at < loud.size(); at += 2 * 256)
        limiter.Process(loud.data() + at, static_cast<int>(std::min<size_t>(256, (loud.size() - at) / 2)), 2);
    const float ceiling = FromDb(SoftLimiter::kCeilingDbfs);
    EXPECT_LT(Peak(loud), ceiling);
    EXPECT_GT(Peak(loud), FromDb(SoftLimiter::kKneeDbfs));
    // Held at one gain once the first crest has passed, the sine stays a sine, not a square:
    // each side keeps its level against the other, and the crest factor is still that of a sine.
    const size_t late = loud.size() / 2;
    double squares = 0.0;
    for (size_t i = late; i < loud.size(); i += 2) squares += static_cast<double>(loud[i]) * loud[i];
    const double rms = std::sqrt(squares / static_cast<double>((loud.size() - late) / 2));
    EXPECT_NEAR(Peak(loud, late) / rms, std::sqrt(2.0), 0.02);
    EXPECT_NEAR(loud[late + 201] / loud[late + 200], 0.5f, 1e-5);
    for (float s : loud) ASSERT_TRUE(std::isfinite(s));

    // The gain comes back within a few release times.
    std::vector<float> after = Sine(0.45f, 1.0);
    limiter.Process(after.data(), static_cast<int>(after.size() / 2), 2);
    EXPECT_NEAR(Peak(after, after.size() / 2), 0.45f, 0.45f * 0.01f);
}

TEST(SoftLimiterTest, NonFiniteSamplesBecomeSilence) {
    SoftLimiter limiter(kRate);
    std::vector<float> s = {0.2f, NAN, INFINITY, -INFINITY, 0.2f, 0.2f};
    limiter.Process(s.data(), 3, 2);
    EXPECT_EQ(s, (std::vector<float>{0.2f, 0.f, 0.f, 0.f, 0.2f, 0.2f}));
}

}  // namespace
