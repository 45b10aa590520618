// kinds_wash.cpp - the bus wash: buses (with wheel wells where the levels put the tyres), dust and
// wet covers, tyres, the seven tools and their icons, bucket, pump, backgrounds and decorations.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// Where a bus's wheels go. Its entry lists, from the picture's bottom left, every point where a
// screen puts a tyre: for the big buses the wash levels and the dress-up put them in one place and
// the level select in another (for bus 1 up to 64 points left and 27 lower). Points less than a
// tyre apart belong to one wheel, which gets one wheel well spanning them all; the body's lower
// edge runs a little above the lowest point.
struct BusFrame {
    // Both are y values counted down from the picture's top, like cairo's own, while the entry's
    // wheel points count up from its bottom. wellRadius is also half the smallest distance at
    // which two points count as separate wheels.
    double top, bottom, wellRadius;
    std::vector<std::pair<double, double>> wells;  // the x range of the wheel centres under each well
};

// Turns the wheel points of a picture's entry into body edges and wells. The bus, its dust and its
// wet sheen each call this with their own entry, so their wells line up on screen only while those
// entries give the same wheels and picture size.
BusFrame busFrame(const Pic& p) {
    // These are the values for an entry without wheels: the body runs down to 8 pixels above the
    // picture's end and has no wells. With a height of 300, top is 18, bottom 292 and wellRadius
    // 48.
    BusFrame f{p.h * 0.06, p.h - 8, p.h * 0.16, {}};
    std::vector<std::pair<double, double>> points;
    for (const auto& a : p.e.value("wheels", nlohmann::json::array())) {
        points.emplace_back(a[0].get<double>(), a[1].get<double>());
    }
    // The merging below compares a point with the newest well alone, so the points must come in
    // order of x.
    std::sort(points.begin(), points.end());
    // Starting from 0 lets the max below find the lowest wheel; the default of p.h - 8 would win
    // over every point.
    if (!points.empty()) f.bottom = 0;
    for (const auto& [x, y] : points) {
        // p.h - y flips the point to cairo's downward y, so the largest value belongs to the
        // lowest tyre. At height 300 a point 20 above the bottom gives 300 - 20 - 18 = 262. The
        // min keeps the edge and its outline inside the picture when a wheel sits very low.
        f.bottom = std::min(p.h - 8, std::max(f.bottom, p.h - y - p.h * 0.06));
        // The distance is measured from the well's right end, so a chain of near points keeps
        // widening one well. With radius 48, x values of 100, 164 and 300 give a well from 100 to
        // 164 (64 is under 96) and a second at 300 (136 is not). Separate wells therefore cannot
        // overlap.
        if (!f.wells.empty() && x - f.wells.back().second < f.wellRadius * 2)
            f.wells.back().second = x;
        else
            f.wells.emplace_back(x, x);
    }
    return f;
}

// A well from x0 to x1 over the body's lower edge: a half disc at each end joined by a straight top.
void wellPath(cairo_t* cr, const BusFrame& f, double x0, double x1, bool closed) {
    // Without a new sub-path cairo would draw a line from the current point, such as the end of
    // the previous well, to the start of this arc.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down: this quarter climbs from the left end
    // to the top. The next arc starts at its own top, and cairo joins the two with a straight
    // line, which is the flat part of the well.
    cairo_arc(cr, x0, f.bottom, f.wellRadius, M_PI, 1.5 * M_PI);
    cairo_arc(cr, x1, f.bottom, f.wellRadius, 1.5 * M_PI, 2 * M_PI);
    if (closed) {
        // The closed form reaches 6 pixels below the body's edge, so clearing it also removes the
        // outline that straddles that edge. The open form stops at the edge and serves for
        // stroking the arch.
        cairo_line_to(cr, x1 + f.wellRadius, f.bottom + 6);
        cairo_line_to(cr, x0 - f.wellRadius, f.bottom + 6);
        cairo_close_path(cr);
    }
}

