// The title's pictures decoded before the first frame: the library reads them as it is loaded
// (from the host's source in its load hook, or from the folder the host names) and decodes them
// on threads of its own while the host makes its GL context, so that the launch's first frame
// has only to upload them. What is read goes to the texture cache (TextureCache::handIn), where
// the title's loads find it; a picture not read here loads at use, as ever, and nothing is
// logged here, so what the game logs does not change.
//
// The decoding threads only decode memory held here (no JNI, no engine state): they end by
// themselves, and are joined after the first frame, or at the latest when the library goes.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SafeFile.h"
#include "engine/scene/Texture.h"

namespace felquist::jni {

class DecodeAhead {
public:
    /// Reads a picture file quietly (at most `cap` bytes).
    using Reader = std::function<fq::ReadResult(const std::string& name, std::size_t cap)>;

    DecodeAhead() = default;
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;
    /// Joins the decoding threads.
    ~DecodeAhead() { join(); }

    /// Reads `pictures` through `read` on this thread, hands each one read into the texture cache
    /// and starts decoding them; once (a later call does nothing). Where no thread can be
    /// started, decodes them here.
    void start(std::span<const char* const> pictures, const Reader& read);
    /// Whether start() ran.
    bool started() const { return started_; }
    /// After the first frame: waits for the decoding threads and lets the cache drop what the
    /// launch did not load. Once; on the thread that uses the cache.
    void finish();

private:
    void decodeRest();
    void join();

    bool started_ = false;
    bool finished_ = false;
    std::vector<std::shared_ptr<fq::DecodedAhead>> pictures_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;
};

}  // namespace felquist::jni
