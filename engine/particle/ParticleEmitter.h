// The simulation behind a particle system, without any node: emits particles
// from a source point, moves and ages them, and drops the dead ones.
//
// - Positions are in whatever space the caller's source point is in (the
//   system's parent space); the emitter never transforms them.
// - Emission runs at config.emissionRate() particles per second, fractions
//   carried between steps, never above maxParticles live. While full the carry
//   is capped so a burst does not follow.
// - Each update first ages the live particles, then emits, so a new particle
//   is seen at its spawn point on its first frame.
// - Every particle takes the same 17 draws from fq::Random in a fixed order
//   (x, y, life, angle, speed, start size, finish size, start rotation, end
//   rotation, start rgba, finish rgba), so a seeded run repeats exactly. A
//   particle whose drawn life is not positive is not added.
// - Sizes stay >= 0 and colour channels in [0, 1]; rotation is in degrees.
// - Dead particles are removed by swap-and-pop: order is not kept but is
//   deterministic.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "engine/particle/ParticleConfig.h"

namespace fq {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color4F color;
    Color4F deltaColor;  ///< Per second.
    float size = 0.0f;
    float deltaSize = 0.0f;  ///< Per second.
    float rotation = 0.0f;
    float deltaRotation = 0.0f;  ///< Degrees per second.
    float timeToLive = 0.0f;     ///< Seconds left.
};

class ParticleEmitter {
public:
    /// Emits nothing (stand-in for a missing or malformed file).
    ParticleEmitter();
    /// Emits as `config` says, with maxParticles clamped to [0, kMaxParticlesCap]; active when it can emit.
    explicit ParticleEmitter(ParticleConfig config);

    /// Advances by `dt` seconds; new particles start around `sourcePosition`.
    /// A non-positive or non-finite `dt` does nothing.
    void update(float dt, Vec2 sourcePosition);

    /// Clears all particles and starts emitting from the beginning.
    void resetSystem();
    /// Stops emitting; live particles run out their lives.
    void stopSystem();
    /// Seconds of emission from the last reset; < 0 (or NaN) = for ever.
    /// Takes effect on the next update; does not restart a stopped system.
    void setDuration(float duration);
    /// Seconds of emission; -1 (for ever) when set to a negative, NaN or infinite value.
    float duration() const { return config_.duration; }

    /// True while emitting. An emitter that cannot emit is never active.
    bool isActive() const { return active_; }
    /// The live particles, in a deterministic but unspecified order.
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// The config it emits by (duration as last set).
    const ParticleConfig& config() const { return config_; }
    /// Seconds emitted since the last reset.
    float elapsed() const { return elapsed_; }

private:
    bool canEmit() const { return rate_ > 0.0f && capacity_ > 0; }
    void age(float dt);
    void emit(Vec2 sourcePosition);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::size_t capacity_ = 0;
    float rate_ = 0.0f;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    bool active_ = false;
};

}  // namespace fq
