// kinds_buttons.cpp - the title logo.
#include "kinds.h"

namespace assetgen {

void addButtonKinds(KindTable& t) {
    t["title"] = [](const Pic& p) {
        rrect(p.cr, 6, 6, p.w - 12, p.h - 12, 40);
        paint(p.cr, hex("#FFD93D"), 5);
        text(p.cr, "Felquist", 10, 8, p.w - 20, p.h * 0.58, 80, kRed, true);
        text(p.cr, "School Morning", 10, p.h * 0.55, p.w - 20, p.h * 0.3, 36, kBlue, true);
    };
}

}  // namespace assetgen
