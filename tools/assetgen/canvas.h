// canvas.h - small cairo helpers shared by the picture kinds: colours of the palette, shapes with a
// dark friendly outline, and text through pango. Coordinates are cairo's (origin top-left, y down).
#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

/// Parses "#RRGGBB"; anything else gives mid grey.
Rgb hex(const std::string& s);
/// Mixes c with white (t > 0) or black (t < 0) by |t|.
Rgb shade(Rgb c, double t);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double r, double inner, int points);
/// Adds a trapezoid symmetric about the middle of a w-wide picture: its top edge at y `top` runs from
/// x `topInset` to w - topInset, its bottom edge at y `bottom` from `bottomInset` to w - bottomInset.
void trapezoid(cairo_t* cr, double w, double top, double topInset, double bottom, double bottomInset);
/// Fills the current path with c and strokes it with the outline colour (width lw; 0 = no outline).
void paint(cairo_t* cr, Rgb c, double lw = 3.0, double alpha = 1.0);
/// Strokes the current path as a line of colour c and width `inner` inside an outline of width `outer`.
void outlinedLine(cairo_t* cr, Rgb c, double outer, double inner);
/// Draws text centred in the box (x, y, w, h), fitted to its width; bold font of the given size.
void text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, Rgb c,
          bool outline = false);

extern const Rgb kOutline, kSkin, kHair, kWhite, kWood, kRed, kBlue, kGreen, kYellow, kOrange, kPurple, kPink, kGrey;

}  // namespace assetgen
