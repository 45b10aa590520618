#include "engine/action/Instant.h"

#include "engine/scene/Node.h"

namespace fq {

void CallFunc::call(Node* target) const {
    if (!fn_) return;
    RefGuard guard(target);
    // No copy of fn_: the action manager keeps a running action alive until its
    // step is over, even when the call stops it.
    fn_();
}

}  // namespace fq
