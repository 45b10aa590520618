// A node that emits particles as its particle file describes. Particles live in
// the parent's space, starting from the system's position, so moving the system
// leaves particles already emitted where they are. A system is never removed by
// itself; a missing or malformed file gives a system that emits nothing.
#pragma once

#include <string>

#include "engine/particle/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace fq {

class ParticleSystem : public Node {
public:
    /// A pooled system of the particle file `file`, anchor (0.5, 0.5), emitting from the start; one
    /// that emits nothing (and one log line) when the file cannot be read or parsed.
    static ParticleSystem* create(const std::string& file) { return createWithInit<ParticleSystem>(file); }
    /// Leaves the director's list of systems to advance.
    ~ParticleSystem() override;
    using Node::init;
    /// Setup run by create; always succeeds. A texture named with a path is not loaded.
    bool init(const std::string& file);

    /// Restarts emission from the start.
    void resetSystem() { emitter_.resetSystem(); }
    /// Stops emitting; live particles finish their life.
    void stopSystem() { emitter_.stopSystem(); }
    /// Seconds of emission from the last reset; < 0 = for ever (the file's duration by default).
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    /// True while emitting; false once stopped, the duration ran out, or for a system that cannot emit.
    bool isActive() const { return emitter_.isActive(); }
    /// Live particles.
    std::size_t getParticleCount() const { return emitter_.particleCount(); }
    /// The simulation, for drawing and dumps.
    const ParticleEmitter& emitter() const { return emitter_; }
    /// The particles' picture; null when the file names none or it cannot be loaded.
    const TexturePtr& getTexture() const { return texture_; }
    /// The particle file asked for, even when it could not be read.
    const std::string& getFileName() const { return file_; }

    /// One frame of emission and motion (called by the director).
    void advance(float dt) { emitter_.update(dt, getPosition()); }

    /// Keeps the contents of the particle file `file`, read ahead, for the systems made of it
    /// until dropHeldFile: they are parsed from these bytes rather than read again.
    static void holdFile(const std::string& file, std::string contents);
    static void dropHeldFile(const std::string& file);
    static bool holdsFile(const std::string& file);

    /// On stage the director advances the system every frame; off it, it stands still.
    void onEnter() override;
    void onExit() override;
    /// "Particles" and NodeKind::Particles, for dumps and drawing.
    const char* className() const override { return "Particles"; }
    NodeKind kind() const override { return NodeKind::Particles; }

private:
    ParticleEmitter emitter_;
    TexturePtr texture_;
    std::string file_;
    bool registered_ = false;
};

}  // namespace fq