// Clears the wheel wells out of what is drawn so far, so the tyres behind show through them.
void clearWells(cairo_t* cr, const BusFrame& f) {
    // CLEAR erases to transparent whatever the current target holds. Callers must have a group
    // open, or the holes would go through the pictures already painted beneath as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const auto& [x0, x1] : f.wells) wellPath(cr, f, x0, x1, true);
    cairo_fill(cr);
    // Drawing that follows in the same group, such as the drops on the wet bus, needs the normal
    // operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The body of a bus filling w x h. The big buses stand in front of their tyres, so their wheel
// wells are open cut-outs through which the tyre shows wherever a screen puts it; the map's
// small bus has its tyres in front and paints its wells dark.
void busBody(cairo_t* cr, double w, double h, Rgb c, const BusFrame& f, int style, int n, bool big) {
    const double top = f.top, bottom = f.bottom;
    // The bus is built on a transparent group of its own, so the CLEAR further down cuts holes in
    // the bus and leaves what is behind it alone.
    cairo_push_group(cr);
    rrect(cr, 6, top, w - 12, bottom - top, h * 0.08);
    paint(cr, c, big ? 5 : 3.5);
    // windows
    const double wy = top + h * 0.1, wh = h * 0.26;
    // The windows share the stretch from 0.06 w to 0.76 w, which ends before the windscreen at 0.8
    // w. At a width of 800, five windows get slots of 112 and are 100 wide; the four of style 3
    // get slots of 140 and are 128 wide.
    const int count = style == 3 ? 4 : 5;
    const double ww = (w * 0.7) / count;
    for (int i = 0; i < count; ++i) {
        rrect(cr, w * 0.06 + i * ww + 6, wy, ww - 12, wh, 8);
        paint(cr, hex("#CFE8FF"), 3);
    }
    rrect(cr, w * 0.8, wy, w * 0.14, wh * 1.1, 10);  // windscreen at the front (right)
    paint(cr, hex("#CFE8FF"), 3);
    // stripe(s) and the door at the back (left)
    cairo_rectangle(cr, 6, wy + wh + h * 0.05, w - 12, h * 0.05);
    // Odd styles have a dark stripe and even ones a white stripe; style 4 adds a thinner white one
    // below it.
    paint(cr, style % 2 ? kOutline : kWhite, 0);
    if (style == 4) {
        cairo_rectangle(cr, 6, wy + wh + h * 0.13, w - 12, h * 0.03);
        paint(cr, kWhite, 0);
    }
    circle(cr, w - 22, bottom - h * 0.12, h * 0.04);
    paint(cr, kYellow, 2);
    if (big)
        text(cr, "SCHOOL BUS " + std::to_string(n), w * 0.12, wy + wh + h * 0.12, w * 0.5, h * 0.14, h * 0.1, kOutline);
    // The wells come last so that they also cut through any stripe or lettering that crosses them.
    for (const auto& [x0, x1] : f.wells) {
        wellPath(cr, f, x0, x1, true);
        if (big) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            // The fill has used up the path, so it is built again, this time open: a closed one
            // would draw a line across the bottom of the cut-out.
            wellPath(cr, f, x0, x1, false);
            outlineStroke(cr, 5);
        } else {
            paint(cr, hex("#263238"), 3);
        }
    }
    // From here on the finished bus, holes included, is laid over the picture as one image.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Draws a tyre from the centre of its picture outwards, with "flat", "rim" and "hub" from the
// entry choosing its look. The radius leaves 3 pixels for the outline.
void tyre(const Pic& p) {
    cairo_t* cr = p.cr;
    const double r = p.w / 2 - 3;
    const bool flat = p.e.value("flat", false);
    cairo_save(cr);
    if (flat) {
        // The shift and the squash together keep the foot of the tyre in place: at height 100 the
        // bottom stays at 18 + 82 = 100 while the top sinks from 0 to 18. Changing one number
        // without the other would lift the tyre or push it out of the picture.
        cairo_translate(cr, 0, p.h * 0.18);
        cairo_scale(cr, 1.0, 0.82);
    }
    circle(cr, p.w / 2, p.h / 2, r);
    paint(cr, hex("#263238"), 3);
    circle(cr, p.w / 2, p.h / 2, r * 0.55);
    paint(cr, hex(p.str("rim", "#B0BEC5")), 3);
    // Hub patterns tell the tyre sets apart beside their rim colours: nuts (0, the
    // plain tyre, and 1), then 3, 4, 5 or 6 spokes.
    const int hub = p.e.value("hub", 0);
    if (hub <= 1) {
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            circle(cr, p.w / 2 + std::cos(a) * r * 0.32, p.h / 2 + std::sin(a) * r * 0.32, r * 0.07);
        }
        paint(cr, kOutline, 0);
    } else {
        // Hub 2 gives three spokes and hub 5 gives six. The spokes end at half the radius, just
        // inside the rim disc at 0.55.
        const int spokes = hub + 1;
        for (int i = 0; i < spokes; ++i) {
            const double a = i * 2 * M_PI / spokes;
            cairo_move_to(cr, p.w / 2, p.h / 2);
            cairo_line_to(cr, p.w / 2 + std::cos(a) * r * 0.5, p.h / 2 + std::sin(a) * r * 0.5);
        }
        setColor(cr, kOutline);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
        // The small cap is painted after the spokes to hide where they cross.
        circle(cr, p.w / 2, p.h / 2, r * 0.12);
        paint(cr, kWhite, 2);
    }
    cairo_restore(cr);
}

// Draws tool n into a w x h box; v picks the second frame or the working state for the tools that
// have one. Many offsets are plain pixels made for the sizes in kToolSize, so another size should
// come from scaling the context, as tool_icon does, and not from other values of w and h.
void tool(cairo_t* cr, int n, int v, double w, double h) {
    switch (n) {
        case 1: {  // a standing hose whose nozzle points left at the top, (≈0, 28)
            cairo_move_to(cr, w * 0.6, h);
            cairo_line_to(cr, w * 0.6, 60);
            cairo_curve_to(cr, w * 0.6, 20, w * 0.45, 28, w * 0.3, 28);
            outlinedLine(cr, kGreen, 48, 40);
            // The nozzle goes over the hose's end: at a width of 330 the hose stops at x 99 and
            // the nozzle's wide side is at about 119. Its mouth spans y 16 to 40, which puts the
            // middle at 28, level with the hose.
            cairo_move_to(cr, w * 0.36, 4);
            cairo_line_to(cr, 6, 16);
            cairo_line_to(cr, 6, 40);
            cairo_line_to(cr, w * 0.36, 54);
            cairo_close_path(cr);
            paint(cr, kYellow, 3);
            break;
        }
        case 2:
        case 4: {  // a scrubbing brush / the big roller brush (two frames)
            const bool big = n == 4;
            rrect(cr, w * 0.1, big ? 10 : h * 0.2, w * 0.8, big ? h * 0.18 : h * 0.35, 12);
            paint(cr, kRed, 3);
            const double by = big ? h * 0.2 : h * 0.55, bh = big ? h * 0.72 : h * 0.35;
            // Bristles are 9 wide and stand 16 apart. A nonzero v moves them by half that spacing,
            // so switching between the two frames looks like movement.
            for (double x = w * 0.14 + (v ? 8 : 0); x < w * 0.86; x += 16) cairo_rectangle(cr, x, by, 9, bh);
            paint(cr, big ? kBlue : kYellow, 1.5);
            break;
        }
        case 3: {  // sponge
            rrect(cr, 8, 10, w - 16, h - 20, 16);
            paint(cr, kYellow, 3.5);
            // Multiples of a fixed number, wrapped by fmod, scatter the holes but give the same
            // picture on each run. At width 160 the x values start 26, 79, 132, 75; the wrap at w
            // - 50 keeps the centres away from the right edge.
            for (int i = 0; i < 8; ++i)
                circle(cr, 26 + std::fmod(i * 53.0, w - 50), 26 + std::fmod(i * 29.0, h - 50), 5);
            paint(cr, hex("#E6B800"), 0);
            break;
        }
        case 5: {  // shower head facing down; the drops come out at (67, 19) from the bottom left
            rrect(cr, w * 0.55, 0, 24, h * 0.5, 8);
            paint(cr, kGrey, 3);
            cairo_move_to(cr, 10, h - 10);
            cairo_curve_to(cr, 10, h * 0.35, w - 10, h * 0.35, w - 10, h - 10);
            cairo_close_path(cr);
            paint(cr, hex("#CFD8DC"), 3.5);
            // The holes are gathered into one path, a row just above the lower edge of the head,
            // and painted together.
            for (double x = 30; x < w - 20; x += 18) circle(cr, x, h - 20, 3);
            paint(cr, kBlue, 0);
            break;
        }
        case 6: {  // towel
            rrect(cr, 8, 8, w - 16, h - 16, 14);
            paint(cr, kPurple, 3);
            // The bands sit at y 24, 50 and 76 whatever the height, which suits the towel's 130.
            for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 20, 24 + i * 26, w - 40, 7);
            setColor(cr, kWhite, 0.7);
            cairo_fill(cr);
            break;
        }
        default: {  // steam polisher; steam point at (-15, 120) from the bottom left, up-left of it
            rrect(cr, 40, h * 0.25, w - 50, h * 0.6, 24);
            // While the polisher works (v nonzero) its body is lighter, and a puff appears at the
            // nozzle's tip at the end of this case.
            paint(cr, v ? hex("#FFB703") : kOrange, 3.5);
            cairo_move_to(cr, 44, h * 0.3);
            cairo_line_to(cr, 6, 7);
            cairo_line_to(cr, 25, 5);
            cairo_line_to(cr, 60, h * 0.28);
            cairo_close_path(cr);
            paint(cr, kGrey, 3);
            rrect(cr, w * 0.45, 6, w * 0.4, h * 0.24, 10);
            paint(cr, kOutline, 0);
            if (v) {
                circle(cr, 12, 12, 8);
                setColor(cr, kWhite, 0.8);
                cairo_fill(cr);
            }
        }
    }
}

