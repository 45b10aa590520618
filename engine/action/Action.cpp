/*
 * Turns the time an interval action has run into a fraction from 0 to 1 and hands it to update.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace fq {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstStep_ = true;
}

void ActionInterval::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    float t = 1.0f;
    if (duration_ > 0.0f) {
        const double fraction = (elapsed_ + kTimeEpsilon) >= duration_ ? 1.0 : elapsed_ / duration_;
        t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    }
    update(t);
}

bool ActionInterval::isDone() const {
    // Without the firstStep_ test, an action of duration 0 would count as done before its only
    // update.
    return !firstStep_ && (duration_ <= 0.0f || elapsed_ + kTimeEpsilon >= duration_);
}

}  // namespace fq
