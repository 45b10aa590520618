#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "engine/backend/Image.h"
#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"

namespace fq {
namespace {

// Shots are written often (every scripted `shot`) and read rarely, so speed
// wins over size: the fastest zlib level, and no row filter instead of trying
// all five on every row. Drawn pictures with flat colours still come out about
// the size the defaults give, in a fraction of the time.
constexpr int kZlibLevel = 1;
constexpr int kZlibStrategy = Z_DEFAULT_STRATEGY;

struct ErrorText {
    char text[200] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The encoded bytes go into memory; the file is written whole once they are complete.
void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    bool full = false;
    try {
        out->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) png_error(png, "out of memory");  // after the try block: nothing left to unwind
}

void onFlush(png_structp) {}

/// Encodes with libpng; false with `error` filled in. Nothing here has a destructor
/// that a longjmp could skip.
bool encode(std::string* out, const Image& image, png_bytep* rows, ErrorText& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) {
        std::snprintf(error.text, sizeof error.text, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (!error.text[0]) std::snprintf(error.text, sizeof error.text, "out of memory");
        return false;
    }
    png_set_write_fn(png, out, onWrite, onFlush);
    png_set_compression_level(png, kZlibLevel);
    png_set_compression_strategy(png, kZlibStrategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string* why) {
    std::string error;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "empty image";
    } else {
        std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
        for (std::size_t y = 0; y < rows.size(); ++y) {
            rows[y] = const_cast<png_bytep>(image.rgba.data() + y * static_cast<std::size_t>(image.width) * 4);
        }
        std::string bytes;
        ErrorText encodeError;
        if (!encode(&bytes, image, rows.data(), encodeError)) {
            error = encodeError.text;
        } else {
            writeFileAtomic(path, bytes, error);  // never leaves a truncated picture behind
        }
    }
    if (error.empty()) return true;
    Log::error("cannot write \"%s\": %s", path.c_str(), error.c_str());
    if (why) *why = std::move(error);
    return false;
}

}  // namespace fq
