// draw_helpers.cpp - see draw_helpers.h.
#include "draw_helpers.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Draws pieces that several pictures share, using the path and paint helpers of canvas. room,
// window, clockMarks and clockHands need an empty path at the start, since anything pending would
// be drawn with their first fill or stroke, and they leave it empty again. outlineStroke is the
// exception: it strokes what its caller has gathered.
double Y(double h, double y) {
    return h - y;
}

void outlineStroke(cairo_t* cr, double lw) {
    setColor(cr, kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void room(cairo_t* cr, double w, double h, Rgb wall, Rgb floor, double floorY) {
    setColor(cr, wall);
    cairo_paint(cr);
    // One path and one fill for all stripes, each 20 wide with 28 of bare wall after it.
    for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, 0, 20, floorY);
    }
    setColor(cr, kWhite, 0.12);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    paint(cr, floor, 0);
    for (double x = 0; x < w; x += 120) {
        cairo_move_to(cr, x, floorY);
        cairo_line_to(cr, x - 60, h);
    }
    setColor(cr, shade(floor, -0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void window(cairo_t* cr, double cx, double cy, double w, double h, bool night) {
    rrect(cr, cx - w / 2, cy - h / 2, w, h, 10);
    paint(cr, night ? hex("#1B2A49") : hex("#8FD3FF"), 8);
    if (!night) {  // the morning outside: a sun and a cloud, behind the frame
        cairo_save(cr);
        // The paint above used the frame path up, so it is built again as the clip; the restore
        // lifts the clip before the cross is drawn.
        rrect(cr, cx - w / 2, cy - h / 2, w, h, 10);
        cairo_clip(cr);
        const double r = std::min(w, h) * 0.11;
        circle(cr, cx + w * 0.28, cy - h * 0.3, r);
        paint(cr, kYellow, 2.5);
        circle(cr, cx - w * 0.3, cy + h * 0.22, r * 0.8);
        circle(cr, cx - w * 0.18, cy + h * 0.17, r);
        circle(cr, cx - w * 0.06, cy + h * 0.22, r * 0.8);
        setColor(cr, kWhite);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx + w / 2, cy);
    outlineStroke(cr, 8);
}

void clockMarks(cairo_t* cr, double cx, double cy, double r, double in, double quarterIn, double out) {
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve, so x takes the sine and y minus the cosine: i = 3 is
        // 90 degrees, right of the centre, and starts at quarterIn.
        const double a = i * M_PI / 6, from = i % 3 ? r * in : r * quarterIn;
        cairo_move_to(cr, cx + std::sin(a) * from, cy - std::cos(a) * from);
        cairo_line_to(cr, cx + std::sin(a) * r * out, cy - std::cos(a) * r * out);
    }
    outlineStroke(cr, 3);
}

void clockHands(cairo_t* cr, double cx, double cy, double r, ClockHand a, ClockHand b, double lw, double pin) {
    for (const ClockHand& hand : {a, b}) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::sin(hand.angle) * r * hand.length, cy - std::cos(hand.angle) * r * hand.length);
    }
    outlineStroke(cr, lw);
    // Drawn last to cover the point where the hands meet.
    circle(cr, cx, cy, pin);
    paint(cr, kRed, 0);
}

}  // namespace assetgen
