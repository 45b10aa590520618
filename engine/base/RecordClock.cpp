#include "engine/base/RecordClock.h"

#include "engine/director/Director.h"

namespace fq {
namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double RecordClock::now() {
    const auto& s = source();
    return s ? s() : Director::getInstance()->getTotalTime();
}

void RecordClock::set(std::function<double()> clock) { source() = std::move(clock); }

}  // namespace fq
