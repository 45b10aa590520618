// kinds_morning.cpp - the morning routine: the boy and his face frames, clothes, the rooms and the
// things in them (lamp, curtain, bed, toothbrush, glass, breakfast, school things ...).
// Where a screen places a child sprite at a point of its parent, the drawing puts the matching
// feature there (e.g. the boy's mouth under his lip child); those points are given from the
// picture's bottom left like the screen's, and converted with Y(h, y).
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// Draws the pictures of the morning routine as cairo vector shapes and registers one drawing
// function per kind name in a table. Each entry receives a Pic with the drawing context, the size
// and the JSON parameters, and picks its variant from those: a frame number, a category or a flag.
// The helpers above the table hold shapes that are longer or shared, such as the standing boy, the
// clothes and the striped room. Category icons and level buttons reuse other kinds by name through
// drawInset with a small JSON entry built on the spot. Later shapes cover earlier ones, so the
// order of the painting calls decides what is in front.
double Y(double h, double y) { return h - y; }

// Strokes the current path and, as cairo_stroke does, clears it, so the caller must build the path
// just before. The outline colour and the width stay set on the context afterwards.
void outlineStroke(cairo_t* cr, double lw) {
  setColor(cr, kOutline);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

// A standing boy in a w x h box whose head is centred at (hx, hy) with radius hr (cairo space).
void boyFigure(cairo_t* cr, double w, double h, double hx, double hy, double hr, Rgb shirt, Rgb pants, bool eyes,
               bool mouth) {
  // Proportions hang on the head radius: with hr 78 the body is 78 * 1.7 = 132.6 wide, the 133
  // that the worn clothes are sized to. The body starts 0.9 radii below the head centre, so the
  // head painted later overlaps its top and no gap shows at the neck.
  const double bodyTop = hy + hr * 0.9, bodyW = hr * 1.7;
  // The legs take the lower half of what is left between the body top and the picture's bottom, so
  // a taller picture stretches body and legs but not the head.
  const double legTop = bodyTop + (h - bodyTop) * 0.5;
  // legs and shoes
  cairo_rectangle(cr, hx - bodyW * 0.42, legTop, bodyW * 0.36, h - legTop - h * 0.04);
  cairo_rectangle(cr, hx + bodyW * 0.06, legTop, bodyW * 0.36, h - legTop - h * 0.04);
  paint(cr, pants, 3);
  // The shoes reach from 0.055 h to 0.005 h above the bottom, which covers the leg ends at 0.04 h.
  ellipse(cr, hx - bodyW * 0.26, h - h * 0.03, bodyW * 0.26, h * 0.025);
  ellipse(cr, hx + bodyW * 0.26, h - h * 0.03, bodyW * 0.26, h * 0.025);
  paint(cr, kOutline, 0);
  // arms
  cairo_rectangle(cr, hx - bodyW * 0.72, bodyTop + 8, bodyW * 0.22, (legTop - bodyTop) * 0.95);
  cairo_rectangle(cr, hx + bodyW * 0.5, bodyTop + 8, bodyW * 0.22, (legTop - bodyTop) * 0.95);
  paint(cr, kSkin, 3);
  // body
  rrect(cr, hx - bodyW / 2, bodyTop, bodyW, legTop - bodyTop + 10, hr * 0.3);
  paint(cr, shirt, 3);
  // neck, head, ears, hair
  circle(cr, hx - hr * 0.98, hy + hr * 0.05, hr * 0.18);
  circle(cr, hx + hr * 0.98, hy + hr * 0.05, hr * 0.18);
  paint(cr, kSkin, 3);
  circle(cr, hx, hy, hr);
  paint(cr, kSkin, 3);
  // With y pointing down, angles from just over pi to just under 2 pi run from the left over the
  // top to the right. The curve then returns to the left as the fringe, and closing the path gives
  // the hair one filled shape.
  cairo_arc(cr, hx, hy - hr * 0.05, hr * 1.02, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, hx + hr * 0.6, hy - hr * 0.6, hx - hr * 0.2, hy - hr * 0.4, hx - hr * 1.0, hy - hr * 0.2);
  cairo_close_path(cr);
  paint(cr, kHair, 3);
  ellipse(cr, hx - hr * 0.55, hy + hr * 0.35, hr * 0.15, hr * 0.09);
  ellipse(cr, hx + hr * 0.55, hy + hr * 0.35, hr * 0.15, hr * 0.09);
  // The cheeks are filled directly, without an outline, and half transparent so that the skin
  // tints them.
  setColor(cr, kPink, 0.6);
  cairo_fill(cr);
  // Eyes and mouth are optional because some pictures get them from sprites laid on top; drawing
  // them here as well would show two sets.
  if (eyes) {
    for (int s = -1; s <= 1; s += 2) {
      ellipse(cr, hx + s * hr * 0.3, hy + hr * 0.02, hr * 0.13, hr * 0.16);
      paint(cr, kWhite, 2.5);
      circle(cr, hx + s * hr * 0.3, hy + hr * 0.05, hr * 0.07);
      paint(cr, kOutline, 0);
    }
  }
  if (mouth) {
    // From 0.2 to pi - 0.2 the arc passes through the bottom of the circle, which makes a smile.
    cairo_arc(cr, hx, hy + hr * 0.4, hr * 0.22, 0.2, M_PI - 0.2);
    outlineStroke(cr, 3);
  }
}

// Works out a box (ox, oy, w, h) for the garment, draws the garment in fractions of that box, then
// adds the number badge in whole-picture coordinates. A category other than hat, shirt or pants is
// drawn as shoes.
void clothes(const Pic& p) {
  cairo_t* cr = p.cr;
  const std::string cat = p.str("cat");
  const Rgb c = p.color();
  const int n = p.n();
  const bool framed = p.e.value("framed", false);
  double w = p.w, h = p.h, ox = 0, oy = 0;
  if (p.e.value("worn", false)) {  // sized to the dressup boy: body 133 wide, legs 112, feet 74 apart
    // The widths come from the fractions used below. Pants hems span 0.2 to 0.8 of the width, so
    // 190 gives 114, just over the 112 of the legs. The two shoes start 0.46 of the width apart,
    // so 160 gives 73.6, the distance between the feet. Changing those fractions means changing
    // these numbers too.
    w = cat == "pants" ? 190 : cat == "shoes" ? 160 : p.w;
    ox = (p.w - w) / 2;
    if (cat == "hat") oy = p.h * 0.14;  // the brim rests on the head top
  }
  // Runs after the worn case and overwrites the same four values, so framed wins when both flags
  // are set. The box stops at 0.8 of the height and leaves a white margin below the garment.
  if (framed) {
    rrect(cr, 3, 3, p.w - 6, p.h - 6, 16);
    paint(cr, kWhite, 3);
    ox = p.w * 0.12;
    oy = p.h * 0.08;
    w = p.w * 0.76;
    h = p.h * 0.72;
  }
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  if (cat == "hat") {  // a cap: crown and brim
    // The crown's radius follows the width but its base follows the height. In a 130 x 120 box its
    // top is at 86.4 - 44.2 = 42.2; a box much wider than it is high would push the crown out at
    // the top.
    cairo_arc(cr, w * 0.48, h * 0.72, w * 0.34, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    paint(cr, c, 3);
    ellipse(cr, w * 0.7, h * 0.74, w * 0.28, h * 0.07);
    paint(cr, shade(c, -0.25), 3);
    circle(cr, w * 0.48, h * 0.72 - w * 0.34, w * 0.04);
    paint(cr, kWhite, 2);
  } else if (cat == "shirt") {  // a T-shirt
    const double l = w * 0.2, r = w * 0.8, t = h * 0.12, b = h * 0.95;
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, w * 0.4, t);
    cairo_curve_to(cr, w * 0.45, t + h * 0.1, w * 0.55, t + h * 0.1, w * 0.6, t);
    cairo_line_to(cr, r, t);
    cairo_line_to(cr, w * 0.98, h * 0.38);
    cairo_line_to(cr, r + 2, h * 0.45);
    cairo_line_to(cr, r - w * 0.04, b);
    cairo_line_to(cr, l + w * 0.04, b);
    cairo_line_to(cr, l - 2, h * 0.45);
    cairo_line_to(cr, w * 0.02, h * 0.38);
    cairo_close_path(cr);
    paint(cr, c, 3);
    star(cr, w * 0.5, h * 0.55, h * 0.14, 0.45, 5);
    paint(cr, kWhite, 2);
  } else if (cat == "pants") {
    cairo_move_to(cr, w * 0.25, h * 0.05);
    cairo_line_to(cr, w * 0.75, h * 0.05);
    cairo_line_to(cr, w * 0.8, h * 0.95);
    cairo_line_to(cr, w * 0.56, h * 0.95);
    // This point is the crotch: the outline climbs from one hem to 0.35 of the height and goes
    // down again, which separates the legs.
    cairo_line_to(cr, w * 0.5, h * 0.35);
    cairo_line_to(cr, w * 0.44, h * 0.95);
    cairo_line_to(cr, w * 0.2, h * 0.95);
    cairo_close_path(cr);
    paint(cr, c, 3);
    cairo_rectangle(cr, w * 0.25, h * 0.05, w * 0.5, h * 0.08);
    paint(cr, shade(c, -0.3), 2);
  } else {  // shoes: a pair
    for (int s = 0; s < 2; ++s) {
      const double x = s == 0 ? w * 0.08 : w * 0.54;
      cairo_move_to(cr, x, h * 0.78);
      cairo_line_to(cr, x, h * 0.45);
      cairo_line_to(cr, x + w * 0.18, h * 0.45);
      cairo_curve_to(cr, x + w * 0.22, h * 0.6, x + w * 0.38, h * 0.6, x + w * 0.38, h * 0.78);
      cairo_close_path(cr);
      paint(cr, c, 3);
      cairo_rectangle(cr, x - 1, h * 0.74, w * 0.4, h * 0.08);
      paint(cr, kWhite, 2);
    }
  }
  // Undoes the shift to the garment box; without it the badge would move with the worn or framed
  // offset instead of staying in the picture's top right corner.
  cairo_restore(cr);
  // the number that tells family members apart
  const double r = std::max(8.0, std::min(p.w, p.h) * 0.13);
  circle(cr, p.w - r - 3, r + 3, r);
  paint(cr, kYellow, 2);
  text(cr, std::to_string(n), p.w - 2 * r - 3, 3, 2 * r, 2 * r, r * 1.2, kOutline);
}

// Draws one school item centred in a w x h box, chosen by name; a name not matched by the earlier
// branches comes out as scissors.
void schoolThing(cairo_t* cr, const std::string& t, double w, double h) {
  if (t == "book" || t == "notebook") {
    rrect(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.76, 6);
    paint(cr, t == "book" ? kRed : kGreen, 3);
    cairo_rectangle(cr, w * 0.18, h * 0.12, w * 0.1, h * 0.76);
    paint(cr, shade(t == "book" ? kRed : kGreen, -0.3), 2);
    if (t == "notebook")
      for (int i = 0; i < 4; ++i) circle(cr, w * 0.23, h * (0.25 + i * 0.15), 3);
    // Fills the notebook's binding holes, which sit at 0.25, 0.40, 0.55 and 0.70 of the height on
    // the darker spine.
    paint(cr, kWhite, 0);
    cairo_rectangle(cr, w * 0.38, h * 0.3, w * 0.34, h * 0.12);
    paint(cr, kWhite, 2);
  } else if (t == "pencil" || t == "crayons") {
    const int k = t == "pencil" ? 1 : 3;
    const Rgb cs[3] = {kYellow, kBlue, kRed};
    for (int i = 0; i < k; ++i) {
      cairo_save(cr);
      // Spreads the items evenly around the middle: one pencil gets offset 0, three crayons get
      // -18, 0 and 18. Together with the rotation of -0.6, -0.3 and 0 radians they form a fan. The
      // shapes below are relative to this moved origin, so each round needs its own save and
      // restore.
      cairo_translate(cr, w / 2 + (i - (k - 1) / 2.0) * 18, h / 2);
      cairo_rotate(cr, -0.6 + i * 0.3);
      cairo_rectangle(cr, -w * 0.32, -7, w * 0.52, 14);
      paint(cr, k == 1 ? kYellow : cs[i], 2.5);
      cairo_move_to(cr, w * 0.2, -7);
      cairo_line_to(cr, w * 0.36, 0);
      cairo_line_to(cr, w * 0.2, 7);
      cairo_close_path(cr);
      paint(cr, kSkin, 2.5);
      cairo_restore(cr);
    }
  } else if (t == "ruler") {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.3);
    cairo_rectangle(cr, -w * 0.42, -12, w * 0.84, 24);
    paint(cr, kYellow, 3);
    // Nine ticks run from -0.36 w to 0.36 w. Even ones are 12 long and odd ones 8, like full and
    // half marks.
    for (int i = 0; i < 9; ++i) {
      cairo_move_to(cr, -w * 0.36 + i * w * 0.09, -12);
      cairo_line_to(cr, -w * 0.36 + i * w * 0.09, i % 2 ? -4 : 0);
    }
    outlineStroke(cr, 2);
    cairo_restore(cr);
  } else if (t == "eraser") {
    rrect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.36, 8);
    paint(cr, kPink, 3);
    cairo_rectangle(cr, w * 0.5, h * 0.3, w * 0.3, h * 0.36);
    paint(cr, kBlue, 3);
  } else if (t == "lunchbox") {
    rrect(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.5, 10);
    paint(cr, kOrange, 3);
    cairo_arc(cr, w / 2, h * 0.3, w * 0.14, M_PI, 2 * M_PI);
    outlineStroke(cr, 5);
  } else if (t == "bottle") {
    rrect(cr, w * 0.36, h * 0.22, w * 0.28, h * 0.66, 10);
    paint(cr, kBlue, 3);
    cairo_rectangle(cr, w * 0.41, h * 0.1, w * 0.18, h * 0.12);
    paint(cr, kRed, 3);
  } else {  // scissors
    circle(cr, w * 0.3, h * 0.7, h * 0.13);
    circle(cr, w * 0.5, h * 0.75, h * 0.13);
    paint(cr, kRed, 3);
    // The blades are two separate lines stroked together, after the handles so that they lie over
    // the rings.
    cairo_move_to(cr, w * 0.34, h * 0.6);
    cairo_line_to(cr, w * 0.78, h * 0.15);
    cairo_move_to(cr, w * 0.46, h * 0.63);
    cairo_line_to(cr, w * 0.62, h * 0.12);
    setColor(cr, kGrey);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
}

