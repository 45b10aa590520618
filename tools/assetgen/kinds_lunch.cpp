// kinds_lunch.cpp - the lunch box: box, lid, cutlery, bottle, sticker, the three foods (ten
// variants each, also as panel icons), category buttons and the handkerchief.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

void badge(cairo_t* cr, double w, int n) {
    const double r = 11;
    circle(cr, w - r - 2, r + 2, r);
    paint(cr, kWhite, 2);
    text(cr, std::to_string(n), w - 2 * r - 2, 2, 2 * r, 2 * r, r * 1.2, kOutline);
}

// The motif of variant n of the box and the lid (both share it, so a box and its
// lid of one number read as a set): circles, squares, then stars of 3 to 8 points.
void motif(cairo_t* cr, int n, double cx, double cy, double r) {
    switch (n) {
        case 1:
            circle(cr, cx, cy, r * 0.8);
            break;
        case 2:
            cairo_rectangle(cr, cx - r * 0.7, cy - r * 0.7, r * 1.4, r * 1.4);
            break;
        default:
            star(cr, cx, cy, r, n == 3 ? 0.3 : 0.45, n);
    }
}

void oneFruit(cairo_t* cr, int n, double w, double h, Rgb c) {
    const double cx = w / 2, cy = h / 2 + 4, r = std::min(w, h) * 0.34;
    switch ((n - 1) % 5) {
        case 0:  // apple
            circle(cr, cx, cy, r);
            paint(cr, c, 3);
            ellipse(cr, cx + r * 0.4, cy - r * 1.05, r * 0.3, r * 0.15);
            paint(cr, kGreen, 2);
            break;
        case 1:  // banana
            cairo_arc(cr, cx, cy - r * 1.2, r * 1.8, M_PI * 0.25, M_PI * 0.75);
            cairo_arc_negative(cr, cx, cy - r * 1.6, r * 1.8, M_PI * 0.7, M_PI * 0.3);
            cairo_close_path(cr);
            paint(cr, kYellow, 3);
            break;
        case 2:  // grapes
            for (int i = 0; i < 6; ++i)
                circle(cr, cx + (i % 3 - 1) * r * 0.55 + (i / 3) * r * 0.27, cy - r * 0.4 + (i / 3) * r * 0.55,
                       r * 0.32);
            circle(cr, cx + r * 0.1, cy + r * 0.65, r * 0.32);
            paint(cr, c, 2.5);
            break;
        case 3:  // strawberry
            cairo_move_to(cr, cx - r, cy - r * 0.4);
            cairo_curve_to(cr, cx - r, cy + r * 0.6, cx, cy + r * 1.1, cx, cy + r * 1.1);
            cairo_curve_to(cr, cx, cy + r * 1.1, cx + r, cy + r * 0.6, cx + r, cy - r * 0.4);
            cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.9, cx - r * 0.5, cy - r * 0.9, cx - r, cy - r * 0.4);
            paint(cr, kRed, 3);
            star(cr, cx, cy - r * 0.6, r * 0.45, 0.4, 5);
            paint(cr, kGreen, 2);
            break;
        default: {  // a slice in its own colours: watermelon (5), orange (10)
            const bool melon = n <= 5;
            const double sy = cy - r * 0.3;
            cairo_arc(cr, cx, sy, r * 1.1, 0, M_PI);
            cairo_close_path(cr);
            paint(cr, melon ? hex("#2D9C4A") : hex("#F08A24"), 3);
            cairo_arc(cr, cx, sy, r * 0.88, 0, M_PI);
            cairo_close_path(cr);
            paint(cr, melon ? hex("#EF476F") : hex("#FFC15E"), 0);
            if (melon) {
                for (int i = 0; i < 5; ++i) {
                    const double a = M_PI * (0.18 + i * 0.16);
                    ellipse(cr, cx + std::cos(a) * r * 0.5, sy + std::sin(a) * r * 0.5, r * 0.06, r * 0.1);
                }
                paint(cr, kOutline, 0);
            } else {
                for (int i = 1; i < 5; ++i) {
                    const double a = M_PI * i / 5;
                    cairo_move_to(cr, cx, sy);
                    cairo_line_to(cr, cx + std::cos(a) * r * 0.8, sy + std::sin(a) * r * 0.8);
                }
                setColor(cr, kWhite);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
        }
    }
}