// Width and height at which tool() is meant to draw each tool, indexed by tool number. Row 0
// merely keeps the numbering from 1; a scale must not be computed from it, since that would divide
// by zero.
const double kToolSize[8][2] = {{0, 0},     {330, 700}, {200, 120}, {160, 110},
                                {260, 360}, {180, 160}, {180, 130}, {270, 100}};

// Twenty decorations, each its own shape and colour so that no two look alike:
// set 1 are stickers, set 2 toys. Panel icons carry the number in a badge; the
// items on the bus do not.
void decoItem(cairo_t* cr, int set, int n, double w, double h, bool badge) {
    // The shapes are laid out from the centre in multiples of r, so they follow the picture's
    // size. In a 100 x 100 picture r is 36, and the balloon's string, reaching 1.3 r down, ends
    // 46.8 below the centre, still inside.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
    // Strokes the current path and uses it up, so a shape that is also to be filled has to be
    // built a second time.
    auto stroke = [cr](Rgb c, double lw) {
        setColor(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    // Folds set and number into one case: set 1 covers 1 to 10 and set 2 covers 11 to 20, so toy 4
    // is case 14, the teddy. The clamp stops a number outside 1 to 10 from running into the other
    // set; 20 lands on the default, the fish.
    switch ((set - 1) * 10 + std::clamp(n, 1, 10)) {
        case 1:
            star(cr, cx, cy, r * 1.1, 0.45, 5);
            paint(cr, kGreen, 3);
            break;
        case 2:  // heart
            // Two mirrored curves: from the tip at the bottom up the left side to the notch, then
            // down the right side back to the tip.
            cairo_move_to(cr, cx, cy + r);
            cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.3, cx, cy - r * 0.4);
            cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.3, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
            paint(cr, kRed, 3);
            break;
        case 3:  // flower
            for (int i = 0; i < 6; ++i)
                circle(cr, cx + std::cos(i * M_PI / 3) * r * 0.6, cy + std::sin(i * M_PI / 3) * r * 0.6, r * 0.4);
            paint(cr, kPurple, 2.5);
            circle(cr, cx, cy, r * 0.35);
            paint(cr, kYellow, 2.5);
            break;
        case 4:  // smiley
            circle(cr, cx, cy, r);
            paint(cr, kYellow, 3);
            circle(cr, cx - r * 0.35, cy - r * 0.2, r * 0.1);
            circle(cr, cx + r * 0.35, cy - r * 0.2, r * 0.1);
            paint(cr, kOutline, 0);
            // With y pointing down, angles from 0.3 to just under pi trace the lower part of the
            // circle, which makes it a smile.
            cairo_arc(cr, cx, cy + r * 0.05, r * 0.5, 0.3, M_PI - 0.3);
            stroke(kOutline, 3);
            break;
        case 5: {  // rainbow
            const Rgb bands[] = {kRed, kOrange, kYellow, kGreen, kBlue};
            for (int i = 0; i < 5; ++i) {
                // Radii shrink by 0.17 r while the lines are 0.16 r wide, so neighbouring bands
                // nearly touch without covering one another.
                cairo_arc(cr, cx, cy + r * 0.55, r * (1.15 - i * 0.17), M_PI, 2 * M_PI);
                stroke(bands[i], r * 0.16);
            }
            break;
        }
        case 6:  // lightning bolt
            cairo_move_to(cr, cx + r * 0.2, cy - r * 1.1);
            cairo_line_to(cr, cx - r * 0.6, cy + r * 0.1);
            cairo_line_to(cr, cx - r * 0.05, cy + r * 0.1);
            cairo_line_to(cr, cx - r * 0.3, cy + r * 1.1);
            cairo_line_to(cr, cx + r * 0.6, cy - r * 0.2);
            cairo_line_to(cr, cx + r * 0.05, cy - r * 0.2);
            cairo_close_path(cr);
            paint(cr, kOrange, 3);
            break;
        case 7: {  // crescent moon: the part of the disc left of a second, smaller disc
            const double d = r * 0.5, r2 = r * 0.8;
            // (ix, iy) is the lower point where the two circles cross, relative to the big disc's
            // centre. With r = 100 the second disc has d = 50 and r2 = 80, so ix = (2500 + 10000 -
            // 6400) / 100 = 61 and iy is about 79.
            const double ix = (d * d + r * r - r2 * r2) / (2 * d), iy = std::sqrt(r * r - ix * ix);
            // The same crossing seen from each centre: about 52 degrees from the big disc and 82
            // from the small one in the example. Changing d or r2 is safe for the outline as long
            // as the circles still cross; otherwise the square root gets a negative number.
            const double outer = std::atan2(iy, ix), inner = std::atan2(iy, ix - d);
            cairo_arc(cr, cx, cy, r, outer, 2 * M_PI - outer);
            // The first arc went round the left of the big disc to the upper crossing. This one
            // must run backwards to return along the left of the small disc; a plain cairo_arc
            // would take its right side and bulge instead of hollowing the moon.
            cairo_arc_negative(cr, cx + d, cy, r2, -inner, inner);
            cairo_close_path(cr);
            paint(cr, hex("#FFE066"), 3);
            break;
        }
        case 8:  // music note
            ellipse(cr, cx - r * 0.35, cy + r * 0.7, r * 0.38, r * 0.28);
            paint(cr, kBlue, 3);
            cairo_rectangle(cr, cx - r * 0.02, cy - r * 1.0, r * 0.14, r * 1.7);
            paint(cr, kBlue, 2);
            cairo_move_to(cr, cx + r * 0.1, cy - r * 1.0);
            cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.7, cx + r * 0.8, cy - r * 0.3, cx + r * 0.5, cy);
            stroke(kBlue, r * 0.16);
            break;
        case 9: {  // cloud: outlined as one shape, so the puffs show no seams
            auto puffs = [&] {
                circle(cr, cx - r * 0.55, cy + r * 0.15, r * 0.45);
                circle(cr, cx, cy - r * 0.2, r * 0.6);
                circle(cr, cx + r * 0.55, cy + r * 0.15, r * 0.45);
            };
            // The stroke goes first and the fill second. The fill hides the inner half of each
            // line and the lines where puffs overlap, leaving about 3 of the 6 pixels around the
            // outside. The path is gone after the stroke, hence the second call.
            puffs();
            stroke(kOutline, 6);
            puffs();
            setColor(cr, hex("#E3F2FD"));
            cairo_fill(cr);
            break;
        }
        case 10:  // gem
            cairo_move_to(cr, cx - r, cy - r * 0.35);
            cairo_line_to(cr, cx - r * 0.5, cy - r * 0.9);
            cairo_line_to(cr, cx + r * 0.5, cy - r * 0.9);
            cairo_line_to(cr, cx + r, cy - r * 0.35);
            cairo_line_to(cr, cx, cy + r);
            cairo_close_path(cr);
            paint(cr, hex("#2EC4B6"), 3);
            cairo_move_to(cr, cx - r, cy - r * 0.35);
            cairo_line_to(cr, cx + r, cy - r * 0.35);
            stroke(kOutline, 2);
            break;
        case 11:  // balloon
            // The string starts at 0.8 r below the centre, exactly where the balloon's lower edge
            // is (-0.1 r + 0.9 r).
            cairo_move_to(cr, cx, cy + r * 0.8);
            cairo_line_to(cr, cx + 4, cy + r * 1.3);
            stroke(kOutline, 2);
            ellipse(cr, cx, cy - r * 0.1, r * 0.7, r * 0.9);
            paint(cr, kOrange, 3);
            break;
        case 12:  // flag
            cairo_rectangle(cr, cx - r * 0.8, cy - r, 6, r * 2);
            paint(cr, kGrey, 2);
            cairo_rectangle(cr, cx - r * 0.7, cy - r, r * 1.4, r * 0.9);
            paint(cr, kPurple, 3);
            break;
        case 13:  // crown
            cairo_move_to(cr, cx - r, cy + r * 0.6);
            cairo_line_to(cr, cx - r, cy - r * 0.5);
            cairo_line_to(cr, cx - r * 0.5, cy);
            cairo_line_to(cr, cx, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.5, cy);
            cairo_line_to(cr, cx + r, cy - r * 0.5);
            cairo_line_to(cr, cx + r, cy + r * 0.6);
            cairo_close_path(cr);
            paint(cr, kYellow, 3);
            break;
        case 14:  // teddy
            circle(cr, cx - r * 0.55, cy - r * 0.6, r * 0.3);
            circle(cr, cx + r * 0.55, cy - r * 0.6, r * 0.3);
            circle(cr, cx, cy, r * 0.8);
            paint(cr, kWood, 3);
            circle(cr, cx - r * 0.28, cy - r * 0.15, r * 0.08);
            circle(cr, cx + r * 0.28, cy - r * 0.15, r * 0.08);
            circle(cr, cx, cy + r * 0.2, r * 0.12);
            paint(cr, kOutline, 0);
            break;
        case 15:  // sun with rays
            // The rays start at 0.75 r and the disc ends at 0.6 r, which leaves a gap between
            // them.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75);
                cairo_line_to(cr, cx + std::cos(a) * r * 1.15, cy + std::sin(a) * r * 1.15);
            }
            stroke(kOrange, 6);
            circle(cr, cx, cy, r * 0.6);
            paint(cr, kOrange, 3);
            break;
        case 16:  // kite with a tail
            cairo_move_to(cr, cx, cy + r * 0.4);
            cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.8, cx + r * 0.3, cy + r * 0.9, cx - r * 0.1, cy + r * 1.3);
            stroke(kOutline, 2);
            cairo_move_to(cr, cx, cy - r * 1.1);
            cairo_line_to(cr, cx + r * 0.7, cy - r * 0.3);
            cairo_line_to(cr, cx, cy + r * 0.4);
            cairo_line_to(cr, cx - r * 0.7, cy - r * 0.3);
            cairo_close_path(cr);
            paint(cr, kPink, 3);
            break;
        case 17: {  // beach ball
            const Rgb parts[] = {kRed, kWhite, kBlue, kWhite, kYellow, kWhite};
            // Six slices of 60 degrees, each starting at the centre so that closing the path makes
            // a wedge. The circle afterwards gives the ball one even rim.
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, cx, cy);
                cairo_arc(cr, cx, cy, r, i * M_PI / 3, (i + 1) * M_PI / 3);
                cairo_close_path(cr);
                paint(cr, parts[i], 2);
            }
            circle(cr, cx, cy, r);
            stroke(kOutline, 3);
            break;
        }
        case 18:  // toy car
            rrect(cr, cx - r * 1.1, cy - r * 0.1, r * 2.2, r * 0.7, 8);
            paint(cr, kRed, 3);
            rrect(cr, cx - r * 0.6, cy - r * 0.6, r * 1.1, r * 0.55, 8);
            paint(cr, hex("#CFE8FF"), 3);
            circle(cr, cx - r * 0.6, cy + r * 0.65, r * 0.25);
            circle(cr, cx + r * 0.6, cy + r * 0.65, r * 0.25);
            paint(cr, hex("#263238"), 2);
            break;
        case 19:  // butterfly
            ellipse(cr, cx - r * 0.5, cy - r * 0.35, r * 0.5, r * 0.45);
            ellipse(cr, cx + r * 0.5, cy - r * 0.35, r * 0.5, r * 0.45);
            ellipse(cr, cx - r * 0.4, cy + r * 0.45, r * 0.35, r * 0.35);
            ellipse(cr, cx + r * 0.4, cy + r * 0.45, r * 0.35, r * 0.35);
            paint(cr, hex("#2EC4B6"), 3);
            ellipse(cr, cx, cy, r * 0.12, r * 0.8);
            paint(cr, kOutline, 0);
            break;
        default:  // fish
            // The tail comes before the body, whose right edge at 0.55 r covers the tail's point
            // at 0.3 r.
            cairo_move_to(cr, cx + r * 0.3, cy);
            cairo_line_to(cr, cx + r * 1.1, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 1.1, cy + r * 0.55);
            cairo_close_path(cr);
            paint(cr, kBlue, 3);
            ellipse(cr, cx - r * 0.2, cy, r * 0.75, r * 0.5);
            paint(cr, kBlue, 3);
            circle(cr, cx - r * 0.6, cy - r * 0.1, r * 0.09);
            paint(cr, kOutline, 0);
    }
    if (!badge) return;
    // The badge is centred at (w - 14, 14), and the 22-pixel text box from (w - 25, 3) has the
    // same centre; move them together.
    circle(cr, w - 14, 14, 11);
    paint(cr, kWhite, 2);
    text(cr, std::to_string(n), w - 25, 3, 22, 22, 13, kOutline);
}

