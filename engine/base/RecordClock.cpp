/*
 * Finds the time through two replaceable functions: the one installed by set comes first, then the
 * default, then 0. They are stored apart, so emptying the first uncovers the default without
 * installing it again.
 */
#include "engine/base/RecordClock.h"

namespace fq {
namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
std::function<double()>& defaultSource() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double RecordClock::now() {
    const auto& s = source();
    if (s) return s();
    const auto& fallback = defaultSource();
    return fallback ? fallback() : 0.0;
}

void RecordClock::set(std::function<double()> clock) {
    source() = std::move(clock);
}

void RecordClock::setDefault(std::function<double()> clock) {
    defaultSource() = std::move(clock);
}

}  // namespace fq
