// kinds_wash.cpp - the bus wash: buses (with wheel wells where the levels put the tyres), dust and
// wet covers, tyres, the seven tools and their icons, bucket, pump, backgrounds and decorations.
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// The body of a bus filling w x h; wells: wheel centres in cairo space.
void busBody(cairo_t* cr, double w, double h, Rgb c, const std::vector<std::pair<double, double>>& wheels, int style,
             int n, bool big) {
  double bottom = h - 8;
  for (const auto& wh : wheels) bottom = std::min(bottom, wh.second - h * 0.06);
  const double top = h * 0.06;
  rrect(cr, 6, top, w - 12, bottom - top, h * 0.08);
  paint(cr, c, big ? 5 : 3.5);
  // windows
  const double wy = top + h * 0.1, wh = h * 0.26;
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
  paint(cr, style % 2 ? kOutline : kWhite, 0);
  if (style == 4) {
    cairo_rectangle(cr, 6, wy + wh + h * 0.13, w - 12, h * 0.03);
    paint(cr, kWhite, 0);
  }
  circle(cr, w - 22, bottom - h * 0.12, h * 0.04);
  paint(cr, kYellow, 2);
  if (big) text(cr, "SCHOOL BUS " + std::to_string(n), w * 0.12, wy + wh + h * 0.12, w * 0.5, h * 0.14, h * 0.1, kOutline);
  for (const auto& whl : wheels) {
    cairo_arc(cr, whl.first, bottom, h * 0.16, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    paint(cr, hex("#263238"), 3);
  }
}

std::vector<std::pair<double, double>> wheelsOf(const Pic& p, bool offsets) {
  std::vector<std::pair<double, double>> v;
  if (!p.e.contains("arches")) return v;
  for (const auto& a : p.e.at("arches")) {
    const double x = a[0].get<double>(), y = a[1].get<double>();
    if (offsets) v.emplace_back(p.w / 2 + x, p.h / 2 - y);  // offsets from the centre, y up
    else v.emplace_back(x, p.h - y);                        // points from the bottom left
  }
  return v;
}

void tyre(const Pic& p) {
  cairo_t* cr = p.cr;
  const double r = p.w / 2 - 3;
  const bool flat = p.e.value("flat", false);
  cairo_save(cr);
  if (flat) {
    cairo_translate(cr, 0, p.h * 0.18);
    cairo_scale(cr, 1.0, 0.82);
  }
  circle(cr, p.w / 2, p.h / 2, r);
  paint(cr, hex("#263238"), 3);
  circle(cr, p.w / 2, p.h / 2, r * 0.55);
  paint(cr, hex(p.str("rim", "#B0BEC5")), 3);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    circle(cr, p.w / 2 + std::cos(a) * r * 0.32, p.h / 2 + std::sin(a) * r * 0.32, r * 0.07);
  }
  paint(cr, kOutline, 0);
  cairo_restore(cr);
  if (flat) text(cr, "flat!", 0, p.h * 0.12, p.w, p.h * 0.2, p.h * 0.14, kRed, true);
}

