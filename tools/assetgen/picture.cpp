// picture.cpp - see picture.h. Pictures carry no name: the contact sheets label their tiles.
#include "picture.h"

#include <cairo.h>

#include "canvas.h"
#include "kinds.h"
#include "svg.h"

namespace assetgen {

const KindTable& kinds() {
    static const KindTable table = [] {
        KindTable t;
        addOverlayKinds(t);
        addBackdropKinds(t);
        addWashKinds(t);
        return t;
    }();
    return table;
}

void drawInset(cairo_t* cr, const std::string& kind, const nlohmann::json& e, double x, double y, double w, double h,
               double natW, double natH) {
    const auto it = kinds().find(kind);
    if (it == kinds().end()) return;
    const double k = std::min(w / natW, h / natH);
    cairo_save(cr);
    cairo_translate(cr, x + (w - natW * k) / 2, y + (h - natH * k) / 2);
    cairo_scale(cr, k, k);
    it->second(Pic{cr, e, natW, natH});
    cairo_restore(cr);
}

bool makePicture(const nlohmann::json& e, const std::string& artDir, const std::string& outDir, std::string* error,
                 cairo_surface_t** drawn) {
    const std::string name = e.at("name").get<std::string>();
    const int w = e.at("w").get<int>(), h = e.at("h").get<int>();
    const bool fromSvg = hasSvgSource(e);
    const auto it = kinds().find(e.at("kind").get<std::string>());
    if (!fromSvg && it == kinds().end()) {
        if (error) *error = name + ": unknown kind " + e.at("kind").get<std::string>();
        return false;
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    bool drawnOk = true;
    if (fromSvg) {
        drawnOk = drawSvgEntry(cr, e, w, h, artDir, error);
    } else {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_save(cr);
        it->second(Pic{cr, e, double(w), double(h)});
        cairo_restore(cr);
    }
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
        cairo_surface_flush(surf);
        *drawn = surf;
    } else {
        cairo_surface_destroy(surf);
    }
    return true;
}

}  // namespace assetgen
