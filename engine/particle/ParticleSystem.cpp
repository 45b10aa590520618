/*
 * Builds a particle system from its file and keeps it listed for per-frame updates while it is on
 * stage. Setup takes the file's bytes from a process-wide map of held contents or, failing that,
 * from the assets, then parses them into a config that supplies the texture and the emitter.
 * Entering and leaving the stage add and remove the node in the installed registry, with one flag
 * keeping the two paired.
 */
#include "engine/particle/ParticleSystem.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/particle/ParticleRegistry.h"

namespace fq {
namespace {

std::unordered_map<std::string, std::string>& heldFiles() {
    static std::unordered_map<std::string, std::string> files;
    return files;
}

}  // namespace

void ParticleSystem::holdFile(const std::string& file, std::string contents) {
    // Holding the same name again replaces the earlier contents.
    heldFiles()[file] = std::move(contents);
}
void ParticleSystem::dropHeldFile(const std::string& file) {
    heldFiles().erase(file);
}
bool ParticleSystem::holdsFile(const std::string& file) {
    return heldFiles().count(file) != 0;
}

ParticleSystem::~ParticleSystem() {
    // Covers a system destroyed while still listed; after onExit the flag is false and nothing is
    // removed twice.
    if (registered_) ParticleRegistry::current()->remove(this);
}

bool ParticleSystem::init(const std::string& file) {
    file_ = file;
    setAnchorPoint({0.5f, 0.5f});
    // A file that cannot be had or read gives a system that emits nothing.
    std::vector<unsigned char> bytes;
    // Points into the held string or into `bytes`, which is declared outside the branch so that it
    // outlives the parse.
    const char* data = nullptr;
    std::size_t length = 0;
    if (auto held = heldFiles().find(file); held != heldFiles().end()) {
        data = held->second.data();
        length = held->second.size();
    } else {
        if (!Assets::load("particle file", file, ParticleConfig::kMaxFileBytes, bytes)) return true;
        data = reinterpret_cast<const char*>(bytes.data());
        length = bytes.size();
    }
    std::string error;
    auto config = ParticleConfig::parse(data, length, error);
    if (!config) {
        Assets::reportUndecodable("particle file", file, error);
        return true;
    }
    // The texture is looked up by plain name in the asset folder, never as a path.
    const std::string& texture = config->textureFileName;
    if (!texture.empty() && texture.find('/') == std::string::npos && texture.find('\\') == std::string::npos) {
        texture_ = TextureCache::shared().addImage(texture);
    }
    // Comes after the texture lookup because `texture` refers into the config moved from here.
    emitter_ = ParticleEmitter(std::move(*config));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!registered_) {
        registered_ = true;
        ParticleRegistry::current()->add(this);
    }
}

void ParticleSystem::onExit() {
    if (registered_) {
        registered_ = false;
        ParticleRegistry::current()->remove(this);
    }
    Node::onExit();
}

}  // namespace fq