void tool(cairo_t* cr, int n, int v, double w, double h) {
  switch (n) {
    case 1: {  // a standing hose whose nozzle points left at the top, (≈0, 28)
      cairo_move_to(cr, w * 0.6, h);
      cairo_line_to(cr, w * 0.6, 60);
      cairo_curve_to(cr, w * 0.6, 20, w * 0.45, 28, w * 0.3, 28);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 60);
      cairo_stroke_preserve(cr);
      setColor(cr, kGreen);
      cairo_set_line_width(cr, 50);
      cairo_stroke(cr);
      cairo_move_to(cr, w * 0.36, 2);
      cairo_line_to(cr, 6, 16);
      cairo_line_to(cr, 6, 40);
      cairo_line_to(cr, w * 0.36, 56);
      cairo_close_path(cr);
      paint(cr, kYellow, 3);
      break;
    }
    case 2: case 4: {  // a scrubbing brush / the big roller brush (two frames)
      const bool big = n == 4;
      rrect(cr, w * 0.1, big ? 10 : h * 0.2, w * 0.8, big ? h * 0.18 : h * 0.35, 12);
      paint(cr, kRed, 3);
      const double by = big ? h * 0.2 : h * 0.55, bh = big ? h * 0.72 : h * 0.35;
      for (double x = w * 0.14 + (v ? 8 : 0); x < w * 0.86; x += 16) cairo_rectangle(cr, x, by, 9, bh);
      paint(cr, big ? kBlue : kYellow, 1.5);
      break;
    }
    case 3: {  // sponge
      rrect(cr, 8, 10, w - 16, h - 20, 16);
      paint(cr, kYellow, 3.5);
      for (int i = 0; i < 8; ++i) circle(cr, 26 + std::fmod(i * 53.0, w - 50), 26 + std::fmod(i * 29.0, h - 50), 5);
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
      for (double x = 30; x < w - 20; x += 18) circle(cr, x, h - 20, 3);
      paint(cr, kBlue, 0);
      break;
    }
    case 6: {  // towel
      rrect(cr, 8, 8, w - 16, h - 16, 14);
      paint(cr, kPurple, 3);
      for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 20, 24 + i * 26, w - 40, 7);
      setColor(cr, kWhite, 0.7);
      cairo_fill(cr);
      break;
    }
    default: {  // steam polisher; steam point at (-15, 120) from the bottom left, up-left of it
      rrect(cr, 40, h * 0.25, w - 50, h * 0.6, 24);
      paint(cr, v ? hex("#FFB703") : kOrange, 3.5);
      cairo_move_to(cr, 44, h * 0.3);
      cairo_line_to(cr, 4, 4);
      cairo_line_to(cr, 24, 2);
      cairo_line_to(cr, 60, h * 0.28);
      cairo_close_path(cr);
      paint(cr, kGrey, 3);
      rrect(cr, w * 0.45, 4, w * 0.4, h * 0.26, 10);
      paint(cr, kOutline, 0);
      if (v) {
        circle(cr, 8, 8, 10);
        setColor(cr, kWhite, 0.8);
        cairo_fill(cr);
      }
    }
  }
}

const double kToolSize[8][2] = {{0, 0}, {330, 700}, {200, 120}, {160, 110}, {260, 360}, {180, 160}, {180, 130}, {270, 100}};

void decoItem(cairo_t* cr, int set, int n, double w, double h) {
  static const Rgb cs[] = {kRed, kBlue, kGreen, kOrange, kPurple, kPink, kYellow};
  const Rgb c = cs[(n + set) % 7];
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
  switch ((n - 1) % 5 + (set - 1) * 5) {
    case 0: star(cr, cx, cy, r, 0.45, 5); paint(cr, c, 3); break;
    case 1:  // heart
      cairo_move_to(cr, cx, cy + r);
      cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.3, cx, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.3, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
      paint(cr, c, 3);
      break;
    case 2:  // flower
      for (int i = 0; i < 6; ++i) circle(cr, cx + std::cos(i * M_PI / 3) * r * 0.6, cy + std::sin(i * M_PI / 3) * r * 0.6, r * 0.4);
      paint(cr, c, 2.5);
      circle(cr, cx, cy, r * 0.35);
      paint(cr, kYellow, 2.5);
      break;
    case 3:  // smiley
      circle(cr, cx, cy, r);
      paint(cr, kYellow, 3);
      circle(cr, cx - r * 0.35, cy - r * 0.2, r * 0.1);
      circle(cr, cx + r * 0.35, cy - r * 0.2, r * 0.1);
      paint(cr, kOutline, 0);
      cairo_arc(cr, cx, cy + r * 0.05, r * 0.5, 0.3, M_PI - 0.3);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 4:  // rainbow
      for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx, cy + r * 0.5, r * (1.1 - i * 0.2), M_PI, 2 * M_PI);
        setColor(cr, cs[i]);
        cairo_set_line_width(cr, r * 0.18);
        cairo_stroke(cr);
      }
      break;
    case 5:  // balloon
      cairo_move_to(cr, cx, cy + r * 0.8);
      cairo_line_to(cr, cx + 4, cy + r * 1.3);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      ellipse(cr, cx, cy - r * 0.1, r * 0.7, r * 0.9);
      paint(cr, c, 3);
      break;
    case 6:  // flag
      cairo_rectangle(cr, cx - r * 0.8, cy - r, 6, r * 2);
      paint(cr, kGrey, 2);
      cairo_rectangle(cr, cx - r * 0.7, cy - r, r * 1.4, r * 0.9);
      paint(cr, c, 3);
      break;
    case 7:  // crown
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
    case 8:  // teddy
      circle(cr, cx - r * 0.55, cy - r * 0.6, r * 0.3);
      circle(cr, cx + r * 0.55, cy - r * 0.6, r * 0.3);
      circle(cr, cx, cy, r * 0.8);
      paint(cr, kWood, 3);
      break;
    default:  // sun
      circle(cr, cx, cy, r * 0.7);
      paint(cr, kOrange, 3);
  }
  circle(cr, w - 14, 14, 11);
  paint(cr, kWhite, 2);
  text(cr, std::to_string(n), w - 25, 3, 22, 22, 13, kOutline);
}

