// Where a particle system on the stage is listed, to be advanced once a frame.
// The director implements it and installs it when it is created; particle
// systems name nothing above their own layer.
#pragma once

namespace fq {

class ParticleSystem;

class ParticleRegistry {
public:
    /// The installed registry; null until the director exists.
    static ParticleRegistry* current() { return current_; }
    static void install(ParticleRegistry* registry) { current_ = registry; }

    virtual void add(ParticleSystem* system) = 0;
    virtual void remove(ParticleSystem* system) = 0;

protected:
    ~ParticleRegistry() = default;

private:
    static inline ParticleRegistry* current_ = nullptr;
};

}  // namespace fq
