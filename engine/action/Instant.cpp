#include "engine/action/Instant.h"

#include "engine/scene/Node.h"

namespace fq {

void Show::execute() {
    if (target_) target_->setVisible(true);
}

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

void CallFunc::execute() {
    if (!fn_) return;
    RefGuard guard(target_);
    auto fn = fn_;  // the call may destroy this action
    fn();
}

}  // namespace fq
