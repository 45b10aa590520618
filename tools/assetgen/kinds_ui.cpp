// kinds_ui.cpp - buttons, texts, bars, overlays, panels, hands, particle textures and the
// outdoor backgrounds (title, map, loading, party, table).
#include <array>
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// The gradient runs from top at y = 0 to bottom at y = h. cairo_paint covers the whole surface, so
// a background has to call this before it draws anything else. The pattern can be destroyed at
// once because the context holds its own reference while it is the source.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// (x, y) is the centre of the left puff, not of the cloud. At scale s the shape reaches from x -
// 32 s to x + 108 s and from y - 53 s to y + 32 s, so cloud(330, 90, 1.0) covers 298 to 438 across
// and 37 to 122 down. The puffs are filled together so that the slightly transparent white doesn't
// build up where they overlap.
void cloud(cairo_t* cr, double x, double y, double s) {
  circle(cr, x, y, 30 * s);
  circle(cr, x + 35 * s, y - 15 * s, 38 * s);
  circle(cr, x + 75 * s, y, 30 * s);
  ellipse(cr, x + 38 * s, y + 12 * s, 70 * s, 20 * s);
  setColor(cr, kWhite, 0.95);
  cairo_fill(cr);
}

// (x, y) is the foot of the trunk. The crown is painted second and covers the top 14 s of the
// trunk, and the tree is 94 s high in all.
void tree(cairo_t* cr, double x, double y, double s) {
  cairo_rectangle(cr, x - 8 * s, y - 40 * s, 16 * s, 40 * s);
  paint(cr, kWood, 2);
  circle(cr, x, y - 60 * s, 34 * s);
  paint(cr, shade(kGreen, -0.15), 2);
}

// x is the left wall and y the ground line, so the house grows upwards from y. The roof sticks out
// 10 on both sides and adds 0.45 w to the height: a house 200 wide and 150 high peaks 240 above
// the ground.
void house(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y - h, w, h);
  paint(cr, c, 2.5);
  cairo_move_to(cr, x - 10, y - h);
  cairo_line_to(cr, x + w / 2, y - h - w * 0.45);
  cairo_line_to(cr, x + w + 10, y - h);
  cairo_close_path(cr);
  paint(cr, kRed, 2.5);
  cairo_rectangle(cr, x + w * 0.4, y - h * 0.5, w * 0.2, h * 0.5);
  paint(cr, kWood, 2);
  cairo_rectangle(cr, x + w * 0.1, y - h * 0.8, w * 0.2, h * 0.22);
  paint(cr, shade(kBlue, 0.5), 2);
  cairo_rectangle(cr, x + w * 0.7, y - h * 0.8, w * 0.2, h * 0.22);
  paint(cr, shade(kBlue, 0.5), 2);
}

// Twelve rays, 30 degrees apart, run from 1.2 r to 1.6 r and leave a gap around the disc. Allow
// 1.6 r plus half a line width on all sides: with r = 55 that is about 91, which fits a centre at
// (110, 110).
void sun(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, x + std::cos(a) * r * 1.2, y + std::sin(a) * r * 1.2);
    cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
  }
  setColor(cr, kYellow);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  circle(cr, x, y, r);
  paint(cr, kYellow, 3);
}

// A symbol drawn in a box of side d centred at (cx, cy), white with an outline.
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double d) {
  const double r = d / 2;
  // Drops any path left in the context, which would otherwise be painted with the symbol. A name
  // that matches no branch below draws nothing.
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
    // The same path is stroked twice, so the first stroke has to preserve it. The dark line is
    // 0.24 d wide and the white one on top 0.14 d, which leaves a rim of 0.05 d on both sides: 2.5
    // for d = 50.
    setColor(cr, kOutline);
    cairo_set_line_width(cr, d * 0.24);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, d * 0.14);
    cairo_stroke(cr);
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
    cairo_rectangle(cr, cx - r * 0.15, cy + r * 0.2, r * 0.3, r * 0.45);
    paint(cr, kWood, 2);
  } else if (name == "reload") {
    // The arc runs clockwise on screen from 0.3 to just short of a full turn, leaving a gap of 0.8
    // radians at the right for the arrowhead.
    cairo_arc(cr, cx, cy, r * 0.55, 0.3, 2 * M_PI - 0.5);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, d * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, d * 0.11);
    cairo_stroke(cr);
    // The angle -0.5 is the same direction as the arc's end at 2 pi - 0.5, so the arrowhead sits
    // on the open end of the line. A change to the arc's end or radius has to be made here too.
    const double ax = cx + r * 0.55 * std::cos(-0.5), ay = cy + r * 0.55 * std::sin(-0.5);
    cairo_move_to(cr, ax - r * 0.3, ay - r * 0.15);
    cairo_line_to(cr, ax + r * 0.3, ay - r * 0.2);
    cairo_line_to(cr, ax + r * 0.05, ay + r * 0.35);
    cairo_close_path(cr);
    paint(cr, kWhite, 2);
  } else if (name == "menu") {
    // Four squares of side 0.55 r at steps of 0.65 r span -0.6 r to 0.6 r, so the group is centred
    // with gaps of 0.1 r.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) rrect(cr, cx - r * 0.6 + i * r * 0.65, cy - r * 0.6 + j * r * 0.65, r * 0.55, r * 0.55, 4);
    paint(cr, kWhite, 2.5);
  }
}

