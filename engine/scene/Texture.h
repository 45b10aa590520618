// A picture loaded from a PNG file, and the cache that loads each file once.
// The size comes from the file's header at load; the pixels are decoded on first
// use, since headless runs need sizes far more often than pixels. Both reads go
// through Assets, by the picture's asset name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fq {

class Texture {
public:
    /// A picture whose pixels are read from the asset `name` on first use.
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

    /// The asset name it was loaded by, and its size in pixels as read from the file's header.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, straight alpha, rows top to bottom; decoded on the first call. Empty if decoding
    /// failed (reported once) or the decoded size differs from the header's.
    const std::vector<std::uint8_t>& pixels() const;
    /// Builds a texture from pixels in memory (tests, generated textures).
    static std::shared_ptr<Texture> fromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    /// Opaque slot for a backend's own copy of the texture (e.g. a GPU texture).
    mutable std::shared_ptr<void> backendData;

private:
    std::string name_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decoded_ = false;
};
using TexturePtr = std::shared_ptr<Texture>;

/// Reads the size of PNG data; false if it is not a PNG or too large.
bool readPngSize(const unsigned char* data, std::size_t length, int& width, int& height);
/// Decodes PNG data into RGBA8; false on any error.
bool decodePng(const unsigned char* data, std::size_t length, int& width, int& height, std::vector<std::uint8_t>& rgba);

class TextureCache {
public:
    /// The one cache.
    static TextureCache& shared();
    /// The picture named `file`, loaded once and shared, or null when it cannot be loaded (logged
    /// once per name) or the name is "". The size is read from the header now, the pixels are
    /// decoded when first drawn; a file cut short fails here.
    TexturePtr addImage(const std::string& file);
    /// Drops pictures no node uses any more (the director does so at each scene swap).
    void removeUnused();
    /// Drops every picture and forgets which names failed, so they are tried and logged again.
    void clear();

private:
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_map<std::string, bool> failed_;
};

}  // namespace fq
