// kinds_backdrops.cpp - the background still drawn here: the map's second half.
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// Paints whole background pictures from back to front: a sky gradient or a flat colour first, then
// the ground where there is any, then buildings and other details, because later fills cover
// earlier ones. addBackdropKinds stores one function per picture in the table, and each draws into
// the Pic it is given and keeps nothing between calls. The small helpers take a position and a
// size or scale, so pictures can reuse them in different places.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The four shapes are filled as one path, so the 0.95 alpha stays even where they overlap. A cloud
// reaches from x - 32 * s to x + 108 * s.
void cloud(cairo_t* cr, double x, double y, double s) {
    circle(cr, x, y, 30 * s);
    circle(cr, x + 35 * s, y - 15 * s, 38 * s);
    circle(cr, x + 75 * s, y, 30 * s);
    ellipse(cr, x + 38 * s, y + 12 * s, 70 * s, 20 * s);
    setColor(cr, kWhite, 0.95);
    cairo_fill(cr);
}

// (x, y) is the foot of the trunk. The crown is painted second to cover the trunk's top, and ends
// 94 * s above the foot.
void tree(cairo_t* cr, double x, double y, double s) {
    cairo_rectangle(cr, x - 8 * s, y - 40 * s, 16 * s, 40 * s);
    paint(cr, kWood, 2);
    circle(cr, x, y - 60 * s, 34 * s);
    paint(cr, shade(kGreen, -0.15), 2);
}

// (x, y) is the bottom left corner of the wall. The roof adds 0.45 * w to the height, so a 200 x
// 150 house stands 240 high, and hangs over by 10 on either side.
void house(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_rectangle(cr, x, y - h, w, h);
    paint(cr, c, 2.5);
    cairo_move_to(cr, x - 10, y - h);
    cairo_line_to(cr, x + w / 2, y - h - w * 0.45);
    cairo_line_to(cr, x + w + 10, y - h);
    cairo_close_path(cr);
    paint(cr, kRed, 2.5);
    cairo_rectangle(cr, x + w * 0.4, y - h * 0.5, w * 0.2, h * 0.5);
    paint(cr, kWood, 2);
    cairo_rectangle(cr, x + w * 0.1, y - h * 0.8, w * 0.2, h * 0.22);
    paint(cr, shade(kBlue, 0.5), 2);
    cairo_rectangle(cr, x + w * 0.7, y - h * 0.8, w * 0.2, h * 0.22);
    paint(cr, shade(kBlue, 0.5), 2);
}

void mapBg(const Pic& p) {
    cairo_t* cr = p.cr;
    sky(cr, p.w, p.h, hex("#9BE15D"), hex("#6BCB77"));
    // a winding road along the bottom, on which the bus of the closing scene drives
    cairo_rectangle(cr, 0, p.h - 210, p.w, 90);
    paint(cr, hex("#7D8597"), 0);
    // Dashes of 40 with gaps of 40, centred on the road's middle at p.h - 165.
    for (double x = 20; x < p.w; x += 80) {
        cairo_rectangle(cr, x, p.h - 168, 40, 6);
        paint(cr, kWhite, 0);
    }
    // paths between the seven level buttons, on the first half only: the second half shows the
    // school the closing scene scrolls to, where no button stands
    if (p.v() != 2) {
        setColor(cr, hex("#F6D7A7"));
        cairo_set_line_width(cr, 26);
        cairo_move_to(cr, 100, 280);
        cairo_curve_to(cr, 400, 200, 600, 360, 950, 280);
        cairo_move_to(cr, 100, 480);
        cairo_curve_to(cr, 400, 420, 600, 560, 800, 480);
        cairo_stroke(cr);
    }
    // The second half stands over the first from x 976 on, so the first keeps its trees and house
    // left of that seam.
    const double seam = p.v() == 2 ? p.w : 976;
    // At scale 0.8 a crown reaches 27.2 to either side, so x + 30 keeps it left of the seam: with
    // 976 the last tree stands at 800, as 990 would cross. The fmod term varies the foot between y
    // 130, 138 and 146 to break up the row.
    for (double x = 40; x + 30 < seam; x += 190) tree(cr, x, 130 + std::fmod(x, 3) * 8, 0.8);
    if (p.v() == 2) {
        // the school at the far end of the second half
        const double sx = 300;
        // The walls, the door and the two houses beside the school all end at p.h - 220, 10 above
        // the road, so they have to move together.
        cairo_rectangle(cr, sx, p.h - 560, 480, 340);
        paint(cr, hex("#FFB4A2"), 3);
        cairo_move_to(cr, sx - 20, p.h - 560);
        cairo_line_to(cr, sx + 240, p.h - 680);
        cairo_line_to(cr, sx + 500, p.h - 560);
        cairo_close_path(cr);
        paint(cr, kRed, 3);
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, sx + 30 + i * 115, p.h - 520, 70, 60);
            paint(cr, shade(kBlue, 0.5), 2);
        }
        cairo_rectangle(cr, sx + 200, p.h - 360, 80, 140);
        paint(cr, kWood, 3);
        // The name sits between the windows, which end at p.h - 460, and the door, which starts at
        // p.h - 360.
        text(cr, "SCHOOL", sx + 100, p.h - 450, 280, 60, 44, kYellow, true);
        house(cr, 950, p.h - 220, 160, 140, hex("#A0C4FF"));
        house(cr, 1180, p.h - 220, 160, 140, hex("#FDFFB6"));
    } else {
        // The right eave is at 790 + 150 + 10 = 950, still left of the seam.
        house(cr, 790, p.h - 600, 150, 120, hex("#FDFFB6"));
        cloud(cr, 360, 70, 0.8);
    }
}

}  // namespace

void addBackdropKinds(KindTable& t) {
    t["bg_map"] = mapBg;
}

}  // namespace assetgen
