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
    // No copy of fn_: the action manager keeps a running action alive until its
    // step is over, even when the call stops it.
    fn_();
}

}  // namespace fq
