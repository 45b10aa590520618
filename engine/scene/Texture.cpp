/*
 * Turns PNG files into RGBA pixels and shares one texture per file name. Loading checks just the
 * header size and the file's tail, then stores the encoded bytes in the texture; the pixels are
 * decoded when they are first asked for. A DecodedAhead lets another thread do that decoding: it
 * is handed in under a file name before the load of that name, and the texture waits for its
 * result on first use. Loud loads report and remember failures, quiet ones do neither.
 */
#include "engine/scene/Texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Assets.h"

namespace fq {
namespace {

constexpr std::size_t kMaxFileBytes = TextureCache::kMaxFileBytes;
constexpr int kMaxSide = 4096;  // 64 MiB of pixels at most

}  // namespace

// Reads the header without decoding pixels. Width and height are written even when a side is out
// of range, so the result decides: a 5000 x 10 picture gives false with width 5000. The free is
// needed because the read is begun here and not finished.
bool readPngSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    const bool ok = image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return ok;
}

namespace {

// A PNG ends with an empty IEND chunk; a file cut short lacks it. Checking the tail
// catches truncated pictures at load without decoding them.
bool endsWithIend(const std::vector<unsigned char>& bytes) {
    static constexpr unsigned char kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The length is tested first: with fewer than 12 bytes the tail would start before the buffer.
    return bytes.size() >= sizeof kIend &&
           std::memcmp(bytes.data() + bytes.size() - sizeof kIend, kIend, sizeof kIend) == 0;
}

}  // namespace

// Width and height change on success alone. Each failure after the read has begun frees the
// png_image itself; a successful finish does that on its own.
bool decodePng(const unsigned char* data, std::size_t length, int& width, int& height,
               std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. At 4 bytes a pixel, 100 x 50 needs 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// Decodes into locals and takes the lock just to publish them, so a waiting take() sees either
// nothing or the whole result.
void DecodedAhead::decode() {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const bool ok = decodePng(file_.data(), file_.size(), width, height, rgba);
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        ok_ = ok;
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    }
    decoded_.notify_all();
}

// Blocks until decode() has published, and hands the result over once, by moving it out. On
// failure the caller gets the encoded file back instead, so it can decode and report by itself.
bool DecodedAhead::take(int& width, int& height, std::vector<std::uint8_t>& rgba, std::vector<unsigned char>& file) {
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [this] { return done_; });
    if (!ok_) {
        file = std::move(file_);
        return false;
    }
    width = width_;
    height = height_;
    rgba = std::move(pixels_);
    file_ = {};
    return true;
}

// Tries the sources in order: the ahead result, the bytes kept from loading, then the file read
// again. Both members are moved out first, so each is used once.
bool Texture::decode(bool report) const {
    std::vector<unsigned char> bytes = std::move(encoded_);
    encoded_ = {};
    if (const std::shared_ptr<DecodedAhead> ahead = std::move(ahead_)) {
        int w = 0, h = 0;
        if (ahead->take(w, h, pixels_, bytes)) {
            // The size was fixed at load from the header; pixels of another size are dropped, and
            // the texture then counts as not opaque.
            if (w != width_ || h != height_) pixels_.clear();
            noteOpacity();
            return !pixels_.empty();
        }
        // Not decoded there: decoded here, from the same file, and reported as ever.
    }
    // Read again after the pixels were handed back; a file gone since is reported as missing by load().
    if (bytes.empty()) {
        if (report) {
            if (!Assets::load("picture", name_, kMaxFileBytes, bytes)) return false;
        } else {
            ReadResult file = Assets::read(name_, kMaxFileBytes);
            if (file.status != ReadStatus::Ok) return false;
            bytes.assign(file.data.begin(), file.data.end());
        }
    }
    int w = 0, h = 0;
    if (decodePng(bytes.data(), bytes.size(), w, h, pixels_)) {
        if (w != width_ || h != height_) pixels_.clear();
        noteOpacity();
        return !pixels_.empty();
    }
    pixels_.clear();
    if (report) {
        Assets::reportUndecodable("picture", name_);
    } else {
        encoded_ = std::move(bytes);  // the first use decodes and reports as ever
    }
    return false;
}

// Marks the pixels as in use from memory, which makes pixelsCopied() keep them from then on.
const std::vector<std::uint8_t>& Texture::pixels() const {
    drawnFromMemory_ = true;
    return pixelsForCopy();
}

