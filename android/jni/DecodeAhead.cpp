#include "android/jni/DecodeAhead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace felquist::jni {
namespace {

// A phone's other cores; the host's own start-up keeps one busy.
constexpr unsigned kMaxThreads = 4;

}  // namespace

void DecodeAhead::start(std::span<const char* const> pictures, const Reader& read) {
    if (std::exchange(started_, true)) return;
    fq::TextureCache& cache = fq::TextureCache::shared();
    for (const char* name : pictures) {
        fq::ReadResult file = read(name, fq::TextureCache::kMaxFileBytes);
        if (file.status != fq::ReadStatus::Ok) continue;
        auto picture =
            std::make_shared<fq::DecodedAhead>(std::vector<unsigned char>(file.data.begin(), file.data.end()));
        cache.handIn(name, picture);
        pictures_.push_back(std::move(picture));
    }
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency()) - 1;
    const std::size_t count = std::min<std::size_t>({pictures_.size(), cores, kMaxThreads});
    try {
        for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { decodeRest(); });
    } catch (const std::system_error&) {
        // Fewer threads, or none: every picture must still be decoded, or its use would wait.
    }
    if (threads_.empty()) decodeRest();
}

void DecodeAhead::decodeRest() {
    for (std::size_t i = next_++; i < pictures_.size(); i = next_++) pictures_[i]->decode();
}

void DecodeAhead::join() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

void DecodeAhead::finish() {
    if (!started_ || std::exchange(finished_, true)) return;
    join();
    pictures_.clear();  // the textures that took them hold them
    fq::TextureCache::shared().dropHandedIn();
}

}  // namespace felquist::jni
