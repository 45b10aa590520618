/*
 * Runs a particle system as a bounded vector that update moves forward by one time step. A step
 * first ages the living particles and removes the dead, then turns rate times time into whole
 * spawns and carries the fraction in emitCounter_. Aging does not depend on active_, so particles
 * left after stopSystem live out their time, while resetSystem drops them and restarts the clock.
 */
#include "engine/particle/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Random.h"

namespace fq {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float vary(float base, float variance) {
    return base + variance * Random::signedUnit();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varyColor(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(vary(base.r, variance.r));
    c.g = clamp01(vary(base.g, variance.g));
    c.b = clamp01(vary(base.b, variance.b));
    c.a = clamp01(vary(base.a, variance.a));
    return c;
}

}  // namespace

ParticleEmitter::ParticleEmitter() : ParticleEmitter(ParticleConfig{}) {}

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
    // Configs built in code skip parse()'s clamping; apply the same caps here.
    const int cap = std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxParticlesCap);
    capacity_ = static_cast<std::size_t>(cap);
    const float rate = config_.emissionRate();
    // A tiny lifespan can overflow the quotient: 10000 / 1e-38 is beyond float and gives infinity.
    rate_ = std::isfinite(rate) ? rate : 0.0f;
    if (!(config_.duration >= 0.0f)) config_.duration = -1.0f;
    particles_.reserve(capacity_);
    active_ = canEmit();
}

void ParticleEmitter::resetSystem() {
    particles_.clear();
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    active_ = canEmit();
}

void ParticleEmitter::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleEmitter::setDuration(float duration) {
    // elapsed_ is not reset, so a duration already passed ends the emission at the next update; a
    // stopped emitter is not started again.
    config_.duration = duration >= 0.0f && std::isfinite(duration) ? duration : -1.0f;
}

void ParticleEmitter::update(float dt, Vec2 sourcePosition) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Aging first frees room for this step's spawns and leaves new particles at their start values
    // until the next update.
    age(dt);

    if (!active_) return;
    const bool timed = config_.duration >= 0.0f;
    // Emit only for the part of this step that lies inside the duration.
    const float emitDt = timed ? std::clamp(config_.duration - elapsed_, 0.0f, dt) : dt;
    // With duration 1, elapsed 0.9 and dt 0.25, emitDt is 0.1; elapsed_ then takes the whole step,
    // and 1.15 ends the emission below.
    elapsed_ += dt;

    // Attempts are bounded by the free room, not by the counter: a tiny
    // lifespan gives a huge rate, and spawns with no life add nothing.
    emitCounter_ += rate_ * emitDt;
    const std::size_t room = capacity_ - particles_.size();
    // At 50 a second and dt 0.25 an empty counter reaches 12.5: given room, 12 are spawned and 0.5
    // waits for the next step.
    const double due = std::floor(static_cast<double>(emitCounter_));
    const std::size_t attempts = due < static_cast<double>(room) ? static_cast<std::size_t>(due) : room;
    for (std::size_t n = 0; n < attempts; ++n) emit(sourcePosition);
    emitCounter_ -= static_cast<float>(attempts);
    // Without this cap, spawns that a full system could not place would pile up and burst out once
    // particles die.
    if (attempts == room) emitCounter_ = std::min(emitCounter_, 1.0f);

    if (timed && elapsed_ >= config_.duration) stopSystem();
}

void ParticleEmitter::age(float dt) {
    const Vec2 gravityStep = config_.gravity * dt;
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, so order is not kept; i stays put because the moved
            // one has not been aged yet.
            if (i + 1 != particles_.size()) p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + gravityStep;
        p.position = p.position + p.velocity * dt;
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleEmitter::emit(Vec2 sourcePosition) {
    const ParticleConfig& c = config_;
    // Every draw is taken before any early return, so the sequence per
    // particle never changes.
    const float x = vary(sourcePosition.x, c.sourcePositionVariance.x);
    const float y = vary(sourcePosition.y, c.sourcePositionVariance.y);
    const float life = vary(c.lifespan, c.lifespanVariance);
    const float angle = vary(c.angle, c.angleVariance) * kDegToRad;
    const float speed = vary(c.speed, c.speedVariance);
    const float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    const float finishDraw = vary(c.finishSize, c.finishSizeVariance);
    // The config value decides, not the draw: a finishSize of 1 that varies to -2 ends at 0, not
    // at startSize.
    const float finishSize = c.finishSize < 0.0f ? startSize : std::max(0.0f, finishDraw);
    const float startRotation = vary(c.rotationStart, c.rotationStartVariance);
    const float endRotation = vary(c.rotationEnd, c.rotationEndVariance);
    const Color4F startColor = varyColor(c.startColor, c.startColorVariance);
    const Color4F endColor = varyColor(c.finishColor, c.finishColorVariance);

    // A variance larger than the lifespan can give a life of 0 or less; update still counts the
    // attempt, but no particle is added.
    if (!(life > 0.0f) || !std::isfinite(life)) return;
    const float invLife = 1.0f / life;

    Particle p;
    p.position = {x, y};
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.color = startColor;
    // Rates per second that reach the end value as life runs out: alpha going from 1 to 0 over 2
    // seconds gives -0.5.
    p.deltaColor = {(endColor.r - startColor.r) * invLife, (endColor.g - startColor.g) * invLife,
                    (endColor.b - startColor.b) * invLife, (endColor.a - startColor.a) * invLife};
    p.size = startSize;
    p.deltaSize = (finishSize - startSize) * invLife;
    p.rotation = startRotation;
    p.deltaRotation = (endRotation - startRotation) * invLife;
    p.timeToLive = life;
    particles_.push_back(p);
}

}  // namespace fq
