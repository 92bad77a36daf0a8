// The game's one seedable random generator (xoshiro256**), the same sequence on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform in [min, max] for floats.
    float Range(float min, float max);
    /// Uniform in [min, maxExclusive) for ints; returns min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    uint64_t s_[4];
};

}  // namespace engine
