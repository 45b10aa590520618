// The picture loader on any bytes: the size read at load and the full decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/scene/Texture.h"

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
