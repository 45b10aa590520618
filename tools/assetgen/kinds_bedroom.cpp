// kinds_bedroom.cpp - the bedroom where he wakes up: the room, the lamps, the curtain and the
// blanket to fold.
#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {

void addBedroomKinds(KindTable& t) {
    t["bg_bedroom"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        room(cr, p.w, p.h, hex("#A8DADC"), kWood, 520);
        // a morning sky: the closed curtain hides the window while it is night, and the dark overlay
        // goes when the curtain opens
        window(cr, 744, Y(p.h, 457), 230, 330, false);
        // bed under the sleeping boy and the blanket (536, 264)
        rrect(cr, 300, Y(p.h, 360), 30, 230, 8);
        rrect(cr, 720, Y(p.h, 300), 30, 170, 8);
        paint(cr, shade(kWood, -0.2), 3);
        rrect(cr, 300, Y(p.h, 270), 450, 110, 12);
        paint(cr, kWood, 3);
        rrect(cr, 320, Y(p.h, 300), 410, 40, 12);
        paint(cr, kWhite, 3);
        // bedside table under lamp A (232, 387) and a shelf under lamp B (589, 416)
        cairo_rectangle(cr, 165, Y(p.h, 292), 134, 150);
        paint(cr, shade(kWood, 0.1), 3);
        cairo_rectangle(cr, 530, Y(p.h, 321), 120, 18);
        paint(cr, shade(kWood, 0.1), 3);
        // a picture on the wall, a house under a sun, clear of the settings button (0..120 x 78..198),
        // the lamps and the dress-up panel (top at y 96 of the screen's 768)
        rrect(cr, 330, 96, 150, 112, 6);
        paint(cr, kWood, 3);
        cairo_rectangle(cr, 342, 108, 126, 88);
        paint(cr, hex("#CFEFFF"), 2);
        cairo_rectangle(cr, 343, 170, 124, 25);
        paint(cr, kGreen, 0);
        circle(cr, 445, 128, 11);
        paint(cr, kYellow, 2);
        cairo_rectangle(cr, 372, 146, 40, 30);
        paint(cr, kRed, 2);
        cairo_move_to(cr, 366, 147);
        cairo_line_to(cr, 392, 126);
        cairo_line_to(cr, 418, 147);
        cairo_close_path(cr);
        paint(cr, hex("#8D6E63"), 2);
    };
    t["lamp"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const bool on = p.e.value("on", false);
        if (on) {
            cairo_pattern_t* g =
                cairo_pattern_create_radial(p.w / 2, 60, 5, p.w / 2, 60, 56);  // a glow inside the picture
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        ellipse(cr, p.w / 2, p.h - 14, 40, 10);
        paint(cr, kWood, 3);
        cairo_rectangle(cr, p.w / 2 - 6, 86, 12, p.h - 100);
        paint(cr, kGrey, 3);
        cairo_move_to(cr, p.w / 2 - 26, 18);
        cairo_line_to(cr, p.w / 2 + 26, 18);
        cairo_line_to(cr, p.w / 2 + 50, 92);
        cairo_line_to(cr, p.w / 2 - 50, 92);
        cairo_close_path(cr);
        paint(cr, on ? hex("#FFE66D") : hex("#7B6D8D"), 3.5);
    };
    t["curtain"] = [](const Pic& p) {  // frame 1 closed, 5 open
        cairo_t* cr = p.cr;
        const double open = (p.v() - 1) / 4.0;
        const double dw = p.w / 2 * (1 - 0.75 * open);
        rrect(cr, 3, 6, p.w - 6, 12, 5);
        paint(cr, kWood, 3);
        for (int s = 0; s < 2; ++s) {
            const double x0 = s == 0 ? 4 : p.w - 4 - dw;
            rrect(cr, x0, 16, dw, p.h - 30, 8);
            paint(cr, hex("#9B5DE5"), 3);
            for (double x = x0 + dw / 5; x < x0 + dw - 4; x += dw / 5) {
                cairo_move_to(cr, x, 22);
                cairo_line_to(cr, x, p.h - 18);
            }
            setColor(cr, shade(kPurple, -0.25));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    };
    t["blanket"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const double lift = p.v() * 6;
        cairo_move_to(cr, 6, 30);
        cairo_curve_to(cr, p.w * 0.3, 10 - lift, p.w * 0.7, 26 + lift, p.w - 6, 14);
        cairo_line_to(cr, p.w - 6, p.h - 16);
        cairo_line_to(cr, 6, p.h - 16);
        cairo_close_path(cr);
        paint(cr, hex("#FF8FB1"), 3.5);
        cairo_save(cr);
        cairo_rectangle(cr, 6, 0, p.w - 12, p.h - 16);
        cairo_clip(cr);
        for (double x = 30; x < p.w; x += 60)
            for (double y = 50; y < p.h; y += 40) {
                star(cr, x + (int(y) % 80 ? 30 : 0), y, 9, 0.45, 5);
            }
        setColor(cr, kWhite, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    t["blanket_fold"] = [](const Pic& p) {
        for (int i = 0; i < 3; ++i) {
            rrect(p.cr, 10 + i * 4, 10 + i * 20, p.w - 20 - i * 8, 22, 10);
            paint(p.cr, i % 2 ? shade(kPink, 0.3) : kPink, 3);
        }
    };
}

}  // namespace assetgen
