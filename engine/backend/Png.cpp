#include <png.h>

#include <cstring>

#include "engine/backend/Backend.h"
#include "engine/base/Log.h"

namespace fq {

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::error("cannot write \"%s\": empty image", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Log::error("cannot write \"%s\": %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace fq
