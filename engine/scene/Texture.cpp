/*
 * Loads PNG pictures in two stages that share one cache entry per name. TextureCache::addImage
 * reads the file, checks its header and tail and stores only the size; Texture::pixels loads the
 * file again on its first call and decodes it. Failed names are remembered until clear().
 */
#include "engine/scene/Texture.h"

#include <png.h>

#include <cstring>

#include "engine/base/Assets.h"

namespace fq {
namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr int kMaxSide = 4096;  // 64 MiB of pixels at most

}  // namespace

// On an oversized picture the sizes are still written although the result is false; an unreadable
// header leaves them untouched.
bool readPngSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    const bool ok = image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // No finish_read follows here to release what begin_read allocated.
    png_image_free(&image);
    return ok;
}

namespace {

// A PNG ends with an empty IEND chunk; a file cut short lacks it. Checking the tail
// catches truncated pictures at load without decoding them.
bool endsWithIend(const std::vector<unsigned char>& bytes) {
    static constexpr unsigned char kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The length test comes first, or a 5-byte file would put the compared range before the
    // buffer.
    return bytes.size() >= sizeof kIend &&
           std::memcmp(bytes.data() + bytes.size() - sizeof kIend, kIend, sizeof kIend) == 0;
}

}  // namespace

bool decodePng(const unsigned char* data, std::size_t length, int& width, int& height,
               std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    // Checked before the buffer is sized from the header's numbers.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format set above: 100x50 in RGBA takes 20,000 bytes.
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

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!decoded_) {
        // Set before loading, so a failure is not retried and later calls return the same empty
        // buffer.
        decoded_ = true;
        std::vector<unsigned char> bytes;
        int w = 0, h = 0;
        // A file gone since its load is reported as missing by load().
        if (!Assets::load("picture", name_, kMaxFileBytes, bytes)) return pixels_;
        if (decodePng(bytes.data(), bytes.size(), w, h, pixels_)) {
            // The file may have changed since its header was read; pixels must match width_ and
            // height_.
            if (w != width_ || h != height_) pixels_.clear();
        } else {
            Assets::reportUndecodable("picture", name_);
        }
    }
    return pixels_;
}

std::shared_ptr<Texture> Texture::fromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->pixels_ = std::move(rgba);
    // Keeps pixels() from looking for an asset of this name.
    texture->decoded_ = true;
    return texture;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    // A known failure returns before the load, which keeps it to one log line.
    if (failed_.count(file)) return nullptr;

    std::vector<unsigned char> bytes;
    int width = 0, height = 0;
    if (!Assets::load("picture", file, kMaxFileBytes, bytes)) {
        failed_[file] = true;
        return nullptr;
    }
    if (!readPngSize(bytes.data(), bytes.size(), width, height) || !endsWithIend(bytes)) {
        failed_[file] = true;
        Assets::reportUndecodable("picture", file);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(file, width, height);
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::removeUnused() {
    // A count of 1 means that only the cache still holds the picture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::clear() {
    // Textures still held elsewhere live on, but the next addImage of that name builds a separate
    // one.
    textures_.clear();
    failed_.clear();
}

}  // namespace fq
