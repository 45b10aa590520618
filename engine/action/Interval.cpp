/*
 * Tween leaves its arithmetic to the shared tweenStart and tweenApply, while Blink switches
 * visibility by the time fraction and puts the starting visibility back on stop.
 */
#include "engine/action/Interval.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace fq {

Tween::Tween(float duration, TweenPlan plan) : ActionInterval(duration) {
    step_.duration = duration_;
    step_.plan = plan;
}

void Tween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    tweenStart(step_.plan, run_, target);
}

void Tween::update(float t) {
    if (target_) tweenApply(step_.plan, run_, target_, t);
}

bool Tween::plan(FlatPlan& plan) const {
    plan = {&step_, 1, false, false, duration_};
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // With 2 blinks the slice is 0.5: t = 0.1 hides the node, t = 0.3 shows it, and t = 1 leaves
    // it hidden until stop.
    const float slice = 1.0f / static_cast<float>(blinks_);
    target_->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace fq