// Fruits 6 to 10 are the shapes of 1 to 5 in another colour and as a pair, so no
// two variants look alike.
void fruit(cairo_t* cr, int n, double w, double h, Rgb c) {
    if (n <= 5) {
        oneFruit(cr, n, w, h, c);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, side ? w * 0.42 : w * 0.02, h * 0.12);
        cairo_scale(cr, 0.56, 0.8);
        oneFruit(cr, n, w, h, c);
        cairo_restore(cr);
    }
}

// Each burger stacks a different set of fillings (cheese, tomato, a second patty)
// and carries a pick with a flag of its own colour.
void burger(cairo_t* cr, int n, double w, double h, Rgb c) {
    const double x = w * 0.12, bw = w * 0.76;
    const double top = h * 0.06;  // the pick's tip; the bottom bun ends at 0.92 of the height
    const Rgb bun = n > 5 ? hex("#A0642D") : hex("#E9A23B");
    const bool cheese = n % 2 == 1, tomato = (n / 2) % 2 == 1, doublePatty = n > 5;
    // The pick and its flag stand above the bun.
    cairo_rectangle(cr, w / 2 - 1.5, top, 3, h * 0.3 - top);
    paint(cr, kWood, 1);
    cairo_move_to(cr, w / 2 + 1.5, top);
    cairo_line_to(cr, w / 2 + w * 0.24, top + h * 0.06);
    cairo_line_to(cr, w / 2 + 1.5, top + h * 0.13);
    cairo_close_path(cr);
    paint(cr, c, 1.5);
    cairo_save(cr);  // a flattened dome, so the pick shows above it
    cairo_translate(cr, w / 2, h * 0.5);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, bw / 2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    paint(cr, bun, 3);
    for (int i = 0; i < 4; ++i) circle(cr, x + bw * (0.25 + i * 0.17), h * 0.42, 2.5);
    paint(cr, kWhite, 0);
    // The fillings share the space down to the bottom bun: the more there are, the thinner each.
    const double layers = 0.06 + (tomato ? 0.07 : 0) + (doublePatty ? 2 : 1) * ((cheese ? 0.04 : 0) + 0.09);
    const double k = std::min(1.0, 0.32 / layers);
    double y = h * 0.5;
    rrect(cr, x - 4, y, bw + 8, h * 0.06 * k, 4);
    paint(cr, kGreen, 2);
    y += h * 0.06 * k;
    if (tomato) {
        rrect(cr, x, y, bw, h * 0.07 * k, 3);
        paint(cr, kRed, 2);
        y += h * 0.07 * k;
    }
    for (int i = 0; i < (doublePatty ? 2 : 1); ++i) {
        if (cheese) {
            cairo_move_to(cr, x - 2, y);
            cairo_line_to(cr, x + bw + 2, y);
            cairo_line_to(cr, x + bw * 0.8, y + h * 0.07 * k);
            cairo_line_to(cr, x + bw * 0.2, y + h * 0.07 * k);
            cairo_close_path(cr);
            paint(cr, kYellow, 2);
            y += h * 0.04 * k;
        }
        rrect(cr, x, y, bw, h * 0.09 * k, 5);
        paint(cr, hex("#6D4C41"), 2.5);
        y += h * 0.09 * k;
    }
    rrect(cr, x, y, bw, h * 0.92 - y, 8);
    paint(cr, bun, 3);
}

// Five cookie shapes (round, square, star, flower, heart-like drop); 1 to 5 have
// chips of their colour, 6 to 10 are iced in it with dark chips.
void cookieShape(cairo_t* cr, int shape, double cx, double cy, double r) {
    switch (shape) {
        case 0:
            circle(cr, cx, cy, r);
            break;
        case 1:
            rrect(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.3);
            break;
        case 2:
            star(cr, cx, cy, r * 1.1, 0.6, 5);
            break;
        case 3:
            star(cr, cx, cy, r * 1.05, 0.78, 8);
            break;
        default:
            cairo_move_to(cr, cx, cy + r);
            cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.5, cy - r * 1.3, cx, cy - r * 0.45);
            cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.3, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
            cairo_close_path(cr);
    }
}

