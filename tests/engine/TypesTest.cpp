// The engine's own rounding agrees with std::lround, which the drawn opacities of fades
// were worked out with: over the values a fade meets, halves and their neighbours, and a
// sweep of float bit patterns of both signs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Types.h"

namespace {

void expectSameAsLround(float v) {
    EXPECT_EQ(fq::roundToLong(v), std::lround(v)) << v;
}

TEST(RoundToLong, HalvesAndTheirNeighboursAsStdLround) {
    for (float whole = -300.0f; whole <= 300.0f; whole += 1.0f) {
        for (const float v : {whole, whole + 0.5f, whole - 0.5f}) {
            expectSameAsLround(v);
            expectSameAsLround(std::nextafter(v, 0.0f));
            expectSameAsLround(std::nextafter(v, 2.0f * v + 1.0f));
        }
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const float v :
         {0.0f, -0.0f, 0.49999997f, -0.49999997f, 4194303.5f, 4194304.0f, 8388607.5f, 1e10f, -1e10f, kInf, -kInf}) {
        expectSameAsLround(v);
    }
}

TEST(RoundToLong, SweepOfBitPatternsAsStdLround) {
    // Every 1009th pattern up to 2^24 in magnitude, where the fraction matters.
    for (std::uint32_t bits = 0; bits < std::bit_cast<std::uint32_t>(16777216.0f); bits += 1009) {
        const float v = std::bit_cast<float>(bits);
        ASSERT_EQ(fq::roundToLong(v), std::lround(v)) << v;
        ASSERT_EQ(fq::roundToLong(-v), std::lround(-v)) << -v;
    }
}

}  // namespace
