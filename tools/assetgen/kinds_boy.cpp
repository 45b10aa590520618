// kinds_boy.cpp - the sleeping boy and his small eye frames (the standing boy, his face frames and
// his clothes are drawn from assets/art/boy).
#include <cmath>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {

void addBoyKinds(KindTable& t) {
    t["eyes_small"] = [](const Pic& p) {  // eye_1 open, eye_2 half, eye_3 closed
        for (int s = 0; s < 2; ++s) {
            const double cx = 16 + s * 32, cy = p.h / 2;
            circle(p.cr, cx, cy, 10);
            paint(p.cr, kSkin, 0);
            if (p.v() == 2) {
                cairo_arc(p.cr, cx, cy - 2, 8, 0.3, M_PI - 0.3);
                outlineStroke(p.cr, 2.5);
            } else {
                ellipse(p.cr, cx, cy, 7, p.v() == 0 ? 8 : 4);
                paint(p.cr, kWhite, 2);
                circle(p.cr, cx, cy, 3);
                paint(p.cr, kOutline, 0);
            }
        }
    };
    // boy-sleeping.png: his eye child at (117, 104) from the bottom left.
    t["boy_sleeping"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        rrect(cr, 150, Y(p.h, 150), 330, 110, 40);
        paint(cr, hex("#A0C4FF"), 3);  // pyjama body, under the blanket
        ellipse(cr, 110, Y(p.h, 80), 100, 48);
        paint(cr, kWhite, 3);  // pillow
        circle(cr, 117, Y(p.h, 110), 62);
        paint(cr, kSkin, 3);
        cairo_arc(cr, 117, Y(p.h, 110), 64, M_PI * 1.05, M_PI * 1.95);
        cairo_close_path(cr);
        paint(cr, kHair, 3);
        text(cr, "z z Z", 190, 10, 110, 50, 30, kBlue, true);
    };
}

}  // namespace assetgen