// Paints the wash hall from back to front: wall colour by v, floor, wall stripes, bubbles, then
// the banner over them. The x positions of bubbles and banner are fixed for a picture 1024 wide,
// where the banner from 300 to 724 is centred on 512.
void washBg(const Pic& p) {
    cairo_t* cr = p.cr;
    static const char* skies[] = {"#A0E7E5", "#8FD3FF", "#FFD6A5", "#CDB4DB"};
    setColor(cr, hex(skies[std::clamp(p.v(), 0, 3)]));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, p.h - 250, p.w, 250);
    paint(cr, hex("#B0BEC5"), 0);
    for (double x = 0; x < p.w; x += 128) {
        // Stripes 64 wide with equal gaps. Starting at 120 with a height of p.h - 370, they end at
        // p.h - 250, exactly where the floor begins.
        cairo_rectangle(cr, x, 120, 64, p.h - 370);
    }
    setColor(cr, kWhite, 0.25);
    cairo_fill(cr);
    // The banner tops the level select. On the wash levels the shower moves along the top edge
    // (its head reaches 660 of the screen's 768), so there the banner hangs lower, above the
    // highest bus and foam (552).
    for (int i = 0; i < 6; ++i) {
        circle(cr, 80 + i * 170, 180 + (i % 2) * 40, 22);
    }
    setColor(cr, kWhite, 0.5);
    cairo_fill(cr);
    // View 0 is the level select. On the others the banner spans y 116 to 186; on a screen 768
    // high the shower head's 660 from the bottom is y 108, just above it, and the foam's 552 is y
    // 216, just below.
    const double by = p.v() == 0 ? 20 : 116, bh = p.v() == 0 ? 80 : 70;
    rrect(cr, 300, by, 424, bh, 20);
    paint(cr, kBlue, 4);
    text(cr, "BUS WASH", 310, by + 4, 404, bh - 8, bh * 0.62, kWhite, true);
}