void cookie(cairo_t* cr, int n, double w, double h, Rgb c) {
    const double r = std::min(w, h) * 0.38, cx = w / 2, cy = h / 2 + 4;
    const int shape = (n - 1) % 5;
    const bool iced = n > 5;
    cookieShape(cr, shape, cx, cy, r);
    paint(cr, hex("#D4A373"), 3);
    if (iced) {
        cookieShape(cr, shape, cx, cy, r * 0.75);
        paint(cr, c, 0);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * 1.1 + n;
        circle(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45, r * 0.11);
    }
    paint(cr, iced ? hex("#5D4037") : shade(c, -0.2), 0);
}

template <typename F>
void food(const Pic& p, F draw) {
    const bool icon = p.e.value("icon", false);
    if (icon) {
        rrect(p.cr, 3, 3, p.w - 6, p.h - 6, 14);
        paint(p.cr, kWhite, 2.5);
    }
    draw(p.cr, p.n(), p.w, p.h - (icon ? 0 : 10), p.color());
    if (icon) badge(p.cr, p.w, p.n());  // the panel's choices are numbered, the food in the box is not
}

}  // namespace

void addLunchKinds(KindTable& t) {
    t["fruit"] = [](const Pic& p) { food(p, fruit); };
    t["burger"] = [](const Pic& p) { food(p, burger); };
    t["cookie"] = [](const Pic& p) { food(p, cookie); };
    // The open box seen from above. Its dividers leave one compartment per food
    // spot: the cookie at the left, the fruit in the band along the top, the burger
    // at the bottom right (the spots are 0.28, 0.46 and 0.66 of the width across).
    t["lunchbox"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        rrect(cr, 8, 8, p.w - 16, p.h - 16, 34);
        paint(cr, p.color(), 5);
        rrect(cr, 28, 28, p.w - 56, p.h - 56, 24);
        paint(cr, shade(p.color(), 0.55), 3);
        cairo_move_to(cr, p.w * 0.40, p.h - 28);
        cairo_line_to(cr, p.w * 0.40, p.h * 0.32);
        cairo_line_to(cr, p.w - 28, p.h * 0.32);
        setColor(cr, p.color());
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) motif(cr, p.n(), 60 + i * (p.w - 120) / 4, 18, 8);  // along the rim
        setColor(cr, kWhite);
        cairo_fill(cr);
        if (!p.e.value("filled", false)) return;
        // The map's picture of the activity: a fruit, a burger and a cookie filling their compartments
        // (box points), so that even small it reads as a lunch box at a glance.
        struct Spot {
            void (*draw)(cairo_t*, int, double, double, Rgb);
            double x, y, w, h;
            Rgb color;
        };
        const Spot spots[] = {
            {fruit, 230, 64, 110, 76, kRed}, {burger, 308, 184, 170, 170, kGreen}, {cookie, 106, 184, 130, 117, kRed}};
        for (const Spot& f : spots) {
            cairo_save(cr);
            cairo_translate(cr, (f.x - f.w / 2) * p.w / 460, (f.y - f.h / 2) * p.h / 300);
            cairo_scale(cr, p.w / 460, p.h / 300);
            f.draw(cr, 1, f.w, f.h, f.color);
            cairo_restore(cr);
        }
    };
    t["lid"] = [](const Pic& p) {
        rrect(p.cr, 8, 20, p.w - 16, p.h - 30, 30);
        paint(p.cr, shade(p.color(), -0.1), 4);
        rrect(p.cr, p.w / 2 - 50, 4, 100, 22, 10);
        paint(p.cr, p.color(), 3);
        for (int i = 0; i < 6; ++i) motif(p.cr, p.n(), 50 + i * (p.w - 100) / 5, p.h * 0.6, 14);
        setColor(p.cr, kWhite, 0.8);
        cairo_fill(p.cr);
    };
    t["cutlery"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        const Rgb c = p.color();
        rrect(cr, 80, 18, p.w - 90, 14, 7);
        paint(cr, c, 2.5);
        ellipse(cr, 50, 25, 36, 16);
        paint(cr, kGrey, 2.5);
        rrect(cr, 80, 56, p.w - 90, 14, 7);
        paint(cr, c, 2.5);
        cairo_rectangle(cr, 40, 54, 44, 18);
        paint(cr, kGrey, 2.5);
        for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 8, 52 + i * 6, 34, 3);
        paint(cr, kGrey, 1.5);
    };
    t["drink_bottle"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        rrect(cr, 14, 50, p.w - 28, p.h - 60, 20);
        paint(cr, p.color(), 4);
        rrect(cr, 32, 18, p.w - 64, 36, 8);
        paint(cr, kWhite, 3);
        rrect(cr, 26, 6, p.w - 52, 18, 6);
        paint(cr, shade(p.color(), -0.3), 3);
        rrect(cr, 22, 100, p.w - 44, 50, 10);
        paint(cr, kWhite, 2.5);
        cairo_move_to(cr, p.w / 2, 108);  // a drop on the label; the bottles differ by colour
        cairo_curve_to(cr, p.w / 2 + 8, 120, p.w / 2 + 13, 128, p.w / 2 + 11, 134);
        cairo_arc(cr, p.w / 2, 134, 11, 0, M_PI);
        cairo_curve_to(cr, p.w / 2 - 13, 128, p.w / 2 - 8, 120, p.w / 2, 108);
        paint(cr, p.color(), 2);
    };
    t["sticker"] = [](const Pic& p) {
        ellipse(p.cr, p.w / 2, p.h / 2, p.w / 2 - 4, p.h / 2 - 4);
        paint(p.cr, kWhite, 3);
        const int n = p.n();
        const double cx = p.w / 2, cy = p.h / 2, r = p.h * 0.32;
        if (n % 2) {
            star(p.cr, cx, cy, r * 1.1, 0.45, 5);
        } else {  // a heart
            cairo_move_to(p.cr, cx, cy + r);
            cairo_curve_to(p.cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.3, cx, cy - r * 0.4);
            cairo_curve_to(p.cr, cx + r * 0.6, cy - r * 1.3, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
            cairo_close_path(p.cr);
        }
        paint(p.cr, p.color(), 3);
    };
    t["lunch_button"] = [](const Pic& p) {
        cairo_t* cr = p.cr;
        rrect(cr, 4, 4, p.w - 8, p.h - 8, 24);
        paint(cr, p.color(), 3.5);
        const std::string w = p.str("what");
        nlohmann::json e = {{"n", 1}, {"color", "#FFFFFF"}, {"icon", false}};
        const double bx = 20, by = 12, bw = p.w - 40, bh = p.h - 46;
        // What each category shows, at the natural size of its picture; the last one, the sticker, is
        // also what any other category shows.
        struct Shows {
            const char *what, *kind;
            double w, h;
        };
        static const Shows kShows[] = {{"fruit", "fruit", 120, 80},          {"burger", "burger", 120, 120},
                                       {"cookie", "cookie", 100, 90},        {"box", "lunchbox", 460, 300},
                                       {"cover", "lid", 480, 140},           {"spoon", "cutlery", 260, 90},
                                       {"bottle", "drink_bottle", 100, 220}, {"sticker", "sticker", 110, 90}};
        const Shows* s =
            std::find_if(std::begin(kShows), std::end(kShows) - 1, [&](const Shows& x) { return w == x.what; });
        drawInset(cr, s->kind, e, bx, by, bw, bh, s->w, s->h);
        text(cr, w, 8, p.h - 36, p.w - 16, 20, 15, kWhite, true);
    };
    t["handkerchief"] = [](const Pic& p) {
        rrect(p.cr, 10, 10, p.w - 20, p.h - 20, 8);
        paint(p.cr, kWhite, 3);
        cairo_save(p.cr);
        rrect(p.cr, 10, 10, p.w - 20, p.h - 20, 8);
        cairo_clip(p.cr);
        for (double x = 10; x < p.w - 10; x += 30)
            for (double y = 10; y < p.h - 10; y += 30)
                if ((int(x / 30) + int(y / 30)) % 2 == 0) cairo_rectangle(p.cr, x, y, 30, 30);
        setColor(p.cr, kRed, 0.7);
        cairo_fill(p.cr);
        cairo_restore(p.cr);
        rrect(p.cr, 10, 10, p.w - 20, p.h - 20, 8);
        outlineStroke(p.cr, 3);
    };
}

}  // namespace assetgen
