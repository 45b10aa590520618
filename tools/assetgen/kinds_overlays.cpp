// kinds_overlays.cpp - what is drawn over a scene: dimming overlays, light rays, panels and the
// hand that points down.
#include <array>
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// The hint hand: a white-gloved cartoon hand whose index finger points up-left, the fingertip at
// (14, 12) in cairo space, i.e. (14, 128) from the bottom left of the 120 x 140 picture.
void hand(cairo_t* cr, double w, double h, bool down) {
    cairo_save(cr);
    if (down) {  // hand.png: the same hand turned to point straight down
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, M_PI * 1.25);
        cairo_scale(cr, 0.62, 0.62);
        cairo_translate(cr, -60, -70);
    }
    cairo_move_to(cr, 8, 20);
    cairo_line_to(cr, 22, 6);
    cairo_line_to(cr, 72, 56);
    cairo_curve_to(cr, 100, 50, 118, 70, 112, 100);
    cairo_curve_to(cr, 106, 128, 80, 136, 60, 126);
    cairo_curve_to(cr, 40, 118, 36, 100, 40, 84);
    cairo_line_to(cr, 8, 20);
    cairo_close_path(cr);
    paint(cr, kWhite, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 66 + i * 12, 70 + i * 6);
        cairo_line_to(cr, 80 + i * 12, 84 + i * 6);
    }
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rrect(cr, 70, 112, 44, 22, 8);
    paint(cr, kRed, 3);
    cairo_restore(cr);
}

}  // namespace

void addOverlayKinds(KindTable& t) {
    t["panel"] = [](const Pic& p) {
        rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 28);
        paint(p.cr, p.color(), 5);  // opaque: nothing behind the panel shows through it
        rrect(p.cr, 14, 14, p.w - 28, p.h - 28, 20);
        setColor(p.cr, kWhite, 0.5);
        cairo_set_line_width(p.cr, 4);
        cairo_set_dash(p.cr, std::array<double, 2>{14, 10}.data(), 2, 0);
        cairo_stroke(p.cr);
        cairo_set_dash(p.cr, nullptr, 0, 0);
    };
    t["bg_panel"] = [](const Pic& p) {
        cairo_set_source_rgba(p.cr, 0.05, 0.05, 0.15, 0.55);
        cairo_paint(p.cr);
        rrect(p.cr, 280, 60, 720, 690, 40);  // behind the 10 slots (380..740, 90..555) and the close button
        paint(p.cr, hex("#FFF3C4"), 6);
        text(p.cr, "Decorate the bus!", 300, 66, 560, 44, 34, kPurple, true);
    };
    t["hand_down"] = [](const Pic& p) { hand(p.cr, p.w, p.h, true); };
}

}  // namespace assetgen
