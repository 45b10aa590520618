/*
 * Every draw advances one static generator, so an added or reordered call changes all later values
 * for the same seed.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <random>

namespace fq {
namespace {
std::mt19937& engine() {
    static std::mt19937 e(1u);
    return e;
}
}  // namespace

void Random::seed(std::uint32_t value) {
    engine().seed(value);
}

std::uint32_t Random::seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto value = static_cast<std::uint32_t>(now ^ (now >> 32));
    seed(value);
    return value;
}
std::uint32_t Random::next() {
    return static_cast<std::uint32_t>(engine()());
}
float Random::unit() {
    // 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace fq
