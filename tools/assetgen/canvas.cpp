// canvas.cpp - see canvas.h.
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

// Builds shapes as cairo paths and colours them in a separate step. The shape functions only
// append to the current path, so several shapes can be gathered and filled together; paint and
// outlinedLine then use the path up. text makes and fills its own path at once, so it has to start
// with none pending. The constants get external linkage from the extern declaration in canvas.h.
const Rgb kOutline{0.2, 0.22, 0.28}, kSkin{1.0, 0.82, 0.64}, kHair{0.42, 0.24, 0.15}, kWhite{1, 1, 1},
    kWood{0.79, 0.55, 0.31}, kRed{0.91, 0.31, 0.36}, kBlue{0.30, 0.59, 1.0}, kGreen{0.42, 0.80, 0.47},
    kYellow{1.0, 0.85, 0.24}, kOrange{0.98, 0.63, 0.25}, kPurple{0.61, 0.36, 0.90}, kPink{1.0, 0.56, 0.69},
    kGrey{0.6, 0.62, 0.66};

Rgb hex(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return {0.5, 0.5, 0.5};
    // Each shift picks one byte: #FF8000 gives 255/255 = 1, then 128/255, about 0.5, then 0.
    const long v = std::strtol(s.c_str() + 1, nullptr, 16);
    return {static_cast<double>((v >> 16) & 255) / 255.0, static_cast<double>((v >> 8) & 255) / 255.0,
            static_cast<double>(v & 255) / 255.0};
}

Rgb shade(Rgb c, double t) {
    if (t >= 0) return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
    return {c.r * (1 + t), c.g * (1 + t), c.b * (1 + t)};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius whose corners do not overlap: a 24 x 37 box
    // asked for 30 gets 12.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state that stops later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before the caller strokes, or rx and ry would stretch the outline; the path itself
    // survives the restore.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void star(cairo_t* cr, double cx, double cy, double r, double inner, int points) {
    cairo_new_sub_path(cr);
    // Corners alternate between the outer and inner radius from the top on; 5 points give 10
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void trapezoid(cairo_t* cr, double w, double top, double topInset, double bottom, double bottomInset) {
    cairo_move_to(cr, topInset, top);
    cairo_line_to(cr, w - topInset, top);
    cairo_line_to(cr, w - bottomInset, bottom);
    cairo_line_to(cr, bottomInset, bottom);
    cairo_close_path(cr);
}

void paint(cairo_t* cr, Rgb c, double lw, double alpha) {
    setColor(cr, c, alpha);
    if (lw > 0) {
        // Keeps the path for the stroke, which is centred on it, so half of lw falls outside the
        // shape.
        cairo_fill_preserve(cr);
        setColor(cr, kOutline, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void outlinedLine(cairo_t* cr, Rgb c, double outer, double inner) {
    setColor(cr, kOutline);
    cairo_set_line_width(cr, outer);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, inner);
    cairo_stroke(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, Rgb c, bool outline) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("DejaVu Sans Bold");
    for (;;) {
        pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_text(layout, s.c_str(), -1);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(layout, &tw, &th);
        // Width and height must both fit, else the size drops by a tenth: 44, 39.6, 35.64. At 5 or
        // less the text is drawn even if too large, which ends the loop.
        if ((tw <= w && th <= h) || size <= 5) {
            cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
            pango_cairo_layout_path(cr, layout);
            if (outline) {
                setColor(cr, kOutline);
                cairo_set_line_width(cr, std::max(2.0, size / 6));
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Stroked before the fill, which then covers the inner half of the line and keeps
                // the letters at full weight.
                cairo_stroke_preserve(cr);
            }
            setColor(cr, c);
            cairo_fill(cr);
            break;
        }
        size *= 0.9;
    }
    pango_font_description_free(fd);
    g_object_unref(layout);
}

}  // namespace assetgen
