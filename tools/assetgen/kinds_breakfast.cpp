// kinds_breakfast.cpp - breakfast in the kitchen: the room, chair, table, the food he eats and the
// crumbs it leaves.
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {

void addBreakfastKinds(KindTable& t) {
    t["bg_kitchen"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        room(cr, p.w, p.h, hex("#FFE8B5"), hex("#C9A66B"), 560);
        // the window and the cupboards keep clear of the settings button (0..120 x 78..198) and the
        // reload button (900..1000 x 83..183)
        window(cr, 275, 190, 230, 190, false);
        for (int i = 0; i < 3; ++i) {
            rrect(cr, 630 + i * 88, 60, 84, 140, 6);
            paint(cr, hex("#90BE6D"), 3);
            circle(cr, 630 + i * 88 + (i == 1 ? 14 : 70), 130, 5);
            paint(cr, kWood, 2);
        }
        // a wall clock: hour marks and hands at ten past eight
        const double cx = 510, cy = 110, r = 50;
        circle(cr, cx, cy, r);
        paint(cr, kWhite, 5);
        clockMarks(cr, cx, cy, r, 0.78, 0.66, 0.86);
        clockHands(cr, cx, cy, r, {(8 + 10 / 60.0) * M_PI / 6, 0.45}, {10 * M_PI / 30, 0.7}, 5, 4);
    };
    t["chair"] = [](const Pic& p) {
        cairo_rectangle(p.cr, 60, 20, 24, p.h - 40);
        cairo_rectangle(p.cr, p.w - 84, 20, 24, p.h - 40);
        paint(p.cr, kWood, 3);
        rrect(p.cr, 50, 20, p.w - 100, 160, 20);
        paint(p.cr, shade(kWood, 0.15), 3);
    };
    t["crumbs"] = [](const Pic& p) {  // round the mouth in the middle, all inside the picture
        const double rx = p.w / 2 - 10, ry = p.h / 2 - 9;
        for (int i = 0; i < 26; ++i) {
            const double a = i * 2.4, k = 0.45 + std::fmod(i * 0.37, 0.55);
            circle(p.cr, p.w / 2 + std::cos(a) * rx * k, p.h / 2 + std::sin(a) * ry * k, 3 + i % 3);
        }
        paint(p.cr, hex("#B5835A"), 1.2);
    };
    // The breakfast table seen from the front, under a cloth that reaches the bottom of the picture.
    // Its top is deep: at (502, 128) it spans 238 down to 88 of the screen, where the foods hung by
    // their top centre at (608, 220), (540, 266), (444, 214) and the drink at (352, 347) stand on it;
    // the hanging cloth hides the boy below the table, so he sits at it.
    t["table"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const double back = 8, front = 160, hem = p.h - 3;
        trapezoid(cr, p.w, back, 34, front, 6);  // the top, wider at the front
        paint(cr, hex("#FFF8E7"), 3.5);
        cairo_move_to(cr, 6, front);  // the cloth hanging down the front, with a scalloped hem
        cairo_line_to(cr, p.w - 6, front);
        cairo_line_to(cr, p.w - 6, hem - 8);
        for (double x = p.w - 6; x > 7; x -= 43.0)
            cairo_curve_to(cr, x - 10, hem + 2, x - 33, hem + 2, x - 43, hem - 8);
        cairo_close_path(cr);
        paint(cr, hex("#F1E4C8"), 3.5);
        for (int i = 0; i < 2; ++i) {  // a red band along the hem and one along the front edge
            cairo_rectangle(cr, 8, i ? hem - 36 : front + 8, p.w - 16, 10);
            setColor(cr, kRed, 0.85);
            cairo_fill(cr);
        }
        for (double x = 60; x < p.w - 40; x += 90) {  // a few folds
            cairo_move_to(cr, x, front + 24);
            cairo_line_to(cr, x - 6, hem - 44);
        }
        setColor(cr, shade(hex("#F1E4C8"), -0.15));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    t["food_item"] = [](const Pic& p) {  // hung by its top centre: the food fills the picture from the top
        cairo_t* cr = p.cr;
        const std::string f = p.str("food");
        if (f == "toast") {  // a slice of toast with its rounded top
            auto slice = [&](double m) {
                cairo_move_to(cr, 12 + m, 44);
                cairo_curve_to(cr, 2 + m, 14 + m, 40, 6 + m, p.w / 2, 16 + m);
                cairo_curve_to(cr, p.w - 40, 6 + m, p.w - 2 - m, 14 + m, p.w - 12 - m, 44);
                cairo_line_to(cr, p.w - 14 - m, p.h - 12 - m);
                cairo_line_to(cr, 14 + m, p.h - 12 - m);
                cairo_close_path(cr);
            };
            slice(0);
            paint(cr, hex("#C98A3B"), 3.5);
            slice(9);
            paint(cr, hex("#FFE3A3"), 0);
        } else if (f == "egg") {
            cairo_rectangle(cr, 28, p.h * 0.55, p.w - 56, p.h * 0.36);
            paint(cr, kRed, 3);
            ellipse(cr, p.w / 2, p.h * 0.38, p.w * 0.32, p.h * 0.32);
            paint(cr, kWhite, 3);
        } else if (f == "apple") {
            circle(cr, p.w / 2, p.h * 0.55, p.w * 0.4);
            paint(cr, kRed, 3.5);
            cairo_move_to(cr, p.w / 2, p.h * 0.25);
            cairo_line_to(cr, p.w / 2 + 4, p.h * 0.08);
            outlineStroke(cr, 5);
            ellipse(cr, p.w / 2 + 16, p.h * 0.14, 14, 7);
            paint(cr, kGreen, 2);
        } else {  // a glass of milk
            trapezoid(cr, p.w, 8, 14, p.h - 16, 22);
            paint(cr, kWhite, 3.5);
            text(cr, "MILK", 20, p.h * 0.35, p.w - 40, 30, 18, kBlue);
        }
    };
}

}  // namespace assetgen
