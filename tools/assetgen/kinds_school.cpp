// kinds_school.cpp - packing for school: the boy's room, the school things and the bag they go
// into.
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// Picks the drawing by comparing the name in turn, and the last branch has no test of its own, so
// a name that matches nothing above comes out as scissors. Positions are mostly fractions of w and
// h, while outline widths and a few thicknesses are fixed pixels and don't grow with the picture.
void schoolThing(cairo_t* cr, const std::string& t, double w, double h) {
    if (t == "book" || t == "notebook") {
        rrect(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.76, 6);
        paint(cr, t == "book" ? kRed : kGreen, 3);
        cairo_rectangle(cr, w * 0.18, h * 0.12, w * 0.1, h * 0.76);
        paint(cr, shade(t == "book" ? kRed : kGreen, -0.3), 2);
        // Four binding holes down the middle of the spine: x 0.23 is halfway between 0.18 and
        // 0.28, and the heights are 0.25, 0.40, 0.55 and 0.70. A book adds no circles here.
        if (t == "notebook")
            for (int i = 0; i < 4; ++i) circle(cr, w * 0.23, h * (0.25 + i * 0.15), 3);
        paint(cr, kWhite, 0);
        cairo_rectangle(cr, w * 0.38, h * 0.3, w * 0.34, h * 0.12);
        paint(cr, kWhite, 2);
    } else if (t == "pencil") {
        cairo_save(cr);
        // With the origin at the picture's centre, the pencil can be built lying flat and tilted
        // as a whole; the wooden tip starts at 0.2 w, exactly where the body ends. The save and
        // restore around it keep the tilt from later drawing.
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.6);
        cairo_rectangle(cr, -w * 0.32, -7, w * 0.52, 14);
        paint(cr, kYellow, 2.5);
        cairo_move_to(cr, w * 0.2, -7);
        cairo_line_to(cr, w * 0.36, 0);
        cairo_line_to(cr, w * 0.2, 7);
        cairo_close_path(cr);
        paint(cr, kSkin, 2.5);
        cairo_restore(cr);
    } else if (t == "crayons") {  // an open box with four fat crayons standing in it, unlike the one thin pencil
        const Rgb cs[4] = {kRed, kBlue, kGreen, kOrange};
        const double bx = w * 0.12, bw = w * 0.76, by = h * 0.46, cw = bw / 4;
        for (int i = 0; i < 4; ++i) {
            // For w = 100 the box runs from 12 to 88 and cw is 19, so the crayons start at 14, 33,
            // 52 and 71, are 15 wide and leave gaps of 4. Their tops alternate between 0.08 h and
            // 0.16 h.
            const double x = bx + i * cw + 2, top = h * (0.08 + (i % 2) * 0.08);
            cairo_move_to(cr, x, by);
            cairo_line_to(cr, x, top + 10);
            cairo_line_to(cr, x + (cw - 4) / 2, top);
            cairo_line_to(cr, x + cw - 4, top + 10);
            cairo_line_to(cr, x + cw - 4, by);
            cairo_close_path(cr);
            paint(cr, cs[i], 2);
        }
        // Drawn after the crayons so that its top edge covers the line where they end.
        rrect(cr, bx, by, bw, h * 0.4, 5);
        paint(cr, kYellow, 2.5);
        text(cr, "crayons", bx + 4, by + 6, bw - 8, h * 0.26, 13, kOutline);
    } else if (t == "ruler") {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.3);
        cairo_rectangle(cr, -w * 0.42, -12, w * 0.84, 24);
        paint(cr, kYellow, 3);
        for (int i = 0; i < 9; ++i) {
            // Nine marks from -0.36 w to 0.36 w, inside the ruler's ends at 0.42 w. Even ones are
            // 12 long and odd ones 8.
            cairo_move_to(cr, -w * 0.36 + i * w * 0.09, -12);
            cairo_line_to(cr, -w * 0.36 + i * w * 0.09, i % 2 ? -4 : 0);
        }
        outlineStroke(cr, 2);
        cairo_restore(cr);
    } else if (t == "eraser") {
        rrect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.36, 8);
        paint(cr, kPink, 3);
        cairo_rectangle(cr, w * 0.5, h * 0.3, w * 0.3, h * 0.36);
        paint(cr, kBlue, 3);
    } else if (t == "lunchbox") {
        rrect(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.5, 10);
        paint(cr, kOrange, 3);
        // With y growing downwards, the angles from pi to 2 pi give the upper half circle, so the
        // handle stands on the lid with both ends on its edge.
        cairo_arc(cr, w / 2, h * 0.3, w * 0.14, M_PI, 2 * M_PI);
        outlineStroke(cr, 5);
    } else if (t == "bottle") {
        rrect(cr, w * 0.36, h * 0.22, w * 0.28, h * 0.66, 10);
        paint(cr, kBlue, 3);
        cairo_rectangle(cr, w * 0.41, h * 0.1, w * 0.18, h * 0.12);
        paint(cr, kRed, 3);
    } else {  // scissors
        circle(cr, w * 0.3, h * 0.7, h * 0.13);
        circle(cr, w * 0.5, h * 0.75, h * 0.13);
        paint(cr, kRed, 3);
        cairo_move_to(cr, w * 0.34, h * 0.6);
        cairo_line_to(cr, w * 0.78, h * 0.15);
        cairo_move_to(cr, w * 0.46, h * 0.63);
        cairo_line_to(cr, w * 0.62, h * 0.12);
        setColor(cr, kGrey);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

}  // namespace

