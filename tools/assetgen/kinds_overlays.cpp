// kinds_overlays.cpp - the overlay still drawn here: the bus dress-up's sticker panel.
#include <array>
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
void addOverlayKinds(KindTable& t) {
    t["bg_panel"] = [](const Pic& p) {
        cairo_set_source_rgba(p.cr, 0.05, 0.05, 0.15, 0.55);
        cairo_paint(p.cr);
        rrect(p.cr, 280, 60, 720, 690, 40);  // behind the 10 slots (380..740, 90..555) and the close button
        paint(p.cr, hex("#FFF3C4"), 6);
        text(p.cr, "Decorate the bus!", 300, 66, 560, 44, 34, kPurple, true);
    };
}

}  // namespace assetgen