// Paints a striped wall down to floorY and a boarded floor below it. cairo_paint covers the whole
// surface, so a background must call this before it draws anything else.
void room(cairo_t* cr, double w, double h, Rgb wall, Rgb floor, double floorY) {
  setColor(cr, wall);
  cairo_paint(cr);
  for (double x = 0; x < w; x += 48) {
    cairo_rectangle(cr, x, 0, 20, floorY);
  }
  setColor(cr, kWhite, 0.12);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  paint(cr, floor, 0);
  // Each board line leans 60 pixels to the left on its way down, which gives the floor some depth.
  for (double x = 0; x < w; x += 120) {
    cairo_move_to(cr, x, floorY);
    cairo_line_to(cr, x - 60, h);
  }
  setColor(cr, shade(floor, -0.2));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Takes the centre of the window, not a corner. The glass is dark blue at night and light blue by
// day.
void window(cairo_t* cr, double cx, double cy, double w, double h, bool night) {
  rrect(cr, cx - w / 2, cy - h / 2, w, h, 10);
  paint(cr, night ? hex("#1B2A49") : hex("#8FD3FF"), 8);
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_line_to(cr, cx + w / 2, cy);
  outlineStroke(cr, 8);
}

}  // namespace

// Fills the table with the kinds of this part of the game. The string keys are also the names that
// drawInset is given further down, so renaming a kind means changing those uses too.
void addMorningKinds(KindTable& t) {
  // boy.png: lip child at (196, 397) and eye child at (197, 487) from the bottom left.
  t["boy"] = [](const Pic& p) {
    // The mouth is left out because the lip child supplies it. It sits at 397 from the bottom, 73
    // below the head centre at 470 and well inside the radius of 150.
    boyFigure(p.cr, p.w, p.h, 197, Y(p.h, 470), 150, kBlue, hex("#3D5A80"), true, false);
  };
  t["boy_small"] = [](const Pic& p) {
    boyFigure(p.cr, p.w, p.h, 62, 50, 42, kWhite, kWhite, true, true);
  };
  // dressup_boy.png: face overlays at (145, 341): eyes drawn at overlay (40|80, 45), mouth at (60, 90).
  t["boy_dressup"] = [](const Pic& p) {
    // The face overlay is 120 square in effect, with its middle (60, 60) on the point (145, 341).
    // The head centre lies 8 lower than that point. boyFigure would put the eyes 0.3 * 78 = 23.4
    // from the middle, so they are drawn here instead, where the overlay expects them.
    boyFigure(p.cr, p.w, p.h, 145, Y(p.h, 341) + 8, 78, hex("#F1F1F1"), hex("#F1F1F1"), false, false);
    for (int s = -1; s <= 1; s += 2) {
      // Overlay x 40 is 20 left of the overlay's middle, so that eye goes to 145 - 20 = 125;
      // overlay y 45 is 15 above the middle, hence the -15. Moving these eyes means moving the
      // lids in face_overlay as well.
      ellipse(p.cr, 145 + s * 20, Y(p.h, 341) - 15, 10, 13);
      paint(p.cr, kWhite, 2.5);
      circle(p.cr, 145 + s * 20, Y(p.h, 341) - 13, 5.5);
      paint(p.cr, kOutline, 0);
    }
  };
  t["face_overlay"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    if (p.str("part") == "eyes") {  // blink frames: half, closed, half
      const double f = p.v() == 1 ? 1.0 : 0.55;
      for (int s = -1; s <= 1; s += 2) {
        // Draws just a skin-coloured lid from y 30 downwards. Closed it ends at 60 and covers the
        // whole eye, which spans 32 to 58; at 0.55 it ends at 46.5 and leaves the lower half
        // visible.
        cairo_rectangle(cr, 60 + s * 20 - 12, 45 - 15, 24, 30 * f);
        paint(cr, kSkin, 0);
        cairo_move_to(cr, 60 + s * 20 - 11, 45 - 15 + 30 * f);
        cairo_line_to(cr, 60 + s * 20 + 11, 45 - 15 + 30 * f);
        outlineStroke(cr, 3);
      }
    } else if (p.v() == 0) {
      cairo_arc(cr, 60, 84, 16, 0.3, M_PI - 0.3);
      outlineStroke(cr, 3.5);
    } else {
      ellipse(cr, 60, 92, 14, 10);
      paint(cr, hex("#7A1F2B"), 3);
    }
  };
  t["eyes"] = [](const Pic& p) {  // eye_Close_1..3: lids closing over the boy's eyes at x 30 and 90
    // Frames 0, 1 and 2 give 0.45, 0.725 and 1.0, so the lid reaches 23.4, 37.7 and then the full
    // 52 pixels down. The line at the lid's lower edge follows the same factor.
    const double f = 0.45 + 0.275 * p.v();
    for (int s = 0; s < 2; ++s) {
      const double cx = 30 + s * 60, cy = p.h / 2;
      cairo_rectangle(p.cr, cx - 22, cy - 26, 44, 52 * f);
      paint(p.cr, kSkin, 0);
      cairo_move_to(p.cr, cx - 20, cy - 26 + 52 * f);
      cairo_line_to(p.cr, cx + 20, cy - 26 + 52 * f);
      outlineStroke(p.cr, 3);
    }
  };
  t["eyes_small"] = [](const Pic& p) {  // eye_1 open, eye_2 half, eye_3 closed
    for (int s = 0; s < 2; ++s) {
      const double cx = 16 + s * 32, cy = p.h / 2;
      // The skin disc goes first and hides an open eye beneath it; otherwise its rim would show
      // around the flatter half-open one or the closed line.
      circle(p.cr, cx, cy, 10);
      paint(p.cr, kSkin, 0);
      if (p.v() == 2) {
        cairo_arc(p.cr, cx, cy - 2, 8, 0.3, M_PI - 0.3);
        outlineStroke(p.cr, 2.5);
      } else {
        ellipse(p.cr, cx, cy, 7, p.v() == 0 ? 8 : 4);
        paint(p.cr, kWhite, 2);
        circle(p.cr, cx, cy, 3);
        paint(p.cr, kOutline, 0);
      }
    }
  };
  t["lips"] = [](const Pic& p) {
    if (p.v() == 0) {
      // Frame 0 is a closed smile; other frames show an open mouth. The arc's lowest point is at
      // 0.15 h + 0.32 w, so the picture must not be much wider than about two and a half times its
      // height.
      cairo_arc(p.cr, p.w / 2, p.h * 0.15, p.w * 0.32, 0.5, M_PI - 0.5);
      outlineStroke(p.cr, 4);
    } else {
      ellipse(p.cr, p.w / 2, p.h / 2, p.w * 0.28, p.h * 0.36);
      paint(p.cr, hex("#7A1F2B"), 3);
      // The teeth are a band whose corners stay inside the mouth ellipse, so they need no
      // clipping.
      cairo_rectangle(p.cr, p.w * 0.36, p.h * 0.2, p.w * 0.28, p.h * 0.16);
      paint(p.cr, kWhite, 0);
    }
  };
  t["clothes"] = clothes;
  t["category_icon"] = [](const Pic& p) {
    rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 20);
    paint(p.cr, p.color(), 3);
    // The garment is white on a panel in the category's colour. Neither worn nor framed is given,
    // so clothes uses the full box, and n is passed on for its badge.
    nlohmann::json e = {{"cat", p.str("cat")}, {"color", "#FFFFFF"}, {"n", p.n()}};
    drawInset(p.cr, "clothes", e, 16, 8, p.w - 32, p.h - 22, 120, 100);
  };
  t["school_thing"] = [](const Pic& p) {
    schoolThing(p.cr, p.str("thing"), p.w, p.h);
    circle(p.cr, 12, 12, 10);
    paint(p.cr, kYellow, 2);
    text(p.cr, std::to_string(p.n()), 2, 2, 20, 20, 12, kOutline);
  };
  t["schoolbag"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    const Rgb c = p.color();
    const bool open = p.e.value("open", false);
    rrect(cr, p.w * 0.12, p.h * 0.2, p.w * 0.76, p.h * 0.74, 24);
    paint(cr, c, 4);
    rrect(cr, p.w * 0.25, p.h * 0.58, p.w * 0.5, p.h * 0.26, 10);
    paint(cr, shade(c, -0.2), 3);
    if (open) {  // the mouth of the bag at its top, where the bag zone is
      ellipse(cr, p.w / 2, p.h * 0.22, p.w * 0.34, p.h * 0.09);
      paint(cr, hex("#26303A"), 3);
      cairo_move_to(cr, p.w * 0.16, p.h * 0.2);
      cairo_curve_to(cr, p.w * 0.2, 0, p.w * 0.8, 0, p.w * 0.84, p.h * 0.12);
      outlineStroke(cr, 3);
    } else {
      // The flap is painted after the bag body and the pocket. Its curve peaks at about 0.12 h,
      // above the body's top at 0.2 h, so the flap hides that edge.
      cairo_move_to(cr, p.w * 0.12, p.h * 0.32);
      cairo_curve_to(cr, p.w * 0.12, p.h * 0.05, p.w * 0.88, p.h * 0.05, p.w * 0.88, p.h * 0.32);
      cairo_line_to(cr, p.w * 0.88, p.h * 0.45);
      cairo_line_to(cr, p.w * 0.12, p.h * 0.45);
      cairo_close_path(cr);
      paint(cr, shade(c, 0.2), 4);
      rrect(cr, p.w * 0.45, p.h * 0.4, p.w * 0.1, p.h * 0.1, 3);
      paint(cr, kYellow, 2);
    }
  };
  t["level_button"] = [](const Pic& p) {
    // The names and the sizes below are parallel arrays, read with the same index. A new level
    // needs an entry in both and a higher upper limit in the clamp.
    static const char* kinds[] = {"lamp", "toothbrush", "food_item", "lunchbox", "clothes", "schoolbag", "bus"};
    static const double nat[][2] = {{120, 190}, {300, 80}, {96, 130}, {460, 300}, {130, 120}, {190, 190}, {510, 250}};
    // Limits the number to 1..7 before it becomes an index: 0 is treated as 1 and shows the lamp,
    // 9 is treated as 7 and shows the bus. The badge still prints the number as given.
    const int k = std::clamp(p.n(), 1, 7) - 1;
    rrect(p.cr, 6, 14, p.w - 12, p.h - 20, 26);
    paint(p.cr, p.color(), 4);
    rrect(p.cr, 18, 30, p.w - 36, p.h - 62, 18);
    paint(p.cr, kWhite, 3);
    // One entry serves every level: a kind reads the fields it knows, such as "on" for the lamp or
    // "paste" for the toothbrush. The inner braces of "arches" become JSON arrays, not an object,
    // because their first elements are numbers.
    nlohmann::json e = {{"on", true}, {"food", "milk"}, {"cat", "shirt"}, {"color", "#4D96FF"}, {"open", false},
                        {"arches", {{126, 9}, {384, 9}}}, {"n", p.n()}, {"paste", true}};
    drawInset(p.cr, kinds[k], e, 24, 34, p.w - 48, p.h - 72, nat[k][0], nat[k][1]);
    circle(p.cr, p.w / 2, p.h - 22, 18);
    paint(p.cr, kYellow, 3);
    text(p.cr, std::to_string(p.n()), p.w / 2 - 15, p.h - 38, 30, 32, 24, kOutline);
  };
  t["lamp"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    const bool on = p.e.value("on", false);
    if (on) {
      // The glow fades to fully transparent at radius 60. A gradient repeats its last colour
      // beyond that, so painting the whole surface adds nothing outside the circle. It comes first
      // to stay behind the lamp.
      cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2, 60, 5, p.w / 2, 60, 60);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      // The context holds its own reference to the source, so this releases only the one from
      // creation; without it each lit lamp would leak a pattern.
      cairo_pattern_destroy(g);
    }
    ellipse(cr, p.w / 2, p.h - 14, 40, 10);
    paint(cr, kWood, 3);
    // The pole begins at 86, under the shade that ends at 92, and ends at the middle of the foot,
    // so no gaps show at either end.
    cairo_rectangle(cr, p.w / 2 - 6, 86, 12, p.h - 100);
    paint(cr, kGrey, 3);
    cairo_move_to(cr, p.w / 2 - 26, 18);
    cairo_line_to(cr, p.w / 2 + 26, 18);
    cairo_line_to(cr, p.w / 2 + 50, 92);
    cairo_line_to(cr, p.w / 2 - 50, 92);
    cairo_close_path(cr);
    paint(cr, on ? hex("#FFE66D") : hex("#7B6D8D"), 3.5);
  };
  t["curtain"] = [](const Pic& p) {  // frame 1 closed, 5 open
    cairo_t* cr = p.cr;
    // Maps frames 1..5 to 0..1, and each half then shrinks from 1/2 to 1/8 of the width. At 400
    // wide that is 200, 125 and 50 for frames 1, 3 and 5. When closed, the halves cover 4..204 and
    // 196..396, so they overlap in the middle.
    const double open = (p.v() - 1) / 4.0;
    const double dw = p.w / 2 * (1 - 0.75 * open);
    cairo_rectangle(cr, 0, 6, p.w, 12);
    paint(cr, kWood, 3);
    for (int s = 0; s < 2; ++s) {
      const double x0 = s == 0 ? 4 : p.w - 4 - dw;
      rrect(cr, x0, 16, dw, p.h - 30, 8);
      paint(cr, hex("#9B5DE5"), 3);
      // The folds stand a fifth of the half's width apart. The -4 keeps a fifth line from landing
      // on the outer edge through rounding, which leaves four as long as the half is wider than
      // 20.
      for (double x = x0 + dw / 5; x < x0 + dw - 4; x += dw / 5) {
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x, p.h - 18);
      }
      setColor(cr, shade(kPurple, -0.25));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  };
  // boy-sleeping.png: his eye child at (117, 104) from the bottom left.
  t["boy_sleeping"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    rrect(cr, 150, Y(p.h, 150), 330, 110, 40);
    paint(cr, hex("#A0C4FF"), 3);  // pyjama body, under the blanket
    ellipse(cr, 110, Y(p.h, 80), 100, 48);
    paint(cr, kWhite, 3);  // pillow
    // The head follows the pillow so that it lies on it. Its centre is 6 above the point of the
    // eye child, which places the eyes slightly below the middle of the face.
    circle(cr, 117, Y(p.h, 110), 62);
    paint(cr, kSkin, 3);
    cairo_arc(cr, 117, Y(p.h, 110), 64, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    paint(cr, kHair, 3);
    text(cr, "z z Z", 190, 10, 110, 50, 30, kBlue, true);
  };
  t["blanket"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    // The frame moves the two control points of the top edge in opposite directions while its ends
    // stay put, so the edge ripples like breathing: from 10 and 26 in frame 0 to -2 and 38 in
    // frame 2.
    const double lift = p.v() * 6;
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, p.w * 0.3, 10 - lift, p.w * 0.7, 26 + lift, p.w - 6, 14);
    cairo_line_to(cr, p.w - 6, p.h - 16);
    cairo_line_to(cr, 6, p.h - 16);
    cairo_close_path(cr);
    paint(cr, hex("#FF8FB1"), 3.5);
    cairo_save(cr);
    // Stars near the sides would stick out past the blanket, so they are clipped to its width and
    // lower edge. A clip can only be narrowed, so the restore below is what lifts it.
    cairo_rectangle(cr, 6, 0, p.w - 12, p.h - 16);
    cairo_clip(cr);
    for (double x = 30; x < p.w; x += 60)
      for (double y = 50; y < p.h; y += 40) {
        star(cr, x + (int(y) % 80 ? 30 : 0), y, 9, 0.45, 5);
      }
    setColor(cr, kWhite, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  t["blanket_fold"] = [](const Pic& p) {
    for (int i = 0; i < 3; ++i) {
      // Each layer starts 20 lower but is 22 high, so the layers touch; each is also 8 narrower
      // than the one above.
      rrect(p.cr, 10 + i * 4, 10 + i * 20, p.w - 20 - i * 8, 22, 10);
      paint(p.cr, i % 2 ? shade(kPink, 0.3) : kPink, 3);
    }
  };
  t["bg_bedroom"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    room(cr, p.w, p.h, hex("#A8DADC"), kWood, 520);
    window(cr, 744, Y(p.h, 457), 230, 330, true);
    // bed under the sleeping boy and the blanket (536, 264)
    rrect(cr, 300, Y(p.h, 360), 30, 230, 8);
    rrect(cr, 720, Y(p.h, 300), 30, 170, 8);
    paint(cr, shade(kWood, -0.2), 3);
    rrect(cr, 300, Y(p.h, 270), 450, 110, 12);
    paint(cr, kWood, 3);
    rrect(cr, 320, Y(p.h, 300), 410, 40, 12);
    paint(cr, kWhite, 3);
    // bedside table under lamp A (232, 387) and a shelf under lamp B (589, 416)
    cairo_rectangle(cr, 165, Y(p.h, 292), 134, 150);
    paint(cr, shade(kWood, 0.1), 3);
    cairo_rectangle(cr, 530, Y(p.h, 321), 120, 18);
    paint(cr, shade(kWood, 0.1), 3);
    rrect(cr, 60, Y(p.h, 700), 110, 80, 6);
    paint(cr, kYellow, 3);  // a picture on the wall
  };
  t["bg_bathroom"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    setColor(cr, hex("#E0F7FA"));
    cairo_paint(cr);
    // Tiles of 60 at a step of 64 leave 4 pixels of the background colour between them as grout.
    // They are collected in one path and filled once.
    for (double x = 0; x < p.w; x += 64)
      for (double y = 0; y < p.h; y += 64) cairo_rectangle(cr, x + 2, y + 2, 60, 60);
    setColor(cr, hex("#B2EBF2"));
    cairo_fill(cr);
    rrect(cr, 360, 40, 300, 200, 30);
    paint(cr, hex("#CFE8FF"), 8);  // the mirror
    cairo_rectangle(cr, 180, 180, 20, 260);
    paint(cr, kGrey, 3);  // towel rail under the towel
  };
  t["bg_kitchen"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    room(cr, p.w, p.h, hex("#FFE8B5"), hex("#C9A66B"), 560);
    window(cr, 180, 200, 240, 200, false);
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, 700 + i * 100, 60, 96, 140);
      paint(cr, hex("#90BE6D"), 3);
    }
    circle(cr, 520, 120, 50);
    paint(cr, kWhite, 4);  // a wall clock
  };
  t["bg_room"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    room(cr, p.w, p.h, hex("#CDB4DB"), hex("#BC8A5F"), 480);
    cairo_rectangle(cr, 40, 80, 180, 14);
    cairo_rectangle(cr, 40, 180, 180, 14);
    paint(cr, kWood, 3);
    // The rug's top edge is at 620 - 90 = 530, below the floor line at 480, so it lies entirely on
    // the floor.
    ellipse(cr, 440, 620, 300, 90);
    paint(cr, hex("#FFC8DD"), 3);  // the rug under the things
    window(cr, 640, 170, 200, 180, false);
  };
  t["splash"] = [](const Pic& p) {
    for (int i = 0; i < 7; ++i) {
      // Seven steps of 0.9 radians make 6.3, about one full turn, so the drops form a nearly even
      // ring. The frame number turns the ring by one radian. Drop radii cycle through 7, 9 and 11.
      const double a = i * 0.9 + p.v();
      circle(p.cr, p.w / 2 + std::cos(a) * 22, p.h / 2 + std::sin(a) * 22, 7 + i % 3 * 2);
    }
    paint(p.cr, hex("#90E0EF"), 2, 0.9);
  };
  t["toothbrush"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    const double head = p.e.value("head_at", 6);  // x where the bristles start
    // The handle ends 6 pixels before the right edge wherever the head starts, and the 70-wide
    // head overlaps it by 10. The head must therefore start well to the left of w - 66.
    rrect(cr, head + 60, p.h * 0.45, p.w - head - 66, p.h * 0.22, 10);
    paint(cr, kBlue, 3);
    rrect(cr, head, p.h * 0.55, 70, p.h * 0.16, 6);
    paint(cr, kBlue, 3);
    for (double x = head + 4; x < head + 66; x += 8) cairo_rectangle(cr, x, p.h * 0.36, 5, p.h * 0.19);
    paint(cr, kWhite, 1.5);
    if (p.e.value("paste", false)) {
      // Painted last and reaching slightly below the tips of the bristles, so the paste rests on
      // them.
      rrect(cr, head + 2, p.h * 0.2, 62, p.h * 0.18, 8);
      paint(cr, hex("#A2D2FF"), 2);
    }
  };
  t["basin"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, p.w - 10, 40);
    // The curve returns to the starting point of the rim, so the bowl is a complete outline
    // without an explicit close.
    cairo_curve_to(cr, p.w - 20, p.h - 20, 20, p.h - 20, 10, 40);
    paint(cr, kWhite, 4);
    ellipse(cr, p.w / 2, 44, p.w / 2 - 30, 14);
    paint(cr, hex("#CAF0F8"), 3);
    rrect(cr, p.w / 2 - 12, 0, 24, 40, 6);
    paint(cr, kGrey, 3);
  };
  t["paste_tube"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    if (p.e.value("diag", false)) {  // nozzle at (50, 20) from the bottom left: cairo (50, h - 20)
      const double nx = 50, ny = p.h - 20, ex = 150, ey = 24;
      // (dx, dy) is the unit vector from the nozzle to the far end, and (-dy, dx) is the one
      // across it. In a picture 119 high the nozzle is at (50, 99), the length 125 and the
      // direction (0.8, -0.6); pt(0, -10) then lands on (44, 91).
      const double len = std::hypot(ex - nx, ey - ny), dx = (ex - nx) / len, dy = (ey - ny) / len;
      auto pt = [&](double along, double side) { cairo_line_to(cr, nx + dx * along - dy * side, ny + dy * along + dx * side); };
      // pt uses only cairo_line_to, which acts as a move when there is no current point. Starting
      // a new path before each part keeps it from being joined to the one before.
      cairo_new_path(cr);
      pt(0, -10); pt(26, -10); pt(26, 10); pt(0, 10);
      cairo_close_path(cr);
      paint(cr, kWhite, 3);
      cairo_new_path(cr);
      pt(26, -30); pt(len - 14, -42); pt(len - 14, 42); pt(26, 30);
      cairo_close_path(cr);
      paint(cr, kRed, 3);
      cairo_new_path(cr);
      pt(len - 16, -46); pt(len, -46); pt(len, 46); pt(len - 16, 46);
      cairo_close_path(cr);
      paint(cr, kWhite, 3);
    } else {
      cairo_rectangle(cr, p.w / 2 - 14, p.h - 30, 28, 24);
      paint(cr, kWhite, 3);
      cairo_move_to(cr, p.w / 2 - 34, p.h - 30);
      cairo_line_to(cr, p.w / 2 + 34, p.h - 30);
      cairo_line_to(cr, p.w / 2 + 44, 24);
      cairo_line_to(cr, p.w / 2 - 44, 24);
      cairo_close_path(cr);
      paint(cr, kRed, 3);
      // The white end strip reaches down to 26 and covers the tube's top edge at 24.
      cairo_rectangle(cr, p.w / 2 - 46, 8, 92, 18);
      paint(cr, kWhite, 3);
    }
    cairo_restore(cr);
  };
  t["cream"] = [](const Pic& p) {
    // The dabs are 14 apart with a radius of 9, so neighbours overlap and read as one strip of
    // paste.
    for (int i = 0; i < 4; ++i) circle(p.cr, 10 + i * 14, p.h / 2, 9);
    paint(p.cr, hex("#A2D2FF"), 2);
  };
  t["foam"] = [](const Pic& p) {
    // Positions and sizes in both directions come from the width alone. The lowest bubble reaches
    // 1.62 r, so the height must be at least about 0.81 of the width.
    const double r = p.w / 2;
    circle(p.cr, r, r, r * 0.62);
    circle(p.cr, r * 0.55, r * 1.1, r * 0.4);
    circle(p.cr, r * 1.45, r * 1.05, r * 0.42);
    circle(p.cr, r * 1.1, r * 0.5, r * 0.38);
    paint(p.cr, hex("#F1FAFF"), std::max(1.5, r / 18));
    circle(p.cr, r * 0.8, r * 0.7, r * 0.12);
    paint(p.cr, kWhite, 0);
  };
  t["glass"] = [](const Pic& p) {  // frames 1..7: the water goes down as he drinks
    cairo_t* cr = p.cr;
    // Frame 1 gives 1 (full), frame 4 gives 0.5 and frame 7 gives 0.
    const double level = (7 - p.v()) / 6.0;
    cairo_move_to(cr, 12, 10);
    cairo_line_to(cr, p.w - 12, 10);
    cairo_line_to(cr, p.w - 22, p.h - 8);
    cairo_line_to(cr, 22, p.h - 8);
    cairo_close_path(cr);
    paint(cr, hex("#E3F2FD"), 3, 0.9);
    // In a glass 146 high, frame 4 puts the surface at 14 + 120 * 0.5 = 74. Frame 7 gives 134,
    // which leaves a film 2 pixels high above the water's bottom at 136.
    const double top = 14 + (p.h - 26) * (1 - level);
    // The glass wall moves in by 10 over its height of h - 18. The same slope, started 2 pixels
    // further in, keeps the water inside the wall at each level: with height 146 and surface 74, x
    // is 14 + 64 * 10 / 128 = 19.
    cairo_move_to(cr, 14 + (top - 10) * 10 / (p.h - 18), top);
    cairo_line_to(cr, p.w - 14 - (top - 10) * 10 / (p.h - 18), top);
    cairo_line_to(cr, p.w - 24, p.h - 10);
    cairo_line_to(cr, 24, p.h - 10);
    cairo_close_path(cr);
    paint(cr, hex("#4FC3F7"), 0, 0.8);
  };
  t["water_face"] = [](const Pic& p) {
    for (int i = 0; i < 12; ++i) {
      // The remainders scatter the drops without a random generator, so the picture is the same on
      // each run. At width 200, drop 4 gets 20 + 188 mod 160 = 48. Width and height must be over
      // 40, since the remainder by zero is not a number.
      const double x = 20 + std::fmod(i * 47.0, p.w - 40), y = 20 + std::fmod(i * 31.0, p.h - 40);
      ellipse(p.cr, x, y, 8, 11);
    }
    paint(p.cr, hex("#4FC3F7"), 2, 0.8);
  };
  t["towel"] = [](const Pic& p) {
    const Rgb c = p.color();
    if (p.e.value("crumpled", false)) {
      cairo_move_to(p.cr, 10, 30);
      cairo_curve_to(p.cr, 60, 0, 110, 40, p.w - 10, 20);
      cairo_curve_to(p.cr, p.w, 80, p.w - 30, p.h - 10, p.w - 40, p.h - 20);
      cairo_curve_to(p.cr, 90, p.h, 40, p.h - 30, 14, p.h - 24);
      cairo_close_path(p.cr);
      paint(p.cr, c, 3);
    } else {
      rrect(p.cr, 10, 10, p.w - 20, p.h - 20, 10);
      paint(p.cr, c, 3);
    }
    // The stripes serve both shapes and have fixed heights, the last one ending at 80, so the
    // towel has to be taller than that.
    for (int i = 0; i < 3; ++i) cairo_rectangle(p.cr, 20, 30 + i * 22, p.w - 40, 6);
    setColor(p.cr, kWhite, 0.7);
    cairo_fill(p.cr);
  };
  t["chair"] = [](const Pic& p) {
    cairo_rectangle(p.cr, 60, 20, 24, p.h - 40);
    cairo_rectangle(p.cr, p.w - 84, 20, 24, p.h - 40);
    paint(p.cr, kWood, 3);
    rrect(p.cr, 50, 20, p.w - 100, 160, 20);
    paint(p.cr, shade(kWood, 0.15), 3);
  };
  t["crumbs"] = [](const Pic& p) {
    for (int i = 0; i < 26; ++i) {
      // 2.4 radians is close to the golden angle, so successive crumbs do not line up in spokes.
      // The radius runs from 28 to 67 and leaves the middle empty; the factors 1.6 and 0.8 flatten
      // the ring as if seen on a table.
      const double a = i * 2.4, r = 28 + std::fmod(i * 13.0, 40);
      circle(p.cr, p.w / 2 + std::cos(a) * r * 1.6, p.h / 2 + std::sin(a) * r * 0.8, 3 + i % 3);
    }
    paint(p.cr, hex("#B5835A"), 1.2);
  };
  t["table"] = [](const Pic& p) {
    cairo_rectangle(p.cr, 60, 60, 30, p.h - 60);
    cairo_rectangle(p.cr, p.w - 90, 60, 30, p.h - 60);
    paint(p.cr, shade(kWood, -0.2), 3);
    // The top covers 20 to 80 and is painted after the legs, hiding where they start at 60.
    rrect(p.cr, 6, 20, p.w - 12, 60, 14);
    paint(p.cr, kWood, 3.5);
  };
  t["tissue_box"] = [](const Pic& p) {
    rrect(p.cr, 10, 36, p.w - 20, p.h - 44, 10);
    paint(p.cr, kBlue, 3);
    // The tissue is painted over the box and ends 4 pixels below its top edge, so it seems to come
    // out of the box.
    cairo_move_to(p.cr, p.w / 2 - 30, 40);
    cairo_curve_to(p.cr, p.w / 2 - 20, 0, p.w / 2 + 10, 20, p.w / 2 + 30, 6);
    cairo_line_to(p.cr, p.w / 2 + 24, 40);
    cairo_close_path(p.cr);
    paint(p.cr, kWhite, 3);
    text(p.cr, "Tissues", 14, 50, p.w - 28, 30, 18, kWhite, true);
  };
  t["tissue"] = [](const Pic& p) {
    cairo_move_to(p.cr, 10, 20);
    cairo_curve_to(p.cr, 40, 4, 60, 24, p.w - 8, 10);
    cairo_line_to(p.cr, p.w - 14, p.h - 12);
    cairo_curve_to(p.cr, 50, p.h - 2, 30, p.h - 20, 8, p.h - 10);
    cairo_close_path(p.cr);
    paint(p.cr, kWhite, 3);
  };
  t["food_item"] = [](const Pic& p) {  // hung by its top centre: the food fills the picture from the top
    cairo_t* cr = p.cr;
    const std::string f = p.str("food");
    if (f == "toast") {
      rrect(cr, 10, 8, p.w - 20, p.h - 20, 26);
      paint(cr, hex("#E9A23B"), 3.5);
      rrect(cr, 20, 22, p.w - 40, p.h - 44, 18);
      paint(cr, hex("#FFE3A3"), 0);
    } else if (f == "egg") {
      // The cup is painted before the egg, whose lower end at 0.70 h overlaps the cup's rim at
      // 0.55 h.
      cairo_rectangle(cr, 28, p.h * 0.55, p.w - 56, p.h * 0.36);
      paint(cr, kRed, 3);
      ellipse(cr, p.w / 2, p.h * 0.38, p.w * 0.32, p.h * 0.32);
      paint(cr, kWhite, 3);
    } else if (f == "apple") {
      // The radius follows the width. At 96 x 130 the apple's top is at 71.5 - 38.4 = 33.1, and
      // the stem starts at 32.5, so they meet; other proportions would separate them.
      circle(cr, p.w / 2, p.h * 0.55, p.w * 0.4);
      paint(cr, kRed, 3.5);
      cairo_move_to(cr, p.w / 2, p.h * 0.25);
      cairo_line_to(cr, p.w / 2 + 4, p.h * 0.08);
      outlineStroke(cr, 5);
      ellipse(cr, p.w / 2 + 16, p.h * 0.14, 14, 7);
      paint(cr, kGreen, 2);
    } else {  // a glass of milk
      cairo_move_to(cr, 14, 8);
      cairo_line_to(cr, p.w - 14, 8);
      cairo_line_to(cr, p.w - 22, p.h - 16);
      cairo_line_to(cr, 22, p.h - 16);
      cairo_close_path(cr);
      paint(cr, kWhite, 3.5);
      text(cr, "MILK", 20, p.h * 0.35, p.w - 40, 30, 18, kBlue);
    }
  };
}

}  // namespace assetgen
