// draw_helpers.h - drawing pieces shared by the kinds of the morning scenes: the outline stroke,
// the indoor room and its window, a clock's dial, and the flip of screen points into cairo space.
// Where a screen places a child sprite at a point of its parent, the drawing puts the matching
// feature there (e.g. the boy's mouth under his lip child); those points are given from the
// picture's bottom left like the screen's, and converted with Y(h, y).
#pragma once
#include <cairo.h>

#include "canvas.h"

namespace assetgen {

/// Screen y (from the bottom) of a picture of height h into cairo y (from the top).
double Y(double h, double y);

/// Strokes the current path in the outline colour with width lw.
void outlineStroke(cairo_t* cr, double lw);

/// Fills w x h with a striped wall down to floorY and a floor of slanted boards below it.
void room(cairo_t* cr, double w, double h, Rgb wall, Rgb floor, double floorY);

/// A w x h window with a cross frame centred at (cx, cy); night shows a dark sky.
void window(cairo_t* cr, double cx, double cy, double w, double h, bool night);

/// The twelve hour marks of a clock of radius r centred at (cx, cy), from r * in (r * quarterIn for
/// the quarters) out to r * out, in the outline colour.
void clockMarks(cairo_t* cr, double cx, double cy, double r, double in, double quarterIn, double out);

/// A clock hand: its angle clockwise from twelve and its length as a part of the clock's radius.
struct ClockHand {
    double angle, length;
};

/// Two hands from the centre of a clock of radius r, stroked at width lw, and the red pin of radius
/// `pin` that holds them.
void clockHands(cairo_t* cr, double cx, double cy, double r, ClockHand a, ClockHand b, double lw, double pin);

}  // namespace assetgen
