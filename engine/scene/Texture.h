// A picture loaded from a PNG file, and the cache that loads each file once.
// The file is read once, at load: its size comes from the header then, and the
// encoded bytes are kept until the pixels are first wanted, since headless runs
// need sizes far more often than pixels. A renderer that copies the pixels to the
// GPU hands them back (pixelsCopied), and they are read again from the asset only
// if something wants them later (a lost GL context).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fq {

/// A picture file read before its first load, its pixels decoded on another thread (a phone
/// decodes its first screen's pictures while the host makes its GL context); handed to the cache
/// with TextureCache::handIn. The file does not change once read: the decoding thread and the
/// cache's load read it at once. decode() runs once, on any thread; take() waits for it.
class DecodedAhead {
public:
    explicit DecodedAhead(std::vector<unsigned char> file) : file_(std::move(file)) {}
    DecodedAhead(const DecodedAhead&) = delete;
    DecodedAhead& operator=(const DecodedAhead&) = delete;

    /// The file as read.
    const std::vector<unsigned char>& file() const { return file_; }
    /// Decodes the file into RGBA8 and wakes take(); quiet on failure (the use reports it).
    void decode();
    /// Waits for decode(), then hands over its pixels and their size and lets go of the file;
    /// or, if it could not decode, false with the file moved into `file` for a decode of its own.
    bool take(int& width, int& height, std::vector<std::uint8_t>& rgba, std::vector<unsigned char>& file);

private:
    std::vector<unsigned char> file_;
    std::mutex mutex_;
    std::condition_variable decoded_;
    bool done_ = false;
    bool ok_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

class Texture {
public:
    /// A picture whose pixels are read from the asset `name` on first use.
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

    /// The asset name it was loaded by, and its size in pixels as read from the file's header.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, straight alpha, rows top to bottom; decoded on the first call. Empty if decoding
    /// failed (reported once) or the decoded size differs from the header's. The pixels stay
    /// for the texture's life: the caller draws from them.
    const std::vector<std::uint8_t>& pixels() const;
    /// The same pixels for a caller that copies them elsewhere and then calls pixelsCopied().
    const std::vector<std::uint8_t>& pixelsForCopy() const;
    /// Frees the decoded pixels unless a caller of pixels() draws from them or they came from
    /// memory; a later use reads the file again.
    void pixelsCopied() const;
    /// Whether the pixels are decoded and held now.
    bool hasPixels() const { return decoded_ && !pixels_.empty(); }
    /// Every pixel fully opaque, as the last decode found (false before one); kept when the
    /// pixels are freed, so a renderer may leave out what the picture covers.
    bool opaque() const { return opaque_; }
    /// Decodes now without reporting a failure; false (and nothing kept) if the pixels cannot be
    /// had, so that the first use tries and reports as ever.
    bool decodeQuietly() const;
    /// Builds a texture from pixels in memory (tests, generated textures).
    static std::shared_ptr<Texture> fromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    /// A picture whose file has been read already: `encoded` is the PNG, decoded on first use.
    static std::shared_ptr<Texture> fromEncoded(std::string name, int width, int height,
                                                std::vector<unsigned char> encoded);
    /// A picture read and being decoded ahead: its first decode takes the pixels of `ahead`.
    static std::shared_ptr<Texture> fromAhead(std::string name, int width, int height,
                                              std::shared_ptr<DecodedAhead> ahead);

    /// Opaque slot for a backend's own copy of the texture (e.g. a GPU texture).
    mutable std::shared_ptr<void> backendData;

private:
    std::string name_;
    int width_;
    int height_;
    bool decode(bool report) const;

    mutable std::vector<unsigned char> encoded_;   // the file as read at load, until decoded
    mutable std::shared_ptr<DecodedAhead> ahead_;  // or the file and pixels of a decode ahead
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool opaque_ = false;
    void noteOpacity() const;
    bool fromMemory_ = false;
    mutable bool drawnFromMemory_ = false;
};
using TexturePtr = std::shared_ptr<Texture>;

/// Reads the size of PNG data; false if it is not a PNG or too large.
bool readPngSize(const unsigned char* data, std::size_t length, int& width, int& height);
/// Decodes PNG data into RGBA8; false on any error.
bool decodePng(const unsigned char* data, std::size_t length, int& width, int& height, std::vector<std::uint8_t>& rgba);

class TextureCache {
public:
    /// The largest picture file loaded.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    /// The one cache.
    static TextureCache& shared();
    /// The picture named `file`, loaded once and shared, or null when it cannot be loaded (logged
    /// once per name) or the name is "". The size is read from the header now, the pixels are
    /// decoded when first drawn; a file cut short fails here.
    TexturePtr addImage(const std::string& file);
    /// As addImage, but a picture that cannot be loaded leaves no trace: nothing is logged or
    /// remembered, so a later addImage tries and reports it as ever.
    TexturePtr addImageQuietly(const std::string& file);
    /// Whether the picture `file` is held now.
    bool contains(const std::string& file) const { return textures_.count(file) != 0; }
    /// Forgets the picture `file` if nothing but the cache holds it.
    void removeIfUnused(const std::string& file);
    /// The names of the pictures held now, sorted.
    std::vector<std::string> names() const;
    /// Drops pictures no node uses any more (the director does so at each scene swap).
    void removeUnused();
    /// Drops every picture, and what was handed in, and forgets which names failed, so they are
    /// tried and logged again.
    void clear();

    /// Hands in the picture `file` read and being decoded ahead: its first load takes the file
    /// from `ahead` instead of reading it, and its first decode the pixels; a file that fails
    /// there fails as if it had been read then. Before that load, on the thread that loads.
    void handIn(const std::string& file, std::shared_ptr<DecodedAhead> ahead);
    /// Lets go of what was handed in and not loaded; whether anything was.
    bool dropHandedIn();

private:
    TexturePtr load(const std::string& file, bool report);

    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_map<std::string, std::shared_ptr<DecodedAhead>> handedIn_;
    std::unordered_map<std::string, bool> failed_;
};

}  // namespace fq