void washBg(const Pic& p) {
  cairo_t* cr = p.cr;
  static const char* skies[] = {"#A0E7E5", "#8FD3FF", "#FFD6A5", "#CDB4DB"};
  setColor(cr, hex(skies[std::clamp(p.v(), 0, 3)]));
  cairo_paint(cr);
  cairo_rectangle(cr, 0, p.h - 250, p.w, 250);
  paint(cr, hex("#B0BEC5"), 0);
  for (double x = 0; x < p.w; x += 128) {
    cairo_rectangle(cr, x, 120, 64, p.h - 370);
  }
  setColor(cr, kWhite, 0.25);
  cairo_fill(cr);
  rrect(cr, 300, 20, 424, 80, 20);
  paint(cr, kBlue, 4);
  text(cr, "BUS WASH", 310, 24, 404, 72, 50, kWhite, true);
  for (int i = 0; i < 6; ++i) {
    circle(cr, 80 + i * 170, 180 + (i % 2) * 40, 22);
  }
  setColor(cr, kWhite, 0.5);
  cairo_fill(cr);
}

void streetBg(const Pic& p) {
  cairo_t* cr = p.cr;
  static const char* skies[] = {"#8FD3FF", "#FFB5A7", "#B8F2E6", "#2B2D42", "#FFE066", "#CDB4DB", "#A0C4FF", "#FFC8DD", "#CAFFBF", "#F1FAEE"};
  const int n = std::clamp(p.n(), 1, 10);
  setColor(cr, hex(skies[n - 1]));
  cairo_paint(cr);
  if (n == 4) {
    for (int i = 0; i < 30; ++i) circle(cr, std::fmod(i * 137.0, p.w), std::fmod(i * 59.0, 360), 3);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
  circle(cr, 120 + n * 70, 110, 50);
  paint(cr, n == 4 ? kWhite : kYellow, 3);
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, i * 220 + 10, 300 - (i % 3) * 60, 160, 200 + (i % 3) * 60);
    paint(cr, shade(hex(skies[(n + i) % 10]), -0.25), 3);
  }
  cairo_rectangle(cr, 0, 500, p.w, p.h - 500);
  paint(cr, hex("#6C757D"), 0);
  for (double x = 20; x < p.w; x += 100) {
    cairo_rectangle(cr, x, 620, 50, 10);
  }
  setColor(cr, kWhite);
  cairo_fill(cr);
  text(cr, std::to_string(n), p.w - 90, 20, 70, 60, 44, kWhite, true);
}

}  // namespace

