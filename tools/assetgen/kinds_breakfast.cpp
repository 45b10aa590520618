// kinds_breakfast.cpp - breakfast in the kitchen: the room, chair, table, the food he eats and the
// crumbs it leaves.
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {

void addBreakfastKinds(KindTable& t) {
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
  t["chair"] = [](const Pic& p) {
    cairo_rectangle(p.cr, 60, 20, 24, p.h - 40);
    cairo_rectangle(p.cr, p.w - 84, 20, 24, p.h - 40);
    paint(p.cr, kWood, 3);
    rrect(p.cr, 50, 20, p.w - 100, 160, 20);
    paint(p.cr, shade(kWood, 0.15), 3);
  };
  t["crumbs"] = [](const Pic& p) {
    for (int i = 0; i < 26; ++i) {
      const double a = i * 2.4, r = 28 + std::fmod(i * 13.0, 40);
      circle(p.cr, p.w / 2 + std::cos(a) * r * 1.6, p.h / 2 + std::sin(a) * r * 0.8, 3 + i % 3);
    }
    paint(p.cr, hex("#B5835A"), 1.2);
  };
  t["table"] = [](const Pic& p) {
    cairo_rectangle(p.cr, 60, 60, 30, p.h - 60);
    cairo_rectangle(p.cr, p.w - 90, 60, 30, p.h - 60);
    paint(p.cr, shade(kWood, -0.2), 3);
    rrect(p.cr, 6, 20, p.w - 12, 60, 14);
    paint(p.cr, kWood, 3.5);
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
      cairo_rectangle(cr, 28, p.h * 0.55, p.w - 56, p.h * 0.36);
      paint(cr, kRed, 3);
      ellipse(cr, p.w / 2, p.h * 0.38, p.w * 0.32, p.h * 0.32);
      paint(cr, kWhite, 3);
    } else if (f == "apple") {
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
