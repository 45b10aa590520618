// An RGBA8 picture in memory (a screenshot, a frame read back) and writing it as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

/// An RGBA8 picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at column x, row y from the top-left; unchecked, both must be inside.
    Color4B at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

/// Writes `image` as a PNG file, replacing `path` whole (see writeFileAtomic): a failure
/// leaves what was there untouched. False (one log line, and the reason in `why` if given)
/// on failure, as when something other than a regular file is at `path`.
bool writePng(const std::string& path, const Image& image, std::string* why = nullptr);

}  // namespace fq