const std::vector<std::uint8_t>& Texture::pixelsForCopy() const {
    if (!decoded_) {
        // Set before decoding, so a picture that fails is tried and reported once, and later calls
        // return the empty pixels.
        decoded_ = true;
        decode(true);
    }
    return pixels_;
}

// Lets go of pixels that can be decoded again from the file. Those from fromPixels() have no file
// behind them and stay.
void Texture::pixelsCopied() const {
    if (fromMemory_ || drawnFromMemory_ || !decoded_ || pixels_.empty()) return;
    pixels_ = {};
    decoded_ = false;
}

void Texture::noteOpacity() const {
    bool opaque = !pixels_.empty();
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; the scan stops at the first
    // one below 255.
    for (std::size_t i = 3; opaque && i < pixels_.size(); i += 4) opaque = pixels_[i] == 255;
    opaque_ = opaque;
}

bool Texture::decodeQuietly() const {
    if (decoded_) return !pixels_.empty();
    // A quiet failure leaves decoded_ false, so a later pixels() tries again and reports.
    if (!decode(false)) return false;
    decoded_ = true;
    return true;
}

std::shared_ptr<Texture> Texture::fromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->pixels_ = std::move(rgba);
    texture->decoded_ = true;
    texture->fromMemory_ = true;
    texture->noteOpacity();
    return texture;
}

std::shared_ptr<Texture> Texture::fromEncoded(std::string name, int width, int height,
                                              std::vector<unsigned char> encoded) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->encoded_ = std::move(encoded);
    return texture;
}

std::shared_ptr<Texture> Texture::fromAhead(std::string name, int width, int height,
                                            std::shared_ptr<DecodedAhead> ahead) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->ahead_ = std::move(ahead);
    return texture;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::addImage(const std::string& file) {
    return load(file, true);
}

TexturePtr TextureCache::addImageQuietly(const std::string& file) {
    return load(file, false);
}

TexturePtr TextureCache::load(const std::string& file, bool report) {
    if (file.empty()) return nullptr;
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    // A reported failure is not retried until clear() forgets it.
    if (failed_.count(file)) return nullptr;

    std::shared_ptr<DecodedAhead> ahead;
    if (auto it = handedIn_.find(file); it != handedIn_.end()) {
        ahead = std::move(it->second);
        // A handed-in decode serves one load, whether or not that load succeeds.
        handedIn_.erase(it);
    }
    std::vector<unsigned char> bytes;
    if (ahead) {
        // Read already; the decoding thread reads the same bytes meanwhile.
    } else if (report) {
        if (!Assets::load("picture", file, kMaxFileBytes, bytes)) {
            failed_[file] = true;
            return nullptr;
        }
    } else {
        ReadResult read = Assets::read(file, kMaxFileBytes);
        if (read.status != ReadStatus::Ok) return nullptr;
        bytes.assign(read.data.begin(), read.data.end());
    }
    // With a decode ahead, the bytes checked are its own copy of the file, which stays in place
    // until the texture takes the result.
    const std::vector<unsigned char>& encoded = ahead ? ahead->file() : bytes;
    int width = 0, height = 0;
    if (!readPngSize(encoded.data(), encoded.size(), width, height) || !endsWithIend(encoded)) {
        if (report) {
            failed_[file] = true;
            Assets::reportUndecodable("picture", file);
        }
        return nullptr;
    }
    auto texture = ahead ? Texture::fromAhead(file, width, height, std::move(ahead))
                         : Texture::fromEncoded(file, width, height, std::move(bytes));
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::removeIfUnused(const std::string& file) {
    // A use count of 1 means the cache holds the last reference.
    if (auto it = textures_.find(file); it != textures_.end() && it->second.use_count() == 1) textures_.erase(it);
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& entry : textures_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Textures still held elsewhere live on, but loading their names again makes new ones.
void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
    handedIn_.clear();
}

// A second hand-in under the same name replaces the first; null is ignored.
void TextureCache::handIn(const std::string& file, std::shared_ptr<DecodedAhead> ahead) {
    if (ahead) handedIn_[file] = std::move(ahead);
}

// Tells whether any decodes were still waiting for a load.
bool TextureCache::dropHandedIn() {
    const bool any = !handedIn_.empty();
    handedIn_.clear();
    return any;
}

}  // namespace fq