// Builds the button in layers from back to front: a darker base, the face, a pale gloss, then the
// text or icon and perhaps a badge. Width and height less than 2 apart give a round button,
// anything else a rounded bar. With neither text nor icon the button stays blank.
void button(const Pic& p) {
  cairo_t* cr = p.cr;
  const Rgb c = p.color();
  const bool round = std::abs(p.w - p.h) < 2;
  const double m = 4;
  if (round) circle(cr, p.w / 2, p.h / 2, p.w / 2 - m);
  else rrect(cr, m, m, p.w - 2 * m, p.h - 2 * m, p.h * 0.3);
  paint(cr, shade(c, -0.3), 0);
  // The face ends higher than the base, so a dark rim shows below it and gives depth. For a 100 x
  // 100 button the base spans 4 to 96 down and the face 3 to 91.
  if (round) circle(cr, p.w / 2, p.h / 2 - 3, p.w / 2 - m - 2);
  else rrect(cr, m, m, p.w - 2 * m, p.h - 2 * m - 6, p.h * 0.3);
  paint(cr, c, 3);
  if (round) ellipse(cr, p.w / 2, p.h * 0.3, p.w * 0.3, p.h * 0.12);
  else rrect(cr, p.w * 0.15, m + 5, p.w * 0.7, p.h * 0.18, p.h * 0.09);
  setColor(cr, kWhite, 0.35);
  cairo_fill(cr);
  const std::string t = p.str("text");
  const std::string ic = p.str("icon");
  if (!t.empty()) {
    // For a height of 80 the icon is 36 wide and spans 14 to 50, and the text box starts at 54 and
    // ends at the right margin. Without an icon the text gets the full width between the margins.
    // The icon sits 6 above the middle because the face is raised.
    const double d = p.h * 0.45;
    if (!ic.empty()) icon(cr, ic, m + 10 + d / 2, p.h / 2 - 6, d);
    const double tx = ic.empty() ? m : m + 14 + d;
    text(cr, t, tx, m, p.w - tx - m, p.h * 0.62, p.h * 0.3, kWhite, true);
  } else if (!ic.empty()) {
    icon(cr, ic, p.w / 2, p.h / 2 - 6, std::min(p.w, p.h) * 0.5);
  }
  // The number badge is for gear buttons whose entry has an "n"; the key is checked before p.n()
  // is read. The text box, 0.68 w to 0.92 w and 0.1 h to 0.34 h, is centred on the yellow disc at
  // (0.8 w, 0.22 h).
  if (p.e.contains("n") && ic == "gear") {
    circle(cr, p.w * 0.8, p.h * 0.22, p.w * 0.12);
    paint(cr, kYellow, 2);
    text(cr, std::to_string(p.n()), p.w * 0.68, p.h * 0.1, p.w * 0.24, p.h * 0.24, p.w * 0.14, kOutline);
  }
}

