/*
 * Works through a queue of file names over several frames, so that the next scene's loads find
 * their data in memory. start() fills pending_, advance() reads from its front within a time
 * budget, and held_ keeps the pictures alive until sceneSwapping() or a new start lets them go.
 * Decoded pictures also pass through toCopy_, from which a renderer can take them a frame later.
 */
#include "engine/director/Preload.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assets.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleSystem.h"

namespace fq {

Preload& Preload::shared() {
    static Preload preload;
    return preload;
}

void Preload::start(std::span<const char* const> pictures, std::span<const char* const> particleFiles) {
    // What an earlier preload holds stays in the cache till the swap, for this one to find.
    release();
    pending_.clear();
    swapsSinceStart_ = 0;
    waitAFrame_ = true;
    for (const char* file : particleFiles) pending_.push_back({file, true});
    for (const char* picture : pictures) pending_.push_back({picture, false});
}

void Preload::advance(std::chrono::microseconds budget) {
    ++advances_;
    if (std::exchange(waitAFrame_, false) || pending_.empty()) return;
    const auto until = std::chrono::steady_clock::now() + budget;
    // The clock is read after a file, not during it, so the last one may overrun: with a budget of
    // 2000 microseconds, a first file that takes 5000 is the only one read.
    do {
        readNext();
    } while (!pending_.empty() && std::chrono::steady_clock::now() < until);
}

void Preload::readNext() {
    const Item item = std::move(pending_.front());
    pending_.pop_front();
    if (item.particleFile) {
        if (ParticleSystem::holdsFile(item.name)) return;
        ReadResult file = Assets::read(item.name, ParticleConfig::kMaxFileBytes);
        if (file.status != ReadStatus::Ok) return;
        std::string error;
        const auto config = ParticleConfig::parse(file.data.data(), file.data.size(), error);
        if (!config) return;
        ParticleSystem::holdFile(item.name, std::move(file.data));
        heldParticleFiles_.push_back(item.name);
        // Its picture is read next, as a system of it would load it.
        const std::string& picture = config->textureFileName;
        if (!picture.empty() && picture.find('/') == std::string::npos && picture.find('\\') == std::string::npos) {
            pending_.push_front({picture, false});
        }
        return;
    }
    // A picture named twice is held once; a second reference in held_ would make sceneSwapping
    // take it for used.
    if (std::any_of(held_.begin(), held_.end(), [&](const TexturePtr& t) { return t->name() == item.name; })) return;
    TextureCache& cache = TextureCache::shared();
    const bool cachedBefore = cache.contains(item.name);
    TexturePtr texture = cache.addImageQuietly(item.name);
    if (!texture) return;
    if (pixelsWanted_ && !texture->hasPixels()) {
        if (!texture->decodeQuietly()) {
            // Left for its use to decode and report: a texture this read put in the cache leaves it.
            texture.reset();
            // The local reference had to go first, or the texture would still count as used.
            if (!cachedBefore) cache.removeIfUnused(item.name);
            return;
        }
        toCopy_.push_back({texture, advances_});
    }
    held_.push_back(std::move(texture));
}

TexturePtr Preload::takeForCopy() {
    // Entries stand in the order they were decoded, so checking the front is enough. One decoded
    // in advance 7 is handed out once advances_ reaches 8.
    while (!toCopy_.empty() && toCopy_.front().decodedIn < advances_) {
        TexturePtr texture = toCopy_.front().texture.lock();
        toCopy_.pop_front();
        if (texture) return texture;
    }
    return nullptr;
}

void Preload::sceneSwapping() {
    ++swapsSinceStart_;
    pending_.clear();  // what is not read by now loads at use
    // The cache and held_ account for two references; a third means something else uses the
    // texture, such as the incoming scene.
    const bool taken = std::any_of(held_.begin(), held_.end(), [](const TexturePtr& t) { return t.use_count() > 2; });
    if (swapsSinceStart_ >= 2 || !taken) release();
}

void Preload::release() {
    held_.clear();
    toCopy_.clear();
    for (const std::string& file : heldParticleFiles_) ParticleSystem::dropHeldFile(file);
    heldParticleFiles_.clear();
}

void Preload::clear() {
    release();
    pending_.clear();
    swapsSinceStart_ = 0;
    pixelsWanted_ = false;
}

}  // namespace fq