void addWashKinds(KindTable& t) {
  t["bus"] = [](const Pic& p) { busBody(p.cr, p.w, p.h, p.color(), wheelsOf(p, false), 1, 1, false); };
  t["bus_big"] = [](const Pic& p) {
    const int paintNo = p.e.value("paint", 0);
    busBody(p.cr, p.w, p.h, p.color(), wheelsOf(p, true), paintNo ? paintNo : p.n(), p.n(), true);
  };
  t["dust"] = [](const Pic& p) {
    for (int i = 0; i < 40; ++i) {
      const double x = 60 + std::fmod(i * 97.0 + p.n() * 13, p.w - 120), y = 40 + std::fmod(i * 53.0, p.h - 110);
      ellipse(p.cr, x, y, 26 + i % 4 * 8, 16 + i % 3 * 6);
    }
    setColor(p.cr, hex("#7F5539"), 0.75);
    cairo_fill(p.cr);
  };
  t["wet_bus"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    rrect(cr, 6, p.h * 0.06, p.w - 12, p.h * 0.7, p.h * 0.08);
    setColor(cr, hex("#90E0EF"), 0.25);
    cairo_fill(cr);
    for (int i = 0; i < 10 * p.v(); ++i) {
      const double x = 30 + std::fmod(i * 71.0, p.w - 60), y = 30 + std::fmod(i * 37.0, p.h * 0.65);
      ellipse(cr, x, y, 6, 10);
    }
    paint(cr, hex("#48CAE4"), 1.5, 0.9);
  };
  t["tyre"] = tyre;
  t["tyre_dust"] = [](const Pic& p) {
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
    const int n = std::clamp(p.n(), 1, 7);
    cairo_save(p.cr);
    const double k = std::min((p.w - 30) / kToolSize[n][0], (p.h - 34) / kToolSize[n][1]);
    cairo_translate(p.cr, (p.w - kToolSize[n][0] * k) / 2, 10 + (p.h - 34 - kToolSize[n][1] * k) / 2);
    cairo_scale(p.cr, k, k);
    tool(p.cr, n, 0, kToolSize[n][0], kToolSize[n][1]);
    cairo_restore(p.cr);
    circle(p.cr, 18, 18, 12);
    paint(p.cr, kWhite, 2);
    text(p.cr, std::to_string(n), 6, 6, 24, 24, 15, kOutline);
  };
  t["water_jet"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, p.w, p.h / 2 - 8);
    cairo_curve_to(cr, p.w * 0.6, p.h / 2 - 12, p.w * 0.3, p.h * 0.2, 10, p.h * 0.3);
    cairo_line_to(cr, 10, p.h * 0.7);
    cairo_curve_to(cr, p.w * 0.3, p.h * 0.8, p.w * 0.6, p.h / 2 + 12, p.w, p.h / 2 + 8);
    cairo_close_path(cr);
    paint(cr, hex("#90E0EF"), 2, 0.8);
    for (int i = 0; i < 8; ++i) circle(cr, 14 + std::fmod(i * 23.0 + p.v() * 11, 70), p.h * 0.25 + std::fmod(i * 17.0 + p.v() * 7, p.h * 0.5), 5);
    paint(cr, hex("#48CAE4"), 0, 0.9);
  };
  t["bucket"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    if (p.e.value("front", true)) {
      cairo_move_to(cr, 10, 20);
      cairo_line_to(cr, p.w - 10, 20);
      cairo_line_to(cr, p.w - 30, p.h - 6);
      cairo_line_to(cr, 30, p.h - 6);
      cairo_close_path(cr);
      paint(cr, kBlue, 3.5);
      text(cr, "SOAP", 40, 40, p.w - 80, 40, 26, kWhite, true);
    } else {
      cairo_arc(cr, p.w / 2, p.h - 10, p.w / 2 - 16, M_PI, 2 * M_PI);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      ellipse(cr, p.w / 2, p.h - 14, p.w / 2 - 10, 16);
      paint(cr, hex("#E0F7FA"), 3);
    }
  };
  t["pump"] = [](const Pic& p) {
    cairo_t* cr = p.cr;
    rrect(cr, 10, p.h - 30, p.w - 20, 24, 8);
    paint(cr, kOutline, 0);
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
    cairo_rectangle(p.cr, p.w / 2 - 7, 20, 14, p.h - 20);
    paint(p.cr, kGrey, 3);
    rrect(p.cr, 6, 6, p.w - 12, 22, 10);
    paint(p.cr, kOutline, 0);
  };
  t["pump_pipe"] = [](const Pic& p) {
    cairo_move_to(p.cr, p.w - 4, p.h * 0.3);
    cairo_curve_to(p.cr, p.w * 0.6, p.h, p.w * 0.3, 0, 14, p.h * 0.6);
    setColor(p.cr, kOutline);
    cairo_set_line_width(p.cr, 12);
    cairo_stroke(p.cr);
    rrect(p.cr, 0, p.h * 0.45, 24, 20, 5);
    paint(p.cr, kGrey, 2.5);
  };
  t["deco_item"] = [](const Pic& p) {
    if (p.e.value("framed", false)) {
      rrect(p.cr, 3, 3, p.w - 6, p.h - 6, 18);
      paint(p.cr, kWhite, 3);
    }
    decoItem(p.cr, p.e.value("set", 1), p.n(), p.w, p.h);
  };
  t["dress_icon"] = [](const Pic& p) {
    circle(p.cr, p.w / 2, p.h / 2, p.w / 2 - 4);
    paint(p.cr, p.color(), 3.5);
    const std::string what = p.str("what");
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
      decoItem(p.cr, what == "stickers" ? 1 : 2, 1, p.w, p.h);
    }
    text(p.cr, what, 6, p.h - 34, p.w - 12, 20, 14, kWhite, true);
  };
  t["bg_wash"] = washBg;
  t["bg_street"] = streetBg;
}

}  // namespace assetgen