// Ten streets the bus can stand in, each with its own sky and scenery, so they tell
// apart at a glance even with the bus in front: what shows is the strip above the
// bus and the two edges beside it. The road (from y 500) is the same in all.
void streetBg(const Pic& p) {
    cairo_t* cr = p.cr;
    enum Scene { City, Sunset, Park, Night, Beach, Snow, Rain, Meadow, Farm, Mountains };
    struct Look {
        Scene scene;
        const char* sky;
        const char* ground;  // the strip behind the road's far edge
    };
    // The position in this table is the street's number less one, so street 4 is Night. Reordering
    // rows changes which street a number shows.
    static const Look looks[10] = {{City, "#8FD3FF", "#ADB5BD"},  {Sunset, "#FF9E7A", "#6D597A"},
                                   {Park, "#B8F2E6", "#6BCB77"},  {Night, "#1D2440", "#3A3F5C"},
                                   {Beach, "#7FDBFF", "#F4D58D"}, {Snow, "#DDE7F0", "#FFFFFF"},
                                   {Rain, "#90A4AE", "#607D8B"},  {Meadow, "#FFC8DD", "#9BE564"},
                                   {Farm, "#CAFFBF", "#7CB518"},  {Mountains, "#CDB4DB", "#8E7DBE"}};
    const int n = std::clamp(p.n(), 1, 10);
    const Look& look = looks[n - 1];
    const double w = p.w;
    setColor(cr, hex(look.sky));
    cairo_paint(cr);
    // The ground strip lies under the scenery: the scene drawn next may cover it, and the road
    // painted at the end covers whatever hangs below y 500.
    cairo_rectangle(cr, 0, 400, w, 100);
    paint(cr, hex(look.ground), 0);

    // Six houses, 190 apart, with tops at y 180, 230 and 280 in turn. They run from x -20 to 1080,
    // so the row is cut off at both edges of a 1024-wide picture and looks endless.
    auto buildings = [&](Rgb c, bool litWindows) {
        for (int i = 0; i < 6; ++i) {
            const double x = i * 190 - 20, top = 180 + (i % 3) * 50;
            cairo_rectangle(cr, x, top, 150, 500 - top);
            paint(cr, c, 3);
            // Rows start 20 below the roof and stop before y 470, so the last window, 28 high,
            // ends above the road. The x limit gives three columns, at 20, 65 and 110 from the
            // wall.
            for (double wy = top + 20; wy < 470; wy += 50)
                for (double wx = x + 20; wx < x + 130; wx += 45) cairo_rectangle(cr, wx, wy, 22, 28);
            setColor(cr, litWindows ? hex("#FFE066") : hex("#E3F2FD"));
            cairo_fill(cr);
        }
    };
    // base is the y of the trunk's foot and size its height. The crown's centre sits 1.15 sizes
    // up, so a tree of size 190 on base 470 reaches up to about y 147.
    auto tree = [&](double x, double base, double size) {
        cairo_rectangle(cr, x - size * 0.12, base - size, size * 0.24, size);
        paint(cr, kWood, 3);
        circle(cr, x, base - size * 1.15, size * 0.55);
        paint(cr, hex("#2D6A4F"), 3);
    };
    auto clouds = [&](Rgb c, int count) {
        for (int i = 0; i < count; ++i) {
            // Spreads the clouds evenly from 90 to w - 90, alternating between two heights. The
            // max avoids dividing by zero for a single cloud, which then stands at the left.
            const double x = 90 + i * (w - 180) / std::max(1, count - 1), y = 60 + (i % 2) * 40;
            circle(cr, x - 40, y + 10, 34);
            circle(cr, x, y - 8, 44);
            circle(cr, x + 44, y + 10, 32);
            paint(cr, c, 2.5);
        }
    };
    switch (look.scene) {
        case City:
            buildings(hex("#E07A5F"), false);
            circle(cr, 330, 90, 45);  // sun and moon stand clear of the dress buttons and the corner button
            paint(cr, kYellow, 3);
            break;
        case Sunset:
            // A full disc; the road painted later cuts it at y 500, so the sun appears to be
            // setting behind the street.
            circle(cr, w / 2, 400, 260);
            paint(cr, hex("#FFB703"), 0);
            buildings(hex("#3D315B"), true);
            break;
        case Park:
            for (int i = 0; i < 9; ++i) tree(40 + i * 120, 470, 110 + (i % 3) * 40);
            break;
        case Night:
            for (int i = 0; i < 40; ++i) circle(cr, std::fmod(i * 137.0, w), std::fmod(i * 59.0, 300), 2.5);
            setColor(cr, kWhite);
            cairo_fill(cr);
            circle(cr, 330, 90, 50);
            paint(cr, hex("#FFF3B0"), 3);
            // The crescent comes from covering part of the moon with a second disc in the sky's
            // colour. That works because the sky is one flat colour; the disc reaches beyond the
            // moon and also hides stars there.
            circle(cr, 353, 76, 44);
            setColor(cr, hex(look.sky));
            cairo_fill(cr);
            // The houses follow the stars and the moon so that no star shows through a wall.
            buildings(hex("#22223B"), true);
            break;
        case Beach:
            cairo_rectangle(cr, 0, 300, w, 100);
            paint(cr, hex("#0077B6"), 0);
            // Half circles 80 wide in one path: each ends at the point where the next begins, so
            // they fill as a single row of crests along the water's far edge at y 300.
            for (double x = 0; x < w; x += 80) cairo_arc(cr, x + 40, 300, 40, M_PI, 2 * M_PI);
            setColor(cr, kWhite, 0.6);
            cairo_fill(cr);
            circle(cr, 660, 80, 50);
            paint(cr, kYellow, 3);
            for (double x : {70.0, 980.0}) {  // palm trees at both edges
                cairo_move_to(cr, x, 480);
                cairo_curve_to(cr, x + 20, 350, x - 10, 250, x + 10, 170);
                setColor(cr, kWood);
                cairo_set_line_width(cr, 22);
                cairo_stroke(cr);
                // Five leaves in steps of 1.25 radians, close to a fifth of a turn, placed on a
                // flat ellipse around the trunk's top at (x + 10, 170).
                for (int k = 0; k < 5; ++k)
                    ellipse(cr, x + 10 + std::cos(k * 1.25) * 60, 170 + std::sin(k * 1.25) * 25, 60, 16);
                paint(cr, hex("#2D6A4F"), 2);
            }
            break;
        case Snow:
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, 150 + i * 360, 430, 260, M_PI, 2 * M_PI);
                paint(cr, kWhite, 3);
            }
            for (int i = 0; i < 60; ++i) circle(cr, std::fmod(i * 97.0, w), std::fmod(i * 71.0, 480), 5);
            setColor(cr, kWhite);
            cairo_fill(cr);
            break;
        case Rain:
            clouds(hex("#ECEFF1"), 5);
            for (int i = 0; i < 70; ++i) {
                // Streaks start no higher than y 140, about where the lowest clouds end, and lean
                // to the left as they fall.
                const double x = std::fmod(i * 83.0, w), y = 140 + std::fmod(i * 47.0, 340);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x - 8, y + 24);
            }
            setColor(cr, hex("#4D96FF"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case Meadow:
            for (int i = 0; i < 3; ++i) {
                // These ellipses reach down to y 640; the road hides their lower part.
                ellipse(cr, 170 + i * 340, 470, 300, 170);
                paint(cr, shade(hex(look.ground), -0.1 * i), 3);
            }
            // Blossoms are kept between y 330 and 490, on the hills and above the road.
            for (int i = 0; i < 40; ++i) circle(cr, std::fmod(i * 131.0, w), 330 + std::fmod(i * 37.0, 160), 8);
            paint(cr, kPink, 1.5);
            clouds(kWhite, 3);
            break;
        case Farm:
            cairo_move_to(cr, 0, 500);
            cairo_curve_to(cr, 300, 250, 700, 250, w, 450);
            cairo_line_to(cr, w, 500);
            cairo_close_path(cr);
            paint(cr, hex("#52B788"), 3);
            for (double x : {20.0, 900.0}) {  // red barns at both edges
                // The walls are 110 wide, and the roof below overhangs them by 10 on both sides.
                cairo_rectangle(cr, x, 330, 110, 170);
                paint(cr, kRed, 3);
                cairo_move_to(cr, x - 10, 330);
                cairo_line_to(cr, x + 55, 260);
                cairo_line_to(cr, x + 120, 330);
                cairo_close_path(cr);
                paint(cr, hex("#9D0208"), 3);
            }
            circle(cr, 520, 80, 45);
            paint(cr, kYellow, 3);
            break;
        case Mountains:
            for (int i = 0; i < 5; ++i) {
                const double x = i * 240 - 40, peak = 60 + (i % 2) * 60;
                cairo_move_to(cr, x - 200, 500);
                cairo_line_to(cr, x, peak);
                cairo_line_to(cr, x + 200, 500);
                cairo_close_path(cr);
                paint(cr, hex("#5E548E"), 3);
                // The snow cap is 45 wide to each side, 100 below the peak. The slopes there are
                // about 45.5 from the middle for the peak at 60 and 52.6 for the one at 120, so
                // the cap stays on the mountain. A wider cap or a higher peak would need checking
                // again.
                cairo_move_to(cr, x - 45, peak + 100);
                cairo_line_to(cr, x, peak);
                cairo_line_to(cr, x + 45, peak + 100);
                cairo_close_path(cr);
                paint(cr, kWhite, 2);
            }
            break;
    }
    // The road goes on after the scenery because several scenes draw past y 500 and rely on being
    // covered here.
    cairo_rectangle(cr, 0, 500, w, p.h - 500);
    paint(cr, hex("#6C757D"), 0);
    for (double x = 20; x < w; x += 100) {
        cairo_rectangle(cr, x, 620, 50, 10);
    }
    setColor(cr, kWhite);
    cairo_fill(cr);
}

}  // namespace

