/*
 * Evaluate picks a curve by its enum value, computing short formulas in place and passing longer
 * ones to the helpers. In curves start slowly, Out curves are the same shape turned around, and
 * InOut curves join two half-size pieces at 0.5. Progress is not clamped in general; only curves
 * whose formula needs it guard their ends.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::ease {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.f;
constexpr float kTwoPi = kPi * 2.f;

float InQuad(float t) {
    return t * t;
}
// Equals 1 - (1 - t)^2, so 0.5 gives 0.75.
float OutQuad(float t) {
    return -t * (t - 2.f);
}
// t is stretched to 0..2 and each half drawn at half height: 0.75 becomes 1.5, then 0.5 in the
// second half, giving 0.875.
float InOutQuad(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t;
    t -= 1.f;
    return -0.5f * (t * (t - 2.f) - 1.f);
}

// Since k is d squared, the first arc reaches 1 at t = 1 / d. Each later arc is the same parabola
// moved to its own middle and raised so that both its ends touch 1. The second runs from 1 / d to
// 2 / d and dips to 0.75 at 1.5 / d.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}

// Penner's elastic, with the period as a fraction of the duration. An amplitude below 1 would
// not reach the end value, so it is raised to 1 as usual.
float ElasticPhase(float amplitude, float period, float& a) {
    a = amplitude;
    if (a < 1.f) {
        a = 1.f;
        // The asin formula below gives this same quarter period for an amplitude of 1.
        return period / 4.f;
    }
    // This shift makes a * sin(s * kTwoPi / period) equal 1, which is what brings the wave to the
    // end value.
    return period / kTwoPi * std::asin(1.f / a);
}

float InElastic(float t, float amplitude, float period) {
    // The decay at t = 0 is 2^-10, not zero, so the ends are returned exactly.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Also keeps the division by period below from dividing by zero.
    if (period <= 0.f) period = 0.3f;
    float a;
    const float s = ElasticPhase(amplitude, period, a);
    t -= 1.f;
    return -(a * std::exp2(10.f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (period <= 0.f) period = 0.3f;
    float a;
    const float s = ElasticPhase(amplitude, period, a);
    return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (period <= 0.f) period = 0.3f * 1.5f;
    float a;
    const float s = ElasticPhase(amplitude, period, a);
    // Time now runs from -1 to 1, growing before 0 and decaying after it. At 0 the wave is -1 / a,
    // so both halves give 0.5.
    t = t * 2.f - 1.f;
    const float wave = std::sin((t - s) * kTwoPi / period);
    if (t < 0.f) return -0.5f * a * std::exp2(10.f * t) * wave;
    return 0.5f * a * std::exp2(-10.f * t) * wave + 1.f;
}

// Dips below 0 first when s is positive: t = 0.5 with s = 1.70158 gives about -0.088.
float InBack(float t, float s) {
    return t * t * ((s + 1.f) * t - s);
}
float OutBack(float t, float s) {
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}
float InOutBack(float t, float s) {
    // Both halves must use the same scaled s; they then meet at 0.5 whatever its value.
    s *= 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

// N equal steps; odd steps run f forward, even steps run it backward, so the value swings
// between the start and the end and finishes at the end for odd N, at the start for even N.
template <float (*F)(float)>
float Flashes(float t, float flashes) {
    // The default 1.70158 rounds to 2 steps, so a Flash ease given no count ends back at the
    // start.
    const int n = std::max(1, static_cast<int>(std::lround(flashes)));
    const float scaled = std::clamp(t, 0.f, 1.f) * static_cast<float>(n);
    int k = static_cast<int>(scaled);  // step index from 0
    // At t = 1 scaled equals n; staying on the last step makes p 1 there.
    if (k >= n) k = n - 1;
    const float p = std::clamp(scaled - static_cast<float>(k), 0.f, 1.f);
    // With n = 3 and t = 0.4, scaled is 1.2, so k is 1, p is 0.2 and the result is F(0.8).
    return (k % 2 == 0) ? F(p) : F(1.f - p);
}
float Identity(float t) {
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            const float u = t * 2.f;
            if (u < 1.f) return 0.5f * u * u * u;
            const float v = u - 2.f;
            return 0.5f * (v * v * v + 2.f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.f;
            // An even power loses the sign of u, so the result is negated here, unlike in the
            // cubic and quintic curves.
            return -(u * u * u * u - 1.f);
        }
        case Ease::InOutQuart: {
            const float u = t * 2.f;
            if (u < 1.f) return 0.5f * u * u * u * u;
            const float v = u - 2.f;
            return -0.5f * (v * v * v * v - 2.f);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.f;
            return u * u * u * u * u + 1.f;
        }
        case Ease::InOutQuint: {
            const float u = t * 2.f;
            if (u < 1.f) return 0.5f * u * u * u * u * u;
            const float v = u - 2.f;
            return 0.5f * (v * v * v * v * v + 2.f);
        }
        case Ease::InExpo:
            // 2^-10 would be left over at the start without the check.
            return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f));
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            if (t < 0.5f) return 0.5f * std::exp2(20.f * t - 10.f);
            return 0.5f * (2.f - std::exp2(-20.f * t + 10.f));
        case Ease::InCirc:
            // The max keeps sqrt from returning NaN when t strays slightly past 1.
            return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.f;
            return std::sqrt(std::max(0.f, 1.f - u * u));
        }
        case Ease::InOutCirc: {
            const float u = t * 2.f;
            if (u < 1.f) return -0.5f * (std::sqrt(std::max(0.f, 1.f - u * u)) - 1.f);
            const float v = u - 2.f;
            return 0.5f * (std::sqrt(std::max(0.f, 1.f - v * v)) + 1.f);
        }
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            return InBack(t, overshootOrAmplitude);
        case Ease::OutBack:
            return OutBack(t, overshootOrAmplitude);
        case Ease::InOutBack:
            return InOutBack(t, overshootOrAmplitude);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // InBounce fills 0..0.5 and OutBounce 0.5..1, each at double speed.
            return t < 0.5f ? InBounce(t * 2.f) * 0.5f : OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
        case Ease::Flash:
            return Flashes<Identity>(t, overshootOrAmplitude);
        case Ease::InFlash:
            return Flashes<InQuad>(t, overshootOrAmplitude);
        case Ease::OutFlash:
            return Flashes<OutQuad>(t, overshootOrAmplitude);
        case Ease::InOutFlash:
            return Flashes<InOutQuad>(t, overshootOrAmplitude);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

const char* Name(Ease ease) {
    // Must follow the enum's order. kCount comes from InOutFlash, so that must stay the last
    // enumerator; a name left out here would leave a null entry.
    static constexpr const char* kNames[kCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Unknown";
}

}  // namespace engine::ease
