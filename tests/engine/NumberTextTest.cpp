// Numbers as text: the portable path (the web's and the NDK's libc++) reads and writes exactly
// what the standard library's from_chars / to_chars do here, over the values the files hold and
// a sweep of float bit patterns; both paths refuse the same malformed text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/NumberText.h"

namespace {

using fq::number_text::appendShortestPortable;
using fq::number_text::parseDoublePortable;

std::string standard(float f) {
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    // The shortest form of a float fits well within 32 characters.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string portable(float f) {
    std::string out;
    appendShortestPortable(out, f);
    return out;
}

TEST(NumberText, PortableShortestFloatsMatchToChars) {
    for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 1e10f, 1e-10f, 123456789.0f, 3.4028235e38f, 1.17549435e-38f,
                    1e-45f, 100.0f, 1e7f, 0.001f, 65536.0f, 2.5e-5f})
        EXPECT_EQ(portable(f), standard(f)) << f;
    // Covers -20 to 20 in thousandths, and -7400 to 7400 in steps of 0.37.
    for (int k = -20000; k <= 20000; ++k) {
        const float f = static_cast<float>(k) / 1000.0f;
        ASSERT_EQ(portable(f), standard(f)) << k;
        const float g = static_cast<float>(k) * 0.37f;
        ASSERT_EQ(portable(g), standard(g)) << k;
    }
    std::uint32_t bits = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed start makes each run visit the same
        // patterns. Infinities and NaNs are skipped.
        bits = bits * 1664525u + 1013904223u;
        const float f = std::bit_cast<float>(bits);
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(portable(f), standard(f)) << std::hex << bits;
    }
}

TEST(NumberText, BothPathsReadTheSameTextAndRefuseTheSame) {
    // Overflow is refused like malformed text, and so are a leading plus, surrounding spaces and
    // an exponent without digits. A digit on just one side of the point is enough.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"0", true},    {"-1.5", true},   {"2e-3", true},  {"1E+4", true},  {".5", true},  {"5.", true},
                 {"-0", true},   {"1e400", false}, {"", false},     {"+1", false},   {" 1", false}, {"1 ", false},
                 {"inf", false}, {"nan", false},   {"-inf", false}, {"0x10", false}, {"1e", false}, {"1.2.3", false},
                 {"-", false},   {".", false},     {"1,5", false},  {"e5", false},   {"1e+", false}};
    for (const auto& c : cases) {
        // Both start from the same value, so the comparison also holds the two paths to the same
        // output after a refusal.
        double a = -7, b = -7;
        EXPECT_EQ(fq::parseDouble(c.text, a), c.ok) << c.text;
        EXPECT_EQ(parseDoublePortable(c.text, b), c.ok) << c.text;
        EXPECT_EQ(a, b) << c.text;
    }
    for (int k = -5000; k <= 5000; ++k) {
        // to_string gives six decimals, so this reads ordinary fixed-point text from -68.5 to
        // 68.5.
        const std::string text = std::to_string(k * 0.0137);
        double a = 0, b = 0;
        ASSERT_TRUE(fq::parseDouble(text, a) && parseDoublePortable(text, b)) << text;
        ASSERT_EQ(a, b) << text;
    }
}

}  // namespace