// Enters the drawing functions in the table under their kind names. They hold no state: each draws
// from the Pic it is given, so the same entry gives the same picture whatever was drawn before.
void addWashKinds(KindTable& t) {
    // Without the big flag the number is not written on the bus, and the wells are painted dark.
    t["bus"] = [](const Pic& p) { busBody(p.cr, p.w, p.h, p.color(), busFrame(p), 1, 1, false); };
    t["bus_big"] = [](const Pic& p) {
        // An entry may give "paint" to choose another stripe and window style; 0 or no value takes
        // the style from the bus's number. The number written on the side stays p.n() either way.
        const int paintNo = p.e.value("paint", 0);
        busBody(p.cr, p.w, p.h, p.color(), busFrame(p), paintNo ? paintNo : p.n(), p.n(), true);
    };
    // Blobs of dirt on the body, none lower than the lowest body edge of the buses it covers (0.88 h)
    // and none in their open wheel wells.
    t["dust"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        // The dirt gets its own group so that clearing the wells removes dirt alone. Popping it
        // before clearWells would make holes in the picture itself.
        cairo_push_group(cr);
        for (int i = 0; i < 40; ++i) {
            // The number shifts the pattern by 13 pixels, so the buses are not dirty in the same
            // places. Centres stay at least 60 from the sides and blobs are at most 50 wide to
            // each side, which keeps them within the picture.
            const double x = 60 + std::fmod(i * 97.0 + p.n() * 13, p.w - 120),
                         y = 40 + std::fmod(i * 53.0, p.h * 0.8 - 40);
            ellipse(cr, x, y, 26 + i % 4 * 8, 16 + i % 3 * 6);
        }
        setColor(cr, hex("#7F5539"), 0.75);
        // One fill for the whole set of blobs: filling them singly at 0.75 would make the overlaps
        // darker.
        cairo_fill(cr);
        clearWells(cr, busFrame(p));
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    t["wet_bus"] = [](const Pic& p) {  // a wet sheen over the bus's body, its wheel wells left open, and drops on it
        cairo_t* cr = p.cr;
        const BusFrame f = busFrame(p);
        cairo_push_group(cr);
        // The same rectangle and corner size as in busBody, so the sheen ends at the body's edge.
        rrect(cr, 6, f.top, p.w - 12, f.bottom - f.top, p.h * 0.08);
        setColor(cr, hex("#90E0EF"), 0.25);
        cairo_fill(cr);
        // The wells are cut after the sheen and before the drops, so the cut does not touch the
        // drops.
        clearWells(cr, f);
        // v sets how wet the bus looks: 0 draws no drops, 2 draws twenty. Positions depend on i
        // alone, so a higher v keeps the earlier drops and adds more.
        for (int i = 0; i < 10 * p.v(); ++i) {
            const double x = 30 + std::fmod(i * 71.0, p.w - 60), y = f.top + 20 + std::fmod(i * 37.0, p.h * 0.6);
            ellipse(cr, x, y, 6, 10);
        }
        paint(cr, hex("#48CAE4"), 1.5, 0.9);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    t["tyre"] = tyre;
    t["tyre_dust"] = [](const Pic& p) {
        // Fourteen overlapping blobs, 0.45 radians apart, go nearly once round (13 x 0.45 = 5.85
        // of 6.28). The ring's radius of 36 is in pixels and does not follow the picture's size.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 0.45;
            circle(p.cr, p.w / 2 + std::cos(a) * 36, p.h / 2 + std::sin(a) * 36, 12 + i % 3 * 3);
        }
        setColor(p.cr, hex("#7F5539"), 0.85);
        cairo_fill(p.cr);
    };
    t["tool"] = [](const Pic& p) { tool(p.cr, p.n(), p.v(), p.w, p.h); };
    t["tool_icon"] = [](const Pic& p) {
        rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 20);
        paint(p.cr, p.color(), 3);
        // The number indexes kToolSize, so it has to be clamped before the table is read.
        const int n = std::clamp(p.n(), 1, 7);
        cairo_save(p.cr);
        // Fits the tool inside the frame while keeping its proportions. In a 110 x 110 icon the
        // hose (330 x 700) gets min(80 / 330, 76 / 700), about 0.109, and is some 36 wide and 76
        // high.
        const double k = std::min((p.w - 30) / kToolSize[n][0], (p.h - 34) / kToolSize[n][1]);
        // The shift comes before the scale, so it is measured in the icon's own pixels; in the
        // other order it would shrink with the tool.
        cairo_translate(p.cr, (p.w - kToolSize[n][0] * k) / 2, 10 + (p.h - 34 - kToolSize[n][1] * k) / 2);
        cairo_scale(p.cr, k, k);
        // The tool is drawn at its full size and the context shrinks it, which keeps the fixed
        // pixel offsets inside tool() in proportion.
        tool(p.cr, n, 0, kToolSize[n][0], kToolSize[n][1]);
        cairo_restore(p.cr);
        circle(p.cr, 18, 18, 12);
        paint(p.cr, kWhite, 2);
        text(p.cr, std::to_string(n), 6, 6, 24, 24, 15, kOutline);
    };
    t["water_jet"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        // The jet leaves at the right, 16 pixels high, and widens towards the left to 0.4 of the
        // picture's height.
        cairo_move_to(cr, p.w - 3, p.h / 2 - 8);
        cairo_curve_to(cr, p.w * 0.6, p.h / 2 - 12, p.w * 0.3, p.h * 0.2, 10, p.h * 0.3);
        cairo_line_to(cr, 10, p.h * 0.7);
        cairo_curve_to(cr, p.w * 0.3, p.h * 0.8, p.w * 0.6, p.h / 2 + 12, p.w - 3, p.h / 2 + 8);
        cairo_close_path(cr);
        paint(cr, hex("#90E0EF"), 2, 0.8);
        // v moves the drops by 11 across and 7 down before wrapping, so successive frames show
        // them in different places near the jet's wide end.
        for (int i = 0; i < 8; ++i)
            circle(cr, 14 + std::fmod(i * 23.0 + p.v() * 11, 70),
                   p.h * 0.25 + std::fmod(i * 17.0 + p.v() * 7, p.h * 0.5), 5);
        paint(cr, hex("#48CAE4"), 0, 0.9);
    };
    t["bucket"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        // The bucket comes as two pictures: the front with the lettering, which is the default,
        // and the back with the handle and the water's surface.
        if (p.e.value("front", true)) {
            trapezoid(cr, p.w, 20, 10, p.h - 6, 30);
            paint(cr, kBlue, 3.5);
            text(cr, "SOAP", 40, 40, p.w - 80, 40, 26, kWhite, true);
        } else {
            cairo_save(cr);  // the handle, a flat arch inside the picture
            cairo_translate(cr, p.w / 2, p.h - 20);
            // Stretches a unit half circle into the arch. Its top is at p.h - 20 - (p.h - 28) = 8,
            // inside the picture. The restore comes before the stroke because the line would
            // otherwise be scaled too and come out uneven.
            cairo_scale(cr, p.w / 2 - 24, p.h - 28);
            cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, kOutline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // Painted after the handle, so the water covers the handle's lower ends.
            ellipse(cr, p.w / 2, p.h - 20, p.w / 2 - 12, 14);  // the soapy water in the open top
            paint(cr, hex("#E0F7FA"), 3);
        }
    };
    t["pump"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        rrect(cr, 10, p.h - 30, p.w - 20, 24, 8);
        paint(cr, kOutline, 0);
        // The barrel spans x 36 to 84, so its middle is 60, the x used for the dial and its
        // needle; move the three together.
        rrect(cr, 36, 40, 48, p.h - 70, 14);
        paint(cr, kRed, 3.5);
        circle(cr, 60, p.h - 80, 18);
        paint(cr, kWhite, 3);
        cairo_move_to(cr, 60, p.h - 80);
        cairo_line_to(cr, 70, p.h - 90);
        setColor(cr, kRed);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    t["pump_handle"] = [](const Pic& p) {
        cairo_rectangle(p.cr, p.w / 2 - 7, 20, 14, p.h - 24);
        paint(p.cr, kGrey, 3);
        // The grip is painted over the top of the rod.
        rrect(p.cr, 6, 6, p.w - 12, 22, 10);
        paint(p.cr, kOutline, 0);
    };
    t["pump_pipe"] = [](const Pic& p) {
        cairo_move_to(p.cr, p.w - 9, p.h * 0.3);
        cairo_curve_to(p.cr, p.w * 0.6, p.h - 8, p.w * 0.3, 8, 16, p.h * 0.6);
        setColor(p.cr, kOutline);
        cairo_set_line_width(p.cr, 12);
        cairo_stroke(p.cr);
        // Drawn after the hose so that the fitting covers its left end.
        rrect(p.cr, 3, p.h * 0.45, 24, 20, 5);  // the valve end at the tyre
        paint(p.cr, kGrey, 2.5);
    };
    t["deco_item"] = [](const Pic& p) {
        if (p.e.value("framed", false)) {
            rrect(p.cr, 3, 3, p.w - 6, p.h - 6, 18);
            paint(p.cr, kWhite, 3);
        }
        // "framed" decides both the white panel and the number badge: panel icons have the two,
        // and the item placed on the bus has neither.
        decoItem(p.cr, p.e.value("set", 1), p.n(), p.w, p.h, p.e.value("framed", false));
    };
    t["dress_icon"] = [](const Pic& p) {
        circle(p.cr, p.w / 2, p.h / 2, p.w / 2 - 4);
        paint(p.cr, p.color(), 3.5);
        const std::string what = p.str("what");
        // c serves as the middle for x and y alike, so the picture has to be square for the
        // drawings to sit in the centre of the disc.
        const double c = p.w / 2, r = p.w * 0.28;
        if (what == "background") {
            rrect(p.cr, c - r, c - r * 0.8, 2 * r, 1.6 * r, 6);
            paint(p.cr, hex("#8FD3FF"), 3);
            cairo_move_to(p.cr, c - r, c + r * 0.8);
            cairo_line_to(p.cr, c - r * 0.2, c - r * 0.1);
            cairo_line_to(p.cr, c + r, c + r * 0.8);
            paint(p.cr, kGreen, 2);
        } else if (what == "paint") {
            rrect(p.cr, c - r * 0.7, c - r * 0.4, r * 1.4, r * 1.3, 8);
            paint(p.cr, kRed, 3);
            ellipse(p.cr, c, c - r * 0.4, r * 0.7, r * 0.25);
            paint(p.cr, kYellow, 2);
        } else if (what == "tyres") {
            circle(p.cr, c, c, r);
            paint(p.cr, hex("#263238"), 3);
            circle(p.cr, c, c, r * 0.5);
            paint(p.cr, kGrey, 2);
        } else {
            // Stickers are shown by the first item of set 1, the star; any other word gets the
            // first toy, the balloon.
            decoItem(p.cr, what == "stickers" ? 1 : 2, 1, p.w, p.h, false);
        }
        // The word that chose the drawing is also printed as the label, so renaming it in the
        // entry changes the icon as well as the text.
        text(p.cr, what, 6, p.h - 34, p.w - 12, 20, 14, kWhite, true);
    };
    t["bg_wash"] = washBg;
    t["bg_street"] = streetBg;
}

}  // namespace assetgen
