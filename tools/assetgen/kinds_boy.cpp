// kinds_boy.cpp - the boy: standing, small and for the dressup, his eye and mouth
// frames, and the clothes he puts on with their category icons.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw_helpers.h"
#include "kinds.h"

namespace assetgen {
namespace {

// Where the parts of a standing boy lie (cairo space), worked out from his head: the boy
// pictures draw him from this and the clothes are drawn over the same parts.
struct BoyBody {
    double w, h, hx, hy, hr;
    double bodyTop, bodyW, legTop;
    BoyBody(double w_, double h_, double hx_, double hy_, double hr_, double bodyWidth = 1.7)
        : w(w_),
          h(h_),
          hx(hx_),
          hy(hy_),
          hr(hr_),
          bodyTop(hy_ + hr_ * 0.9),
          bodyW(hr_ * bodyWidth),
          legTop(bodyTop + (h_ - bodyTop) * 0.5) {}
    double bodyBottom() const { return legTop + 10; }
    double legBottom() const { return h - h * 0.04; }
    double footY() const { return h - h * 0.03; }
};

// dressup_boy.png (272 x 550): head centred just under the face overlays at (145, 341).
const BoyBody kDressupBoy{272, 550, 145, 550 - 341 + 8, 78};

// A standing boy drawn over `b`, without eyes or mouth: each picture puts those where its screen's
// face sprites go.
void boyFigure(cairo_t* cr, const BoyBody& b, Rgb shirt, Rgb pants) {
    const double hx = b.hx, hy = b.hy, hr = b.hr, h = b.h, bodyTop = b.bodyTop, bodyW = b.bodyW, legTop = b.legTop;
    // legs and shoes
    cairo_rectangle(cr, hx - bodyW * 0.42, legTop, bodyW * 0.36, b.legBottom() - legTop);
    cairo_rectangle(cr, hx + bodyW * 0.06, legTop, bodyW * 0.36, b.legBottom() - legTop);
    paint(cr, pants, 3);
    ellipse(cr, hx - bodyW * 0.26, b.footY(), bodyW * 0.26, h * 0.025);
    ellipse(cr, hx + bodyW * 0.26, b.footY(), bodyW * 0.26, h * 0.025);
    paint(cr, kOutline, 0);
    // arms
    cairo_rectangle(cr, hx - bodyW * 0.72, bodyTop + 8, bodyW * 0.22, (legTop - bodyTop) * 0.95);
    cairo_rectangle(cr, hx + bodyW * 0.5, bodyTop + 8, bodyW * 0.22, (legTop - bodyTop) * 0.95);
    paint(cr, kSkin, 3);
    // body
    rrect(cr, hx - bodyW / 2, bodyTop, bodyW, b.bodyBottom() - bodyTop, hr * 0.3);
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
}

// Two open eyes `apart` from each other centred at (cx, cy): whites of radii rx, ry and pupils of
// radius `pupil` a little low in them.
void openEyes(cairo_t* cr, double cx, double cy, double apart, double rx, double ry, double pupil) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * apart / 2, cy, rx, ry);
        paint(cr, kWhite, 2.5);
        circle(cr, cx + s * apart / 2, cy + 2, pupil);
        paint(cr, kOutline, 0);
    }
}

// The dressup boy in undershirt and shorts; his eyes sit under the eye overlay at (145, 341).
void dressupBoy(cairo_t* cr, bool mouth) {
    const BoyBody& b = kDressupBoy;
    boyFigure(cr, b, hex("#F1F1F1"), hex("#F1F1F1"));
    openEyes(cr, 145, b.h - 341 - 15, 40, 10, 13, 5.5);
    if (mouth) {
        cairo_arc(cr, 145, b.h - 341 + 26, 16, 0.3, M_PI - 0.3);
        outlineStroke(cr, 3.5);
    }
}

// The four clothing categories, each drawn over the part of the boy it covers (cairo space of
// the boy `b`), a little wider than the part so small offsets between screens stay covered.
// Every picture of a category (item icon, worn piece, the map's small piece) comes from here.
struct Box {
    double x, y, w, h;
};

Box garmentBox(const std::string& cat, const BoyBody& b) {
    const double m = 8;
    if (cat == "hat") return {b.hx - b.hr * 1.45 - m, b.hy - b.hr * 1.35 - m, b.hr * 2.5 + 2 * m, b.hr * 0.85 + 2 * m};
    if (cat == "shirt") {
        return {b.hx - b.bodyW * 0.75 - m, b.bodyTop - 6 - m, b.bodyW * 1.5 + 2 * m,
                b.bodyBottom() - b.bodyTop + 10 + 2 * m};
    }
    if (cat == "pants") {
        return {b.hx - b.bodyW * 0.5 - m, b.legTop - 8 - m, b.bodyW + 2 * m, b.legBottom() - b.legTop + 8 + 2 * m};
    }
    return {b.hx - b.bodyW * 0.52 - m, b.footY() - b.hr * 0.45 - m, b.bodyW * 1.04 + 2 * m, b.hr * 0.62 + 2 * m};
}