void addSchoolKinds(KindTable& t) {
    t["bg_room"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        room(cr, p.w, p.h, hex("#CDB4DB"), hex("#BC8A5F"), 480);
        cairo_rectangle(cr, 170, 80, 180, 14);  // shelves, clear of the settings button (0..120 x 78..198)
        cairo_rectangle(cr, 170, 180, 180, 14);
        paint(cr, kWood, 3);
        ellipse(cr, 440, 620, 300, 90);
        paint(cr, hex("#FFC8DD"), 3);  // the rug under the things
        window(cr, 640, 170, 200, 180, false);
    };
    t["school_thing"] = [](const Pic& p) {
        schoolThing(p.cr, p.str("thing"), p.w, p.h);  // unnumbered: the thought bubble shows which one
    };
    t["schoolbag"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const Rgb c = p.color();
        const bool open = p.e.value("open", false);
        rrect(cr, p.w * 0.12, p.h * 0.2, p.w * 0.76, p.h * 0.74, 24);
        paint(cr, c, 4);
        rrect(cr, p.w * 0.25, p.h * 0.58, p.w * 0.5, p.h * 0.26, 10);
        paint(cr, shade(c, -0.2), 3);
        if (open) {  // the mouth of the bag at its top, where the bag zone is
            // This must follow the body, whose top edge at 0.2 h runs through the dark opening
            // (0.13 h to 0.31 h).
            ellipse(cr, p.w / 2, p.h * 0.22, p.w * 0.34, p.h * 0.09);
            paint(cr, hex("#26303A"), 3);
            cairo_move_to(cr, p.w * 0.16, p.h * 0.2);
            cairo_curve_to(cr, p.w * 0.2, 0, p.w * 0.8, 0, p.w * 0.84, p.h * 0.12);
            outlineStroke(cr, 3);
        } else {
            // The flap hides the top of the body and reaches down to 0.45 h, above the pocket at
            // 0.58 h. The buckle spans 0.4 h to 0.5 h, so it straddles the flap's lower edge and
            // has to be painted last.
            cairo_move_to(cr, p.w * 0.12, p.h * 0.32);
            cairo_curve_to(cr, p.w * 0.12, p.h * 0.05, p.w * 0.88, p.h * 0.05, p.w * 0.88, p.h * 0.32);
            cairo_line_to(cr, p.w * 0.88, p.h * 0.45);
            cairo_line_to(cr, p.w * 0.12, p.h * 0.45);
            cairo_close_path(cr);
            paint(cr, shade(c, 0.2), 4);
            rrect(cr, p.w * 0.45, p.h * 0.4, p.w * 0.1, p.h * 0.1, 3);
            paint(cr, kYellow, 2);
        }
    };
}

}  // namespace assetgen
