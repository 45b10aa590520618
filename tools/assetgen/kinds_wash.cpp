// kinds_wash.cpp - the small school bus the map's bus wash button shows as its inset. The bus wash,
// the dress-up and the closing scene draw their own pictures from SVG sources (assets/art/bus).
#include <algorithm>
#include <cmath>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// The bus filling w x h, front to the right, its wells painted dark at the entry's "wheels" (from the
// picture's bottom left), where the tyres are drawn in front of it.
void smallBus(const Pic& p) {
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, top = h * 0.06, wellRadius = h * 0.16;
    double bottom = h - 8;
    const auto wheels = p.e.value("wheels", nlohmann::json::array());
    for (const auto& a : wheels) bottom = std::min(bottom, h - a[1].get<double>() - h * 0.06);
    rrect(cr, 6, top, w - 12, bottom - top, h * 0.08);
    paint(cr, p.color(), 3.5);
    const double wy = top + h * 0.1, wh = h * 0.26, ww = (w * 0.7) / 5;
    for (int i = 0; i < 5; ++i) {
        rrect(cr, w * 0.06 + i * ww + 6, wy, ww - 12, wh, 8);
        paint(cr, hex("#CFE8FF"), 3);
    }
    rrect(cr, w * 0.8, wy, w * 0.14, wh * 1.1, 10);
    paint(cr, hex("#CFE8FF"), 3);
    cairo_rectangle(cr, 6, wy + wh + h * 0.05, w - 12, h * 0.05);
    paint(cr, kOutline, 0);
    circle(cr, w - 22, bottom - h * 0.12, h * 0.04);
    paint(cr, kYellow, 2);
    for (const auto& a : wheels) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, a[0].get<double>(), bottom, wellRadius, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        paint(cr, hex("#263238"), 3);
    }
}

}  // namespace

void addWashKinds(KindTable& t) {
    t["bus"] = smallBus;
}

}  // namespace assetgen