void garment(cairo_t* cr, const std::string& cat, const BoyBody& b, Rgb c, int n) {
    const double hx = b.hx, hr = b.hr, bw = b.bodyW;
    if (cat == "hat") {  // a cap: crown over the top of the head, the brim above the eyes, the peak to the left
        const double brim = b.hy - hr * 0.62;
        cairo_move_to(cr, hx - hr * 1.05, brim);
        cairo_curve_to(cr, hx - hr * 1.05, brim - hr * 0.95, hx + hr * 1.05, brim - hr * 0.95, hx + hr * 1.05, brim);
        cairo_close_path(cr);
        paint(cr, c, 3);
        cairo_move_to(cr, hx, brim - hr * 0.7);
        cairo_line_to(cr, hx, brim);
        setColor(cr, shade(c, -0.25));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipse(cr, hx - hr * 0.8, brim, hr * 0.65, hr * 0.11);
        paint(cr, shade(c, -0.25), 3);
        circle(cr, hx, brim - hr * 0.72, hr * 0.08);
        paint(cr, kWhite, 2);
    } else if (cat == "shirt") {  // a T-shirt over the body, short sleeves over the upper arms
        const double t = b.bodyTop - 6, bot = b.bodyBottom() + 4, l = hx - bw * 0.55, r = hx + bw * 0.55;
        const double sleeve = t + (b.legTop - b.bodyTop) * 0.42;
        cairo_move_to(cr, l, t + 6);
        cairo_line_to(cr, hx - hr * 0.35, t);
        cairo_curve_to(cr, hx - hr * 0.2, t + hr * 0.3, hx + hr * 0.2, t + hr * 0.3, hx + hr * 0.35, t);
        cairo_line_to(cr, r, t + 6);
        cairo_line_to(cr, hx + bw * 0.75, sleeve - 8);
        cairo_line_to(cr, hx + bw * 0.72, sleeve);
        cairo_line_to(cr, r, sleeve);
        cairo_line_to(cr, r, bot);
        cairo_line_to(cr, l, bot);
        cairo_line_to(cr, l, sleeve);
        cairo_line_to(cr, hx - bw * 0.72, sleeve);
        cairo_line_to(cr, hx - bw * 0.75, sleeve - 8);
        cairo_close_path(cr);
        paint(cr, c, 3);
        const double cy = (t + bot) / 2 + 4, sr = (bot - t) * 0.2;
        if (n % 3 == 1) {
            star(cr, hx, cy, sr, 0.45, 5);
        } else if (n % 3 == 2) {
            circle(cr, hx, cy, sr * 0.8);
        } else {
            cairo_rectangle(cr, l + 2, cy - sr * 0.35, r - l - 4, sr * 0.7);
        }
        paint(cr, kWhite, 2);
    } else if (cat == "pants") {  // long trousers from the waist down over both legs
        const double top = b.legTop - 8, bot = b.legBottom(), crotch = b.legTop + (bot - b.legTop) * 0.22;
        cairo_move_to(cr, hx - bw * 0.48, top);
        cairo_line_to(cr, hx + bw * 0.48, top);
        cairo_line_to(cr, hx + bw * 0.46, bot);
        cairo_line_to(cr, hx + bw * 0.02, bot);
        cairo_line_to(cr, hx, crotch);
        cairo_line_to(cr, hx - bw * 0.02, bot);
        cairo_line_to(cr, hx - bw * 0.46, bot);
        cairo_close_path(cr);
        paint(cr, c, 3);
        cairo_rectangle(cr, hx - bw * 0.48, top, bw * 0.96, (bot - top) * 0.08);
        paint(cr, shade(c, -0.3), 2);
    } else {  // a pair of sneakers on the feet, toes outwards, with a white sole and laces
        const double sole = b.footY() + b.h * 0.02, top = b.footY() - hr * 0.4, half = bw * 0.2;
        for (int s = -1; s <= 1; s += 2) {
            const double fx = hx + s * bw * 0.26, heel = fx - s * half, toe = fx + s * half * 1.15;
            cairo_move_to(cr, heel, sole);
            cairo_line_to(cr, heel, top);
            cairo_line_to(cr, fx, top);
            cairo_curve_to(cr, fx + s * half * 0.3, top + hr * 0.22, toe, top + hr * 0.12, toe, sole);
            cairo_close_path(cr);
            paint(cr, c, 3);
            cairo_rectangle(cr, std::min(heel, toe), sole - hr * 0.1, std::abs(toe - heel), hr * 0.1);
            paint(cr, kWhite, 2);
            for (int l = 0; l < 2; ++l) {
                const double lx = fx - s * half * 0.45 + s * l * half * 0.35;
                cairo_move_to(cr, lx, top + hr * 0.08);
                cairo_line_to(cr, lx + s * half * 0.2, top + hr * 0.08);
            }
            setColor(cr, kWhite);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

// Clothes. A worn piece ("worn") is drawn over the boy it is put on: "figure_scale" sizes the dressup
// boy to that boy and "at" is where the piece's centre sits in him (from his bottom left). Icons
// ("framed" tiles, or the bare garment for the category icons) fit the same garment into the picture.
void clothes(const Pic& p) {
    cairo_t* cr = p.cr;
    const std::string cat = p.str("cat");
    const BoyBody& b = kDressupBoy;
    cairo_save(cr);
    if (p.e.value("worn", false)) {
        const double k = p.e.value("figure_scale", 1.0);
        const double ax = p.e.at("at")[0].get<double>(), ay = p.e.at("at")[1].get<double>();
        cairo_translate(cr, p.w / 2 - ax, p.h / 2 - (b.h * k - ay));
        cairo_scale(cr, k, k);
    } else {
        const bool framed = p.e.value("framed", false);
        if (framed) {
            rrect(cr, 3, 3, p.w - 6, p.h - 6, 16);
            paint(cr, kWhite, 3);
        }
        const Box area = framed ? Box{p.w * 0.1, p.h * 0.1, p.w * 0.8, p.h * 0.72} : Box{0, 0, p.w, p.h};
        const Box g = garmentBox(cat, b);
        const double k = std::min(area.w / g.w, area.h / g.h);
        cairo_translate(cr, area.x + (area.w - g.w * k) / 2, area.y + (area.h - g.h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -g.x, -g.y);
    }
    garment(cr, cat, b, p.color(), p.n());
    cairo_restore(cr);
    // Only the panel's choice tiles carry the number that tells family members apart: the piece on
    // the boy, the category icons and the map's small pieces show none.
    if (!p.e.value("framed", false)) return;
    const double r = std::max(8.0, std::min(p.w, p.h) * 0.13);
    circle(cr, p.w - r - 3, r + 3, r);
    paint(cr, kYellow, 2);
    text(cr, std::to_string(p.n()), p.w - 2 * r - 3, 3, 2 * r, 2 * r, r * 1.2, kOutline);
}

}  // namespace

void addBoyKinds(KindTable& t) {
    // boy.png: lip child at (196, 397) and eye child at (197, 487) from the bottom left; the title puts
    // its eye sprite at (189, 481) in him. His head is centred over the eye child, so the figure is
    // sized to keep his right ear and arm inside the 360-wide picture; the eyes sit between the two
    // eye sprite points, where both screens' lids cover them.
    t["boy"] = [](const Pic& p) {
        boyFigure(p.cr, BoyBody(p.w, p.h, 197, Y(p.h, 470), 135, 1.6), kBlue, hex("#3D5A80"));
        openEyes(p.cr, 193, Y(p.h, 484), 60, 14, 15, 7);
    };
    // level_boy.png: the dressup boy at the map's size, with eyes and mouth of his own; the map's
    // clothes are drawn over him at the same scale.
    t["boy_small"] = [](const Pic& p) {
        const double k = p.h / kDressupBoy.h;
        cairo_scale(p.cr, k, k);
        dressupBoy(p.cr, true);
    };
    // dressup_boy.png: face overlays at (145, 341): eyes drawn at overlay (40|80, 45), mouth at (60, 90).
    t["boy_dressup"] = [](const Pic& p) { dressupBoy(p.cr, false); };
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
    t["eyes"] = [](const Pic& p) {  // eye_Close_1..3: lids closing from the top over the boy's eyes at x 30 and 90
        const double f = 0.45 + 0.275 * p.v(), top = 3, bottom = p.h - 4;
        for (int s = 0; s < 2; ++s) {
            const double cx = 30 + s * 60, lid = top + (bottom - top) * f;
            cairo_rectangle(p.cr, cx - 20, top, 40, lid - top);
            paint(p.cr, kSkin, 0);
            cairo_move_to(p.cr, cx - 18, lid);
            cairo_line_to(p.cr, cx + 18, lid);
            outlineStroke(p.cr, 3);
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
    t["clothes"] = clothes;
    t["category_icon"] = [](const Pic& p) {
        rrect(p.cr, 4, 4, p.w - 8, p.h - 8, 20);
        paint(p.cr, p.color(), 3);
        nlohmann::json e = {{"cat", p.str("cat")}, {"color", "#FFFFFF"}, {"n", p.n()}};
        drawInset(p.cr, "clothes", e, 16, 8, p.w - 32, p.h - 22, 120, 100);
    };
}

}  // namespace assetgen