// The coordinates are fixed for a 32 x 32 picture centred on (16, 16) and don't follow p.w or p.h.
// Confetti is white whatever the entry's colour, and a shape not named here gets the soft round
// glow.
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
    cairo_move_to(cr, 16, 2);
    cairo_curve_to(cr, 24, 14, 27, 20, 27, 22);
    // The arc starts at (27, 22), where the first curve ends, and passes through the bottom to (5,
    // 22), so no straight joining line appears. The centre and radius must change together with
    // the curves' end points.
    cairo_arc(cr, 16, 22, 11, 0, M_PI);
    cairo_curve_to(cr, 5, 20, 8, 14, 16, 2);
    paint(cr, c, 0, 0.9);
  } else {
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    // A puff fades slowly, to half strength at 0.6 of the radius, while the default glow keeps 0.8
    // at 0.35 and then falls off. The last stop must stay fully transparent, because cairo extends
    // it beyond the circle into the corners.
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
    // Cairo applies these to a point in reverse order: the hand's middle (60, 70) goes to the
    // origin, is scaled, turned by 225 degrees and moved to the picture's centre. That turn takes
    // up-left to straight down, and the fingertip (14, 12) lands about 7 left of the centre and 59
    // below it. Without the turn, w and h play no part.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, M_PI * 1.25);
    cairo_scale(cr, 0.8, 0.8);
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
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 66 + i * 12, 70 + i * 6);
    cairo_line_to(cr, 80 + i * 12, 84 + i * 6);
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  rrect(cr, 70, 112, 44, 22, 8);
  paint(cr, kRed, 3);
  // The cuff must be drawn before this, or it would not turn with the hand.
  cairo_restore(cr);
}

// Paints from back to front: grass, road, paths, trees, then the buildings of the chosen half.
// Heights near the road are measured from the bottom edge, while paths and trees have fixed
// distances from the top.
void mapBg(const Pic& p) {
  cairo_t* cr = p.cr;
  sky(cr, p.w, p.h, hex("#9BE15D"), hex("#6BCB77"));
  // a winding road along the bottom, on which the bus of the closing scene drives
  cairo_rectangle(cr, 0, p.h - 210, p.w, 90);
  paint(cr, hex("#7D8597"), 0);
  // Dashes 40 long with gaps of 40, centred on h - 165, the middle of the road between h - 210 and
  // h - 120.
  for (double x = 20; x < p.w; x += 80) {
    cairo_rectangle(cr, x, p.h - 168, 40, 6);
    paint(cr, kWhite, 0);
  }
  // paths between the seven level buttons
  setColor(cr, hex("#F6D7A7"));
  cairo_set_line_width(cr, 26);
  // The second move_to starts a separate curve, so one stroke draws both paths without a line
  // joining them.
  cairo_move_to(cr, 100, 280);
  cairo_curve_to(cr, 400, 200, 600, 360, 950, 280);
  cairo_move_to(cr, 100, 480);
  cairo_curve_to(cr, 400, 420, 600, 560, 800, 480);
  cairo_stroke(cr);
  // The remainder of x by 3 staggers the trees without random numbers, so the picture comes out
  // the same on every run: x = 40 gives y 138, 230 gives 146 and 420 gives 130, and then the
  // pattern repeats.
  for (double x = 40; x < p.w; x += 190) tree(cr, x, 130 + std::fmod(x, 3) * 8, 0.8);
  if (p.v() == 2) {
    // the school at the far end of the second half
    const double sx = 300;
    // Walls, door and the two houses all end at h - 220, just above the road. The roof's peak, the
    // door and the sign are centred on sx + 240, so a change to the width of 480 has to be carried
    // through to them.
    cairo_rectangle(cr, sx, p.h - 560, 480, 340);
    paint(cr, hex("#FFB4A2"), 3);
    cairo_move_to(cr, sx - 20, p.h - 560);
    cairo_line_to(cr, sx + 240, p.h - 680);
    cairo_line_to(cr, sx + 500, p.h - 560);
    cairo_close_path(cr);
    paint(cr, kRed, 3);
    // The windows start 30, 145, 260 and 375 from the left wall, and the last one ends at 445 of
    // 480.
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, sx + 30 + i * 115, p.h - 520, 70, 60);
      paint(cr, shade(kBlue, 0.5), 2);
    }
    cairo_rectangle(cr, sx + 200, p.h - 360, 80, 140);
    paint(cr, kWood, 3);
    text(cr, "SCHOOL", sx + 100, p.h - 450, 280, 60, 44, kYellow, true);
    house(cr, 950, p.h - 220, 160, 140, hex("#A0C4FF"));
    // With its roof this house reaches x = 1350, so variant 2 needs a picture at least that wide.
    house(cr, 1180, p.h - 220, 160, 140, hex("#FDFFB6"));
  } else {
    house(cr, 820, p.h - 600, 150, 120, hex("#FDFFB6"));
    cloud(cr, 360, 70, 0.8);
  }
}

}  // namespace

