// kinds_buttons.cpp - buttons with their white symbols, the level buttons of the map, arrow
// buttons, text labels and the title.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kinds.h"

namespace assetgen {
namespace {

// A symbol drawn in a box of side d centred at (cx, cy), white with an outline.
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double d) {
    // Most points below are fractions of r around (cx, cy), with y growing downwards, so a symbol
    // scales with d. A name that matches no branch draws nothing.
    const double r = d / 2;
    // Cairo keeps its current path between calls, so anything left over would be filled along with
    // the symbol.
    cairo_new_path(cr);
    if (name == "play" || name == "arrow_right") {
        if (name == "play") {
            cairo_move_to(cr, cx - r * 0.5, cy - r * 0.7);
            cairo_line_to(cr, cx + r * 0.7, cy);
            cairo_line_to(cr, cx - r * 0.5, cy + r * 0.7);
        } else {
            cairo_move_to(cr, cx - r * 0.8, cy - r * 0.25);
            cairo_line_to(cr, cx, cy - r * 0.25);
            cairo_line_to(cr, cx, cy - r * 0.7);
            cairo_line_to(cr, cx + r * 0.85, cy);
            cairo_line_to(cr, cx, cy + r * 0.7);
            cairo_line_to(cr, cx, cy + r * 0.25);
            cairo_line_to(cr, cx - r * 0.8, cy + r * 0.25);
        }
        cairo_close_path(cr);
        paint(cr, kWhite, 3);
    } else if (name == "arrow_down") {
        cairo_move_to(cr, cx - r * 0.7, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.7, cy - r * 0.4);
        cairo_line_to(cr, cx, cy + r * 0.6);
        cairo_close_path(cr);
        paint(cr, kWhite, 3);
    } else if (name == "cross" || name == "tick") {
        if (name == "cross") {
            cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
            cairo_move_to(cr, cx + r * 0.55, cy - r * 0.55);
            cairo_line_to(cr, cx - r * 0.55, cy + r * 0.55);
        } else {
            cairo_move_to(cr, cx - r * 0.6, cy);
            cairo_line_to(cr, cx - r * 0.15, cy + r * 0.5);
            cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
        }
        outlinedLine(cr, kWhite, d * 0.24, d * 0.14);
    } else if (name == "dots") {
        for (int i = -1; i <= 1; ++i) circle(cr, cx + i * r * 0.6, cy, r * 0.18);
        paint(cr, kWhite, 2);
    } else if (name == "gear") {
        star(cr, cx, cy, r * 0.8, 0.72, 8);
        paint(cr, kWhite, 3);
        circle(cr, cx, cy, r * 0.25);
        paint(cr, kGrey, 2);
    } else if (name == "home") {
        cairo_move_to(cr, cx - r * 0.75, cy - r * 0.05);
        cairo_line_to(cr, cx, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.75, cy - r * 0.05);
        cairo_line_to(cr, cx + r * 0.55, cy - r * 0.05);
        cairo_line_to(cr, cx + r * 0.55, cy + r * 0.65);
        cairo_line_to(cr, cx - r * 0.55, cy + r * 0.65);
        cairo_line_to(cr, cx - r * 0.55, cy - r * 0.05);
        cairo_close_path(cr);
        paint(cr, kWhite, 3);
        // The door ends on the same line as the walls: 0.2 + 0.45 = 0.65 of r below the centre.
        cairo_rectangle(cr, cx - r * 0.15, cy + r * 0.2, r * 0.3, r * 0.45);
        paint(cr, kWood, 2);
    } else if (name == "reload") {
        // The arc runs clockwise on screen from 0.3 to 2 * pi - 0.5 radians, leaving a gap of 0.8
        // radians at the right.
        cairo_arc(cr, cx, cy, r * 0.55, 0.3, 2 * M_PI - 0.5);
        outlinedLine(cr, kWhite, d * 0.2, d * 0.11);
        // The angle -0.5 is the arc's end, 2 * pi - 0.5, less one full turn, so the arrow head
        // sits on the upper end of the gap. Change both angles together or the head comes off the
        // line.
        const double ax = cx + r * 0.55 * std::cos(-0.5), ay = cy + r * 0.55 * std::sin(-0.5);
        cairo_move_to(cr, ax - r * 0.3, ay - r * 0.15);
        cairo_line_to(cr, ax + r * 0.3, ay - r * 0.2);
        cairo_line_to(cr, ax + r * 0.05, ay + r * 0.35);
        cairo_close_path(cr);
        paint(cr, kWhite, 2);
    } else if (name == "menu") {
        // Squares of 0.55 r at steps of 0.65 r leave 0.1 r between them and span -0.6 r to 0.6 r,
        // which centres the group.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                rrect(cr, cx - r * 0.6 + i * r * 0.65, cy - r * 0.6 + j * r * 0.65, r * 0.55, r * 0.55, 4);
        paint(cr, kWhite, 2.5);
    }
}

// Paints from back to front: a darker base, the face, a translucent highlight, then label and
// icon, so the highlight does not tint the lettering. With neither text nor icon the button stays
// plain.
void button(const Pic& p) {
    cairo_t* cr = p.cr;
    const Rgb c = p.color();
    // Sides less than 2 apart count as round: 100 x 101 gives a circle, 100 x 102 a rounded
    // rectangle. The circle's radius comes from the width alone.
    const bool round = std::abs(p.w - p.h) < 2;
    const double m = 4;
    if (round)
        circle(cr, p.w / 2, p.h / 2, p.w / 2 - m);
    else
        rrect(cr, m, m, p.w - 2 * m, p.h - 2 * m, p.h * 0.3);
    paint(cr, shade(c, -0.3), 0);
    // The face leaves part of the base showing below it as a dark edge: 6 units on a rectangle,
    // about 5 on a circle, which is 2 smaller in radius and moved up by 3.
    if (round)
        circle(cr, p.w / 2, p.h / 2 - 3, p.w / 2 - m - 2);
    else
        rrect(cr, m, m, p.w - 2 * m, p.h - 2 * m - 6, p.h * 0.3);
    paint(cr, c, 3);
    if (round)
        ellipse(cr, p.w / 2, p.h * 0.3, p.w * 0.3, p.h * 0.12);
    else
        rrect(cr, p.w * 0.15, m + 5, p.w * 0.7, p.h * 0.18, p.h * 0.09);
    setColor(cr, kWhite, 0.35);
    cairo_fill(cr);
    const std::string t = p.str("text");
    const std::string ic = p.str("icon");
    if (!t.empty()) {
        const double d = p.h * 0.45;
        // At a height of 100, d is 45: the icon's box covers x 14 to 59 and the text starts at 63.
        // The room is kept for any non-empty icon name, even one that icon() does not know.
        if (!ic.empty()) icon(cr, ic, m + 10 + d / 2, p.h / 2 - 6, d);
        const double tx = ic.empty() ? m : m + 14 + d;
        text(cr, t, tx, m, p.w - tx - m, p.h * 0.62, p.h * 0.3, kWhite, true);
    } else if (!ic.empty()) {
        icon(cr, ic, p.w / 2, p.h / 2 - 6, std::min(p.w, p.h) * 0.5);
    }
}

}  // namespace

