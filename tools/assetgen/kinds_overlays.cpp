// kinds_overlays.cpp - what is drawn over a scene: dimming overlays, light rays, panels, the hint
// hands and arrow, loading bits (dots, bars, the clock spinner), stars, the thought bubble and the
// particle textures.
#include <array>
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// Draws the pictures laid over a scene and files each drawing function under its kind name in the
// table that addOverlayKinds fills. A function gets a Pic with the cairo context, the size and the
// manifest entry, builds a path on the context, then fills or strokes it. Later shapes cover
// earlier ones, so the drawing order matters. Many shapes scale with the picture, while the
// particles, the hand and the clock's radius use fixed coordinates. Line width, dash and clip live
// on the shared context and stay set until changed or restored.
void particle(const Pic& p) {
    cairo_t* cr = p.cr;
    const std::string s = p.str("shape");
    const Rgb c = shade(p.color(), 0.5);
    if (s == "star") {
        star(p.cr, 16, 16, 15, 0.45, 5);
        paint(cr, c, 0);
    } else if (s == "confetti") {
        cairo_rectangle(cr, 6, 11, 20, 10);
        paint(cr, kWhite, 0);
    } else if (s == "drop") {
        // From the tip at (16, 3) down the right side to (26, 20); with y growing downwards the
        // arc from 0 to pi runs through the bottom to (6, 20), and the last curve climbs back to
        // the tip.
        cairo_move_to(cr, 16, 3);
        cairo_curve_to(cr, 23, 13, 26, 18, 26, 20);
        cairo_arc(cr, 16, 20, 10, 0, M_PI);
        cairo_curve_to(cr, 6, 18, 9, 13, 16, 3);
        paint(cr, c, 0, 0.9);
    } else {
        // Any other shape name lands here and gives a soft round spot. The alpha reaches 0 at
        // radius 15, one pixel inside a 32 x 32 picture, and a gradient keeps its last stop beyond
        // that, so painting the whole surface leaves the corners clear.
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
        // A puff is already down to half alpha at 0.6 of the radius; the others stay at 0.8 up to
        // 0.35 and so have a brighter core.
        cairo_pattern_add_color_stop_rgba(g, s == "puff" ? 0.6 : 0.35, c.r, c.g, c.b, s == "puff" ? 0.5 : 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
}

// The hint hand: a white-gloved cartoon hand whose index finger points up-left, the fingertip at
// (14, 12) in cairo space, i.e. (14, 128) from the bottom left of the 120 x 140 picture.
void hand(cairo_t* cr, double w, double h, bool down) {
    cairo_save(cr);
    if (down) {  // hand.png: the same hand turned to point straight down
        // Transforms act on a point in reverse order: centre the 120 x 140 drawing on the origin,
        // shrink it, turn it 225 degrees, move it to the picture's middle. The fingertip (14, 12)
        // becomes (-46, -58), then about (-28.5, -36), and ends some 5 left of and 46 below the
        // middle.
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
    // The three finger creases are gathered as separate segments of one path and stroked together
    // after the loop.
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

// The lambdas capture nothing and take all they need from the Pic. Keep them free of shared state,
// because main.cpp makes pictures on several threads at once.
void addOverlayKinds(KindTable& t) {
    t["overlay"] = [](const Pic& p) {
        cairo_set_source_rgba(p.cr, 0.02, 0.03, 0.12, p.e.value("alpha", 0.6));
        cairo_paint(p.cr);
    };
    t["rays"] = [](const Pic& p) {
        // The leftmost ray edge has angle -0.55 - 0.05 = -0.6, so it ends at x = w/2 - (w/2 - 4) =
        // 4. The rightmost, at 0.53 + 0.05 = 0.58, stops slightly further from its side.
        const double spread = (p.w / 2 - 4) / std::sin(0.6);  // the outer rays end inside the picture
        for (int i = 0; i < 7; ++i) {
            const double a = -0.55 + i * 0.18;
            cairo_move_to(p.cr, p.w / 2 + (i - 3) * 14, 2);
            cairo_line_to(p.cr, p.w / 2 + std::sin(a - 0.05) * spread, p.h - 2);
            cairo_line_to(p.cr, p.w / 2 + std::sin(a + 0.05) * spread, p.h - 2);
            cairo_close_path(p.cr);
        }
        // The light fades from alpha 0.55 at the top to nothing at the bottom, so the rays have no
        // visible lower edge.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0.0);
        cairo_set_source(p.cr, g);
        cairo_fill(p.cr);
        cairo_pattern_destroy(g);
    };
    t["panel"] = [](const Pic& p) {
        rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 28);
        paint(p.cr, p.color(), 5);  // opaque: nothing behind the panel shows through it
        rrect(p.cr, 14, 14, p.w - 28, p.h - 28, 20);
        setColor(p.cr, kWhite, 0.5);
        cairo_set_line_width(p.cr, 4);
        // Cairo copies the dash lengths, so the temporary array need only live through this call.
        cairo_set_dash(p.cr, std::array<double, 2>{14, 10}.data(), 2, 0);
        cairo_stroke(p.cr);
        // The dash stays set on the context; without this reset any later stroke there would be
        // dashed too.
        cairo_set_dash(p.cr, nullptr, 0, 0);
    };
    t["hand"] = [](const Pic& p) { hand(p.cr, p.w, p.h, false); };
    t["hand_down"] = [](const Pic& p) { hand(p.cr, p.w, p.h, true); };
    t["hint_arrow"] = [](const Pic& p) {
        cairo_move_to(p.cr, 4, p.h * 0.35);
        cairo_line_to(p.cr, p.w * 0.6, p.h * 0.35);
        cairo_line_to(p.cr, p.w * 0.6, 4);
        cairo_line_to(p.cr, p.w - 4, p.h / 2);
        cairo_line_to(p.cr, p.w * 0.6, p.h - 4);
        cairo_line_to(p.cr, p.w * 0.6, p.h * 0.65);
        cairo_line_to(p.cr, 4, p.h * 0.65);
        cairo_close_path(p.cr);
        paint(p.cr, kRed, 3);
    };
    t["dot"] = [](const Pic& p) {
        circle(p.cr, p.w / 2, p.h / 2, p.w / 2 - 2);
        paint(p.cr, p.color(), 1.5);
    };
    t["bar_back"] = [](const Pic& p) {
        rrect(p.cr, 2.5, 2.5, p.w - 5, p.h - 5, p.h / 2);
        paint(p.cr, hex("#37474F"), 2);
    };
    t["bar_front"] = [](const Pic& p) {
        rrect(p.cr, 1, 1, p.w - 2, p.h - 2, p.h / 2);
        paint(p.cr, kGreen, 0);
        // A clip can only be narrowed, so the save and restore around the stripes are what lift it
        // again.
        cairo_save(p.cr);
        rrect(p.cr, 1, 1, p.w - 2, p.h - 2, p.h / 2);
        cairo_clip(p.cr);
        // Each stripe leans right by p.h on its way up, so starting at -p.h puts the first one's
        // top at x = 0 and covers the left end. Stripes are 14 wide with gaps of 16.
        for (double x = -p.h; x < p.w; x += 30) {
            cairo_move_to(p.cr, x, p.h);
            cairo_line_to(p.cr, x + 14, p.h);
            cairo_line_to(p.cr, x + 14 + p.h, 0);
            cairo_line_to(p.cr, x + p.h, 0);
            cairo_close_path(p.cr);
        }
        setColor(p.cr, kWhite, 0.3);
        cairo_fill(p.cr);
        cairo_restore(p.cr);
    };
    // An alarm clock whose hands move from frame to frame. The loading screen shows it at 0.7 with
    // its centre 45 points above the caption's top, so everything, feet included, stays above
    // canvas y 160 and the caption never hides part of it.
    t["spinner"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const double cx = p.w / 2, cy = p.h / 2, r = 54;
        // Feet, hammer and bells come before the case, which then hides their inner ends.
        for (int s = -1; s <= 1; s += 2) {  // feet
            cairo_move_to(cr, cx + s * r * 0.55, cy + r * 0.7);
            cairo_line_to(cr, cx + s * r * 0.85, cy + r + 2);
            setColor(cr, kOutline);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, cx - r * 0.5, cy - r * 1.28);  // the hammer between the bells
        cairo_line_to(cr, cx + r * 0.5, cy - r * 1.28);
        cairo_move_to(cr, cx, cy - r * 1.28);
        cairo_line_to(cr, cx, cy - r * 0.9);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (int s = -1; s <= 1; s += 2) {  // the bells, half behind the case
            circle(cr, cx + s * r * 0.72, cy - r * 0.8, r * 0.4);
            paint(cr, kYellow, 3);
        }
        circle(cr, cx, cy, r);
        paint(cr, kRed, 4);
        circle(cr, cx, cy, r * 0.8);
        paint(cr, kWhite, 3);
        clockMarks(cr, cx, cy, r, 0.68, 0.58, 0.74);  // the quarters longer
        // Each frame turns the hand by a third of a circle: p.n() of 1, 2 and 3 gives 0, 120 and
        // 240 degrees, and 4 would match 1 again.
        const double a = (p.n() - 1) * 2.0 * M_PI / 3;
        clockHands(cr, cx, cy, r, {a, 0.55}, {a * 4, 0.35}, 6, 5);
    };
    t["plane"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        cairo_move_to(cr, 4, p.h * 0.45);
        cairo_line_to(cr, p.w - 4, 6);
        cairo_line_to(cr, p.w * 0.55, p.h - 6);
        cairo_line_to(cr, p.w * 0.42, p.h * 0.6);
        cairo_close_path(cr);
        paint(cr, kWhite, 3);
        // The fold, from the notch in the lower edge to the nose. No width is set here, so the
        // stroke takes the context's current one.
        cairo_move_to(cr, p.w * 0.42, p.h * 0.6);
        cairo_line_to(cr, p.w - 4, 6);
        setColor(cr, kOutline);
        cairo_stroke(cr);
    };
    t["star"] = [](const Pic& p) {
        star(p.cr, p.w / 2, p.h / 2, p.w / 2 - 3, 0.45, 5);
        paint(p.cr, kYellow, 3);
        circle(p.cr, p.w * 0.4, p.h * 0.4, p.w * 0.07);
        paint(p.cr, kWhite, 0);
    };
    t["think"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        circle(cr, p.w * 0.9, p.h - 12, 9);
        circle(cr, p.w * 0.8, p.h - 34, 14);
        paint(cr, kWhite, 3);
        // Fixed rather than scaled: the bubble must stay around the item's place. Subtracting from
        // p.h turns a height above the bottom into cairo's downward y.
        const double cx = 129, cy = p.h - 114;  // the thought item stands at (129, 114) from the bottom left
        // Nine puffs on an ellipse, with a larger ellipse filling the middle, are painted white
        // without an outline, so no inner edges show.
        for (int i = 0; i < 9; ++i) {
            const double a = i * 2 * M_PI / 9;
            circle(cr, cx + std::cos(a) * 88, cy + std::sin(a) * 48, 34);
        }
        ellipse(cr, cx, cy, 96, 60);
        paint(cr, kWhite, 0);
        // The outline comes second, over the white: only the part of each puff within 1.2 radians
        // of its outward direction is stroked.
        for (int i = 0; i < 9; ++i) {
            const double a = i * 2 * M_PI / 9;
            // Without a new sub-path cairo_arc would draw a line from the end of the previous
            // puff's arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + std::cos(a) * 88, cy + std::sin(a) * 48, 34, a - 1.2, a + 1.2);
        }
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    t["particle"] = particle;
}

}  // namespace assetgen
