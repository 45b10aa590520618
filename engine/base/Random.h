// The engine's one uniform random source (32-bit Mersenne twister).
// Seeded from the clock in play and from --seed in scripted runs, so a seeded
// run draws the same numbers every time.
#pragma once

#include <cstdint>

namespace fq {

class Random {
public:
    /// Restarts the sequence from `value`; until the first call the source is seeded with 1.
    static void seed(std::uint32_t value);
    /// Seeds from the wall clock, as play does, and returns the seed (to replay the run with).
    static std::uint32_t seedFromClock();
    /// Uniform over the full 32-bit range.
    static std::uint32_t next();
    /// Uniform in [0, 1), from the top 24 bits of next().
    static float unit();
    /// Uniform in [-1, 1).
    static float signedUnit() { return unit() * 2.0f - 1.0f; }
};

}  // namespace fq
