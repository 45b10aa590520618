// Particle bursts that a screen starts and forgets. The engine never removes a
// particle system by itself, so a screen that starts one at every finger move
// would keep every dead one as a child for as long as it lives.
#pragma once

#include <functional>

namespace fq {
class ParticleSystem;
}

namespace felquist {

/// Removes `burst` from its parent once it has stopped emitting and its last
/// particle has died, looked at once a second; `removed` runs just before.
void removeWhenSpent(fq::ParticleSystem* burst, std::function<void()> removed = nullptr);

}  // namespace felquist