// Fills the table with one drawing function per kind name; the lambdas capture nothing and take
// all their input from the Pic. Many names, such as "hand", "spinner" and "panel", are also set by
// addOverlayKinds with drawings that partly differ, so when both fill the same table the later
// call decides which is used.
void addUiKinds(KindTable& t) {
  t["button"] = button;
  t["particle"] = particle;
  t["hand"] = [](const Pic& p) { hand(p.cr, p.w, p.h, false); };
  t["hand_down"] = [](const Pic& p) { hand(p.cr, p.w, p.h, true); };
  t["bg_map"] = mapBg;
  t["text"] = [](const Pic& p) {
    rrect(p.cr, 3, 3, p.w - 6, p.h - 6, p.h * 0.4);
    paint(p.cr, p.color(), 3);
    text(p.cr, p.str("text"), 8, 3, p.w - 16, p.h - 6, p.h * 0.55, kWhite, true);
  };
  t["title"] = [](const Pic& p) {
    rrect(p.cr, 6, 6, p.w - 12, p.h - 12, 40);
    paint(p.cr, hex("#FFD93D"), 5);
    text(p.cr, "Felquist", 10, 8, p.w - 20, p.h * 0.58, 80, kRed, true);
    text(p.cr, "School Morning", 10, p.h * 0.55, p.w - 20, p.h * 0.3, 36, kBlue, true);
  };
  t["dot"] = [](const Pic& p) {
    // The radius stops 1 short of the edge to leave room for the outline, which reaches 0.75
    // beyond it.
    circle(p.cr, p.w / 2, p.h / 2, p.w / 2 - 1);
    paint(p.cr, p.color(), 1.5);
  };
  t["bar_back"] = [](const Pic& p) {
    rrect(p.cr, 1, 1, p.w - 2, p.h - 2, p.h / 2);
    paint(p.cr, hex("#37474F"), 2);
  };
  t["bar_front"] = [](const Pic& p) {
    rrect(p.cr, 1, 1, p.w - 2, p.h - 2, p.h / 2);
    paint(p.cr, kGreen, 0);
    cairo_save(p.cr);
    // The bar's shape is built a second time, now as a clip, so that the stripes stop at its
    // rounded ends. The restore below lifts the clip.
    rrect(p.cr, 1, 1, p.w - 2, p.h - 2, p.h / 2);
    cairo_clip(p.cr);
    // Stripes 14 wide, one every 30, lean right by the bar's height. Starting at -h puts the top
    // of the first one at x = 0, so the upper left corner isn't left bare.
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
  t["spinner"] = [](const Pic& p) {  // an alarm clock whose hands move from frame to frame
    cairo_t* cr = p.cr;
    // The bells come first so that the red case covers their inner parts. All positions here are
    // fixed and ignore p.w and p.h.
    circle(cr, 50, 40, 26);
    circle(cr, 150, 40, 26);
    paint(cr, kYellow, 3);
    circle(cr, 100, 110, 80);
    paint(cr, kRed, 4);
    circle(cr, 100, 110, 64);
    paint(cr, kWhite, 3);
    // Frames 1, 2 and 3 give 0, 120 and 240 degrees, and a frame 4 would look like frame 1. Using
    // sin for x and minus cos for y puts zero at twelve o'clock and turns clockwise.
    const double a = (p.n() - 1) * 2.0 * M_PI / 3;
    cairo_move_to(cr, 100, 110);
    cairo_line_to(cr, 100 + 48 * std::sin(a), 110 - 48 * std::cos(a));
    cairo_move_to(cr, 100, 110);
    cairo_line_to(cr, 100 + 30 * std::sin(a * 4), 110 - 30 * std::cos(a * 4));
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    text(cr, std::to_string(p.n()), 80, 130, 40, 30, 22, kBlue);
  };
  t["plane"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 4, p.h * 0.45);
    cairo_line_to(cr, p.w - 4, 6);
    cairo_line_to(cr, p.w * 0.55, p.h - 6);
    cairo_line_to(cr, p.w * 0.42, p.h * 0.6);
    cairo_close_path(cr);
    paint(cr, kWhite, 3);
    // The fold joins two corners of the outline, the notch and the nose. No line width is set for
    // it, so it uses the one current in the context.
    cairo_move_to(cr, p.w * 0.42, p.h * 0.6);
    cairo_line_to(cr, p.w - 4, 6);
    setColor(cr, kOutline);
    cairo_stroke(cr);
  };
  t["overlay"] = [](const Pic& p) {
    // An entry without "alpha" gets 0.6. The paint covers the whole surface, so p.w and p.h aren't
    // needed.
    cairo_set_source_rgba(p.cr, 0.02, 0.03, 0.12, p.e.value("alpha", 0.6));
    cairo_paint(p.cr);
  };
  t["rays"] = [](const Pic& p) {
    for (int i = 0; i < 7; ++i) {
      // The seven rays lean from -0.55 to 0.53 radians, each 0.1 wide, and start 14 apart at the
      // top. They form one path, so a single fill gives them a shared fade from 0.55 at the top to
      // nothing at the bottom.
      const double a = -0.55 + i * 0.18;
      cairo_move_to(p.cr, p.w / 2 + (i - 3) * 14, 0);
      cairo_line_to(p.cr, p.w / 2 + std::sin(a - 0.05) * p.h * 1.1, p.h);
      cairo_line_to(p.cr, p.w / 2 + std::sin(a + 0.05) * p.h * 1.1, p.h);
      cairo_close_path(p.cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0.0);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
  };
  t["panel"] = [](const Pic& p) {
    rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 28);
    paint(p.cr, p.color(), 5, 0.95);
    rrect(p.cr, 14, 14, p.w - 28, p.h - 28, 20);
    setColor(p.cr, kWhite, 0.5);
    cairo_set_line_width(p.cr, 4);
    cairo_set_dash(p.cr, std::array<double, 2>{14, 10}.data(), 2, 0);
    cairo_stroke(p.cr);
    // The dash pattern stays in the context until it is changed, so without this reset later
    // outlines would be dashed too.
    cairo_set_dash(p.cr, nullptr, 0, 0);
  };
  t["bg_panel"] = [](const Pic& p) {
    // The dark layer has to come before the panel, or it would dim the panel as well.
    cairo_set_source_rgba(p.cr, 0.05, 0.05, 0.15, 0.55);
    cairo_paint(p.cr);
    rrect(p.cr, 280, 60, 720, 690, 40);  // behind the 10 slots (380..740, 90..555) and the close button
    paint(p.cr, hex("#FFF3C4"), 6);
    text(p.cr, "Decorate the bus!", 300, 66, 560, 44, 34, kPurple, true);
  };
  t["bg_plain"] = [](const Pic& p) {
    setColor(p.cr, p.color());
    cairo_paint(p.cr);
    // Rows are 64 apart and every other one is shifted by half a step: fmod(y, 128) / 2 is 0 for y
    // = 0, 32 for y = 64 and 0 again for y = 128.
    for (double x = 0; x < p.w; x += 64)
      for (double y = 0; y < p.h; y += 64) circle(p.cr, x + std::fmod(y, 128) / 2, y, 6);
    setColor(p.cr, kWhite, 0.35);
    cairo_fill(p.cr);
  };
  t["bg_loading"] = [](const Pic& p) {
    sky(p.cr, p.w, p.h, hex("#8FD3FF"), hex("#E0F4FF"));
    sun(p.cr, 880, 120, 60);
    cloud(p.cr, 120, 120, 1.2);
    cloud(p.cr, 520, 200, 0.9);
    cairo_rectangle(p.cr, 0, p.h - 120, p.w, 120);
    paint(p.cr, kGreen, 0);
  };
  t["bg_title"] = [](const Pic& p) {
    sky(p.cr, p.w, p.h, hex("#6EC6FF"), hex("#D6F0FF"));
    sun(p.cr, 110, 110, 55);
    cloud(p.cr, 330, 90, 1.0);
    cloud(p.cr, 620, 260, 0.8);
    // The hill's ridge runs from h - 230 at the left to h - 260 at the right; the two bottom
    // corners then close the path so that everything below it is filled.
    cairo_move_to(p.cr, 0, p.h - 230);
    cairo_curve_to(p.cr, 300, p.h - 300, 700, p.h - 180, p.w, p.h - 260);
    cairo_line_to(p.cr, p.w, p.h);
    cairo_line_to(p.cr, 0, p.h);
    cairo_close_path(p.cr);
    paint(p.cr, kGreen, 0);
    house(p.cr, 760, p.h - 250, 200, 150, hex("#FFB4A2"));
    tree(p.cr, 620, p.h - 240, 1.2);
    tree(p.cr, 990, p.h - 250, 1.0);
  };
  t["bg_party"] = [](const Pic& p) {
    sky(p.cr, p.w, p.h, hex("#FFE5EC"), hex("#FFC2D1"));
    for (int i = 0; i < 12; ++i) {  // bunting
      // Pennants 80 wide at steps of 90, with the three colours repeating in order.
      const double x = i * 90.0;
      cairo_move_to(p.cr, x, 20);
      cairo_line_to(p.cr, x + 80, 20);
      cairo_line_to(p.cr, x + 40, 80);
      cairo_close_path(p.cr);
      paint(p.cr, hex(i % 3 == 0 ? "#4D96FF" : i % 3 == 1 ? "#FFD93D" : "#6BCB77"), 2);
    }
    for (int i = 0; i < 4; ++i) {  // balloons in the corners
      // Gives (60, 200) and (130, 260) on the left, (840, 200) and (910, 260) on the right, which
      // leaves the middle free for the text centred on x = 512.
      const double x = i < 2 ? 60 + i * 70 : 840 + (i - 2) * 70, y = 200 + (i % 2) * 60;
      cairo_move_to(p.cr, x, y + 50);
      cairo_line_to(p.cr, x + 5, y + 170);
      setColor(p.cr, kOutline);
      cairo_set_line_width(p.cr, 2);
      cairo_stroke(p.cr);
      ellipse(p.cr, x, y, 38, 48);
      paint(p.cr, i % 2 ? kPurple : kRed, 3);
    }
    text(p.cr, "Well done!", 300, 90, 424, 60, 44, kWhite, true);
  };
  t["bg_table"] = [](const Pic& p) {
    setColor(p.cr, p.color());
    cairo_paint(p.cr);
    // 16 by 12 squares of 64 cover 1024 x 768; a larger picture would be bare at the right and
    // bottom. Squares with an even i + j get the pale red and the others keep the base colour.
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 12; ++j)
        if ((i + j) % 2 == 0) cairo_rectangle(p.cr, i * 64, j * 64, 64, 64);
    setColor(p.cr, kRed, 0.18);
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, 0, p.h - 230, p.w, 230);
    // Partly transparent, so the checks still show through the wood.
    setColor(p.cr, kWood, 0.6);
    cairo_fill(p.cr);
  };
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
  t["arrow_btn"] = [](const Pic& p) {
    const bool right = p.str("dir") == "right";
    rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 18);
    paint(p.cr, p.color(), 3);
    // The left arrow mirrors the right one, 0.3 becoming 0.7 and 0.75 becoming 0.25. A "dir" other
    // than "right" points left.
    cairo_move_to(p.cr, right ? p.w * 0.3 : p.w * 0.7, p.h * 0.25);
    cairo_line_to(p.cr, right ? p.w * 0.75 : p.w * 0.25, p.h * 0.5);
    cairo_line_to(p.cr, right ? p.w * 0.3 : p.w * 0.7, p.h * 0.75);
    cairo_close_path(p.cr);
    paint(p.cr, kWhite, 3);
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
    const double cx = 129, cy = p.h - 114;  // the thought item stands at (129, 114) from the bottom left
    // Nine overlapping circles make the bumpy edge and the ellipse fills the middle. This pass has
    // no outline, since full circles would leave lines inside the bubble.
    for (int i = 0; i < 9; ++i) {
      const double a = i * 2 * M_PI / 9;
      circle(cr, cx + std::cos(a) * 88, cy + std::sin(a) * 56, 36);
    }
    ellipse(cr, cx, cy, 96, 66);
    paint(cr, kWhite, 0);
    for (int i = 0; i < 9; ++i) {
      const double a = i * 2 * M_PI / 9;
      // Without a new sub-path cairo would draw a line from the end of one arc to the start of the
      // next. The arcs cover 1.2 radians either side of the outward direction, so the first, at
      // angle 0, bulges to the right.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + std::cos(a) * 88, cy + std::sin(a) * 56, 36, a - 1.2, a + 1.2);
    }
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

}  // namespace assetgen
