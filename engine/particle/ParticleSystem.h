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
    static ParticleSystem* create(const std::string& file) { return createWithInit<ParticleSystem>(file); }
    ~ParticleSystem() override;
    using Node::init;
    bool init(const std::string& file);

    /// Restarts emission from the start.
    void resetSystem() { emitter_.resetSystem(); }
    /// Stops emitting; live particles finish their life.
    void stopSystem() { emitter_.stopSystem(); }
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    bool isActive() const { return emitter_.isActive(); }
    std::size_t getParticleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& emitter() const { return emitter_; }
    const TexturePtr& getTexture() const { return texture_; }
    const std::string& getFileName() const { return file_; }

    /// One frame of emission and motion (called by the director).
    void advance(float dt) { emitter_.update(dt, getPosition()); }

    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "Particles"; }
    NodeKind kind() const override { return NodeKind::Particles; }

private:
    ParticleEmitter emitter_;
    TexturePtr texture_;
    std::string file_;
    bool registered_ = false;
};

}  // namespace fq