void addButtonKinds(KindTable& t) {
    t["button"] = button;
    t["level_button"] = [](const Pic& p) {
        // kinds and nat are parallel, both indexed by k, so a new level needs an entry in each and
        // a higher clamp limit. Numbers outside 1 to 7 take the nearest picture, 0 the lamp and 9
        // the bus, while the disc below still shows the number as given.
        static const char* kinds[] = {"lamp", "toothbrush", "food_item", "lunchbox", "clothes", "schoolbag", "bus"};
        static const double nat[][2] = {{120, 190}, {300, 80},  {96, 130}, {460, 300},
                                        {130, 120}, {190, 190}, {510, 250}};
        const int k = std::clamp(p.n(), 1, 7) - 1;
        rrect(p.cr, 6, 14, p.w - 12, p.h - 20, 26);
        paint(p.cr, p.color(), 4);
        rrect(p.cr, 18, 30, p.w - 36, p.h - 62, 18);
        paint(p.cr, kWhite, 3);
        // One set of properties serves all seven kinds, and each drawer reads just the keys it
        // knows: "milk" makes food_item draw the glass, "filled" puts the foods into the lunch
        // box. "wheels" stays an array of arrays, because nlohmann::json turns a list of pairs
        // into an object only when each pair begins with a string.
        nlohmann::json e = {{"on", true},         {"food", "milk"}, {"cat", "shirt"},
                            {"color", "#4D96FF"}, {"open", false},  {"wheels", {{126, 9}, {384, 9}}},
                            {"n", p.n()},         {"paste", true},  {"filled", true}};
        drawInset(p.cr, kinds[k], e, 24, 34, p.w - 48, p.h - 72, nat[k][0], nat[k][1]);
        // Drawn after the inset because the disc reaches up to h - 40, over the lower edge of the
        // white panel at h - 32.
        circle(p.cr, p.w / 2, p.h - 22, 18);
        paint(p.cr, kYellow, 3);
        text(p.cr, std::to_string(p.n()), p.w / 2 - 15, p.h - 38, 30, 32, 24, kOutline);
    };
    t["arrow_btn"] = [](const Pic& p) {
        // Any other "dir" gives the left arrow, whose x positions mirror the right one's: 0.3
        // becomes 0.7 and 0.75 becomes 0.25.
        const bool right = p.str("dir") == "right";
        rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 18);
        paint(p.cr, p.color(), 3);
        cairo_move_to(p.cr, right ? p.w * 0.3 : p.w * 0.7, p.h * 0.25);
        cairo_line_to(p.cr, right ? p.w * 0.75 : p.w * 0.25, p.h * 0.5);
        cairo_line_to(p.cr, right ? p.w * 0.3 : p.w * 0.7, p.h * 0.75);
        cairo_close_path(p.cr);
        paint(p.cr, kWhite, 3);
    };
    t["text"] = [](const Pic& p) {  // a label on a pill; "text_box" [x, y, w, h] leaves room for what a screen adds
        rrect(p.cr, 3, 3, p.w - 6, p.h - 6, p.h * 0.4);
        paint(p.cr, p.color(), 3);
        // The box moves only the label; the pill still fills the picture and the font size follows
        // the picture's height. A list with fewer than four numbers makes at() throw.
        const auto box = p.e.value("text_box", std::vector<double>{8, 3, p.w - 16, p.h - 6});
        text(p.cr, p.str("text"), box.at(0), box.at(1), box.at(2), box.at(3), p.h * 0.55, kWhite, true);
    };
    t["title"] = [](const Pic& p) {
        rrect(p.cr, 6, 6, p.w - 12, p.h - 12, 40);
        paint(p.cr, hex("#FFD93D"), 5);
        text(p.cr, "Felquist", 10, 8, p.w - 20, p.h * 0.58, 80, kRed, true);
        text(p.cr, "School Morning", 10, p.h * 0.55, p.w - 20, p.h * 0.3, 36, kBlue, true);
    };
}

}  // namespace assetgen
