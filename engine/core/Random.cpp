/*
 * Generates repeatable pseudo-random numbers with xoshiro256**, its state filled from one seed by
 * SplitMix64; the float and int draws each consume one 64-bit result.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    for (uint64_t& s : s_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive so that max itself can come out
    const float t = static_cast<float>(NextU64() % 16777217ull) * (1.0f / 16777216.0f);
    return min + (max - min) * t;
}

// Range(3, 6) has span 3 and gives 3 to 5. An empty range returns min without advancing the state.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

}  // namespace engine
