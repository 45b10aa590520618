// picture.cpp - see picture.h. Pictures carry no name: the contact sheets label their tiles.
#include "picture.h"

#include <cairo.h>

#include "svg.h"

namespace assetgen {

// Draws one manifest entry onto a transparent ARGB surface through drawSvgEntry and saves it as a
// PNG. The surface is destroyed here on each failure and when the caller passed no `drawn`;
// otherwise ownership moves to the caller. On failure `drawn` is left untouched.
bool makePicture(const nlohmann::json& e, const std::string& artDir, const std::string& outDir, std::string* error,
                 cairo_surface_t** drawn) {
    const std::string name = e.at("name").get<std::string>();
    const int w = e.at("w").get<int>(), h = e.at("h").get<int>();
    if (!hasSvgSource(e)) {
        if (error) *error = name + ": no SVG source (\"svg\" or \"layers\")";
        return false;
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    const bool drawnOk = drawSvgEntry(cr, e, w, h, artDir, error);
    cairo_destroy(cr);
    if (!drawnOk) {
        cairo_surface_destroy(surf);
        return false;
    }
    const cairo_status_t st = cairo_surface_write_to_png(surf, (outDir + "/" + name).c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        if (error) *error = name + ": " + cairo_status_to_string(st);
        return false;
    }
    if (drawn) {
        // The contact sheets read these pixels directly from memory, so pending drawing has to be
        // finished first.
        cairo_surface_flush(surf);
        *drawn = surf;
    } else {
        cairo_surface_destroy(surf);
    }
    return true;
}

}  // namespace assetgen
