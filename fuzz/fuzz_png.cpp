// The picture loader on any bytes: the size read at load and the full decode, through a libpng
// built with the fuzzer's instrumentation (scripts/fuzz.sh), so coverage steers into the decoder.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/scene/Texture.h"

namespace {

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Rewrites the checksum of every whole chunk, so that a mutation inside a chunk reaches the code
// that reads it instead of stopping at libpng's CRC check.
void fixChunkChecksums(std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) return;
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::size_t length = readBigEndian(data + at);
        if (length > size - at - 12) return;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), data + at + 4, static_cast<uInt>(length + 4));
        std::uint8_t* out = data + at + 8 + length;
        for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += length + 12;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int /*seed*/) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    fixChunkChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    const bool sized = fq::readPngSize(data, size, width, height);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (fq::decodePng(data, size, w, h, rgba)) {
        // A decoded picture has the size its header gave and four bytes a pixel.
        if (!sized || w != width || h != height) std::abort();
        if (rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) std::abort();
    }
    return 0;
}
