// kinds_boy.cpp - the boy: standing, small, sleeping and for the dressup, his eye and mouth
// frames, and the clothes he puts on with their category icons.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// A standing boy in a w x h box whose head is centred at (hx, hy) with radius hr (cairo space).
void boyFigure(cairo_t* cr, double w, double h, double hx, double hy, double hr, Rgb shirt, Rgb pants, bool eyes,
               bool mouth) {
  const double bodyTop = hy + hr * 0.9, bodyW = hr * 1.7;
  const double legTop = bodyTop + (h - bodyTop) * 0.5;
  // legs and shoes
  cairo_rectangle(cr, hx - bodyW * 0.42, legTop, bodyW * 0.36, h - legTop - h * 0.04);
  cairo_rectangle(cr, hx + bodyW * 0.06, legTop, bodyW * 0.36, h - legTop - h * 0.04);
  paint(cr, pants, 3);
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
  cairo_arc(cr, hx, hy - hr * 0.05, hr * 1.02, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, hx + hr * 0.6, hy - hr * 0.6, hx - hr * 0.2, hy - hr * 0.4, hx - hr * 1.0, hy - hr * 0.2);
  cairo_close_path(cr);
  paint(cr, kHair, 3);
  ellipse(cr, hx - hr * 0.55, hy + hr * 0.35, hr * 0.15, hr * 0.09);
  ellipse(cr, hx + hr * 0.55, hy + hr * 0.35, hr * 0.15, hr * 0.09);
  setColor(cr, kPink, 0.6);
  cairo_fill(cr);
  if (eyes) {
    for (int s = -1; s <= 1; s += 2) {
      ellipse(cr, hx + s * hr * 0.3, hy + hr * 0.02, hr * 0.13, hr * 0.16);
      paint(cr, kWhite, 2.5);
      circle(cr, hx + s * hr * 0.3, hy + hr * 0.05, hr * 0.07);
      paint(cr, kOutline, 0);
    }
  }
  if (mouth) {
    cairo_arc(cr, hx, hy + hr * 0.4, hr * 0.22, 0.2, M_PI - 0.2);
    outlineStroke(cr, 3);
  }
}

void clothes(const Pic& p) {
  cairo_t* cr = p.cr;
  const std::string cat = p.str("cat");
  const Rgb c = p.color();
  const int n = p.n();
  const bool framed = p.e.value("framed", false);
  double w = p.w, h = p.h, ox = 0, oy = 0;
  if (p.e.value("worn", false)) {  // sized to the dressup boy: body 133 wide, legs 112, feet 74 apart
    w = cat == "pants" ? 190 : cat == "shoes" ? 160 : p.w;
    ox = (p.w - w) / 2;
    if (cat == "hat") oy = p.h * 0.14;  // the brim rests on the head top
  }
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
  cairo_restore(cr);
  // the number that tells family members apart
  const double r = std::max(8.0, std::min(p.w, p.h) * 0.13);
  circle(cr, p.w - r - 3, r + 3, r);
  paint(cr, kYellow, 2);
  text(cr, std::to_string(n), p.w - 2 * r - 3, 3, 2 * r, 2 * r, r * 1.2, kOutline);
}

}  // namespace

void addBoyKinds(KindTable& t) {
  // boy.png: lip child at (196, 397) and eye child at (197, 487) from the bottom left.
  t["boy"] = [](const Pic& p) {
    boyFigure(p.cr, p.w, p.h, 197, Y(p.h, 470), 150, kBlue, hex("#3D5A80"), true, false);
  };
  t["boy_small"] = [](const Pic& p) {
    boyFigure(p.cr, p.w, p.h, 62, 50, 42, kWhite, kWhite, true, true);
  };
  // dressup_boy.png: face overlays at (145, 341): eyes drawn at overlay (40|80, 45), mouth at (60, 90).
  t["boy_dressup"] = [](const Pic& p) {
    boyFigure(p.cr, p.w, p.h, 145, Y(p.h, 341) + 8, 78, hex("#F1F1F1"), hex("#F1F1F1"), false, false);
    for (int s = -1; s <= 1; s += 2) {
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
      cairo_arc(p.cr, p.w / 2, p.h * 0.15, p.w * 0.32, 0.5, M_PI - 0.5);
      outlineStroke(p.cr, 4);
    } else {
      ellipse(p.cr, p.w / 2, p.h / 2, p.w * 0.28, p.h * 0.36);
      paint(p.cr, hex("#7A1F2B"), 3);
      cairo_rectangle(p.cr, p.w * 0.36, p.h * 0.2, p.w * 0.28, p.h * 0.16);
      paint(p.cr, kWhite, 0);
    }
  };
  // boy-sleeping.png: his eye child at (117, 104) from the bottom left.
  t["boy_sleeping"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    rrect(cr, 150, Y(p.h, 150), 330, 110, 40);
    paint(cr, hex("#A0C4FF"), 3);  // pyjama body, under the blanket
    ellipse(cr, 110, Y(p.h, 80), 100, 48);
    paint(cr, kWhite, 3);  // pillow
    circle(cr, 117, Y(p.h, 110), 62);
    paint(cr, kSkin, 3);
    cairo_arc(cr, 117, Y(p.h, 110), 64, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    paint(cr, kHair, 3);
    text(cr, "z z Z", 190, 10, 110, 50, 30, kBlue, true);
  };
  t["clothes"] = clothes;
  t["category_icon"] = [](const Pic& p) {
    rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 20);
    paint(p.cr, p.color(), 3);
    nlohmann::json e = {{"cat", p.str("cat")}, {"color", "#FFFFFF"}, {"n", p.n()}};
    drawInset(p.cr, "clothes", e, 16, 8, p.w - 32, p.h - 22, 120, 100);
  };
}

}  // namespace assetgen
