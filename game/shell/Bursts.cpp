#include "game/shell/Bursts.h"

#include <utility>

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/particle/ParticleSystem.h"

namespace felquist {

void removeWhenSpent(fq::ParticleSystem* burst, std::function<void()> removed) {
    auto removeIfSpent = [burst, removed = std::move(removed)] {
        if (burst->isActive() || burst->getParticleCount() > 0) return;
        if (removed) removed();
        burst->removeFromParent();
    };
    // The check is the burst's own action, so it stops with the burst (and its screen).
    burst->runAction(fq::RepeatForever::create(
        fq::Sequence::create(fq::DelayTime::create(1.0f), fq::CallFunc::create(std::move(removeIfSpent)))));
}

}  // namespace felquist
