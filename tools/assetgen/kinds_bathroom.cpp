// kinds_bathroom.cpp - freshening up: the bathroom, toothbrush, paste, basin, water, foam, towel
// and the drinking glass.
#include <algorithm>
#include <cmath>

#include "kinds.h"

namespace assetgen {

void addBathroomKinds(KindTable& t) {
    t["bg_bathroom"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        setColor(cr, hex("#E0F7FA"));
        cairo_paint(cr);
        for (double x = 0; x < p.w; x += 64)
            for (double y = 0; y < p.h; y += 64) cairo_rectangle(cr, x + 2, y + 2, 60, 60);
        setColor(cr, hex("#B2EBF2"));
        cairo_fill(cr);
        rrect(cr, 360, 40, 300, 200, 30);
        paint(cr, hex("#CFE8FF"), 8);  // the mirror
        cairo_rectangle(cr, 180, 180, 20, 260);
        paint(cr, kGrey, 3);  // towel rail under the towel
    };
    t["splash"] = [](const Pic& p) {
        for (int i = 0; i < 7; ++i) {
            const double a = i * 0.9 + p.v();
            circle(p.cr, p.w / 2 + std::cos(a) * 22, p.h / 2 + std::sin(a) * 22, 7 + i % 3 * 2);
        }
        paint(p.cr, hex("#90E0EF"), 2, 0.9);
    };
    t["toothbrush"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const double head = p.e.value("head_at", 6);  // x where the bristles start
        rrect(cr, head + 60, p.h * 0.45, p.w - head - 66, p.h * 0.22, 10);
        paint(cr, kBlue, 3);
        rrect(cr, head, p.h * 0.55, 70, p.h * 0.16, 6);
        paint(cr, kBlue, 3);
        for (double x = head + 4; x < head + 66; x += 8) cairo_rectangle(cr, x, p.h * 0.36, 5, p.h * 0.19);
        paint(cr, kWhite, 1.5);
        if (p.e.value("paste", false)) {
            rrect(cr, head + 2, p.h * 0.2, 62, p.h * 0.18, 8);
            paint(cr, hex("#A2D2FF"), 2);
        }
    };
    t["basin"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        cairo_move_to(cr, 10, 40);
        cairo_line_to(cr, p.w - 10, 40);
        cairo_curve_to(cr, p.w - 20, p.h - 20, 20, p.h - 20, 10, 40);
        paint(cr, kWhite, 4);
        ellipse(cr, p.w / 2, 44, p.w / 2 - 30, 14);
        paint(cr, hex("#CAF0F8"), 3);
        rrect(cr, p.w / 2 - 12, 3, 24, 37, 6);  // the tap
        paint(cr, kGrey, 3);
    };
    t["paste_tube"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        cairo_save(cr);
        if (p.e.value("diag", false)) {  // nozzle at (50, 20) from the bottom left: cairo (50, h - 20)
            const double nx = 50, ny = p.h - 20, ex = 150, ey = 24;
            const double len = std::hypot(ex - nx, ey - ny), dx = (ex - nx) / len, dy = (ey - ny) / len;
            auto pt = [&](double along, double side) {
                cairo_line_to(cr, nx + dx * along - dy * side, ny + dy * along + dx * side);
            };
            cairo_new_path(cr);
            pt(0, -10);
            pt(26, -10);
            pt(26, 10);
            pt(0, 10);
            cairo_close_path(cr);
            paint(cr, kWhite, 3);
            cairo_new_path(cr);
            pt(26, -30);
            pt(len - 14, -42);
            pt(len - 14, 42);
            pt(26, 30);
            cairo_close_path(cr);
            paint(cr, kRed, 3);
            cairo_new_path(cr);
            pt(len - 16, -46);
            pt(len, -46);
            pt(len, 46);
            pt(len - 16, 46);
            cairo_close_path(cr);
            paint(cr, kWhite, 3);
        } else {
            cairo_rectangle(cr, p.w / 2 - 14, p.h - 30, 28, 24);
            paint(cr, kWhite, 3);
            cairo_move_to(cr, p.w / 2 - 34, p.h - 30);
            cairo_line_to(cr, p.w / 2 + 34, p.h - 30);
            cairo_line_to(cr, p.w / 2 + 44, 24);
            cairo_line_to(cr, p.w / 2 - 44, 24);
            cairo_close_path(cr);
            paint(cr, kRed, 3);
            cairo_rectangle(cr, p.w / 2 - 46, 8, 92, 18);
            paint(cr, kWhite, 3);
        }
        cairo_restore(cr);
    };
    t["cream"] = [](const Pic& p) {
        for (int i = 0; i < 4; ++i) circle(p.cr, 12 + i * 13, p.h / 2, 9);
        paint(p.cr, hex("#A2D2FF"), 2);
    };
    t["foam"] = [](const Pic& p) {
        const double r = p.w / 2;
        circle(p.cr, r, r, r * 0.62);
        circle(p.cr, r * 0.55, r * 1.1, r * 0.4);
        circle(p.cr, r * 1.45, r * 1.05, r * 0.42);
        circle(p.cr, r * 1.1, r * 0.5, r * 0.38);
        paint(p.cr, hex("#F1FAFF"), std::max(1.5, r / 18));
        circle(p.cr, r * 0.8, r * 0.7, r * 0.12);
        paint(p.cr, kWhite, 0);
    };
    t["glass"] = [](const Pic& p) {  // frames 1..7: the water goes down as he drinks
        cairo_t* cr = p.cr;
        const double level = (7 - p.v()) / 6.0;
        trapezoid(cr, p.w, 10, 12, p.h - 8, 22);
        paint(cr, hex("#E3F2FD"), 3, 0.9);
        const double top = 14 + (p.h - 26) * (1 - level);
        cairo_move_to(cr, 14 + (top - 10) * 10 / (p.h - 18), top);
        cairo_line_to(cr, p.w - 14 - (top - 10) * 10 / (p.h - 18), top);
        cairo_line_to(cr, p.w - 24, p.h - 10);
        cairo_line_to(cr, 24, p.h - 10);
        cairo_close_path(cr);
        paint(cr, hex("#4FC3F7"), 0, 0.8);
    };
    // Drops spread over the wet patch, not in a line, and no lower than the boy's chin 47 points
    // under the patch's centre.
    t["water_face"] = [](const Pic& p) {
        for (int i = 0; i < 14; ++i) {
            const double r = std::sqrt((i + 0.5) / 14), a = i * 2.4;
            ellipse(p.cr, p.w / 2 + std::cos(a) * r * (p.w / 2 - 14), p.h / 2 + std::sin(a) * r * 30, 8, 11);
        }
        paint(p.cr, hex("#4FC3F7"), 2, 0.8);
    };
    t["towel"] = [](const Pic& p) {
        const Rgb c = p.color();
        if (p.e.value("crumpled", false)) {
            cairo_move_to(p.cr, 10, 30);
            cairo_curve_to(p.cr, 60, 0, 110, 40, p.w - 10, 20);
            cairo_curve_to(p.cr, p.w, 80, p.w - 30, p.h - 10, p.w - 40, p.h - 20);
            cairo_curve_to(p.cr, 90, p.h, 40, p.h - 30, 14, p.h - 24);
            cairo_close_path(p.cr);
            paint(p.cr, c, 3);
        } else {
            rrect(p.cr, 10, 10, p.w - 20, p.h - 20, 10);
            paint(p.cr, c, 3);
        }
        for (int i = 0; i < 3; ++i) cairo_rectangle(p.cr, 20, 30 + i * 22, p.w - 40, 6);
        setColor(p.cr, kWhite, 0.7);
        cairo_fill(p.cr);
    };
}

}  // namespace assetgen
