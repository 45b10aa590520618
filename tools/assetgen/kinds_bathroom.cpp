// kinds_bathroom.cpp - the tissues and their box.
#include "kinds.h"

namespace assetgen {

void addBathroomKinds(KindTable& t) {
    t["tissue_box"] = [](const Pic& p) {
        rrect(p.cr, 10, 36, p.w - 20, p.h - 44, 10);
        paint(p.cr, kBlue, 3);
        // The sheet's base lies at y 40, just below the box's top edge at 36; painted after the
        // box, it covers that edge and seems to come out of it.
        cairo_move_to(p.cr, p.w / 2 - 30, 40);
        cairo_curve_to(p.cr, p.w / 2 - 20, 0, p.w / 2 + 10, 20, p.w / 2 + 30, 6);
        cairo_line_to(p.cr, p.w / 2 + 24, 40);
        cairo_close_path(p.cr);
        paint(p.cr, kWhite, 3);
        text(p.cr, "Tissues", 14, 50, p.w - 28, 30, 18, kWhite, true);
    };
    t["tissue"] = [](const Pic& p) {
        cairo_move_to(p.cr, 10, 20);
        cairo_curve_to(p.cr, 40, 4, 60, 24, p.w - 8, 10);
        cairo_line_to(p.cr, p.w - 14, p.h - 12);
        // Runs right to left; control points below and above the end points (h - 2, h - 20) make
        // the hem wavy, and closing the path adds the left edge.
        cairo_curve_to(p.cr, 50, p.h - 2, 30, p.h - 20, 8, p.h - 10);
        cairo_close_path(p.cr);
        paint(p.cr, kWhite, 3);
    };
}

}  // namespace assetgen
