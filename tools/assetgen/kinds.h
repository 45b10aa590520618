// kinds.h - the picture kinds: one drawing function per "kind" of the manifest, parametrised by the
// entry's fields (color, n, v, ...). Each draws into a w x h cairo context with a transparent start.
#pragma once
#include <cairo.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "canvas.h"

namespace assetgen {

/// What a kind draws with: the context, the manifest entry and the picture size.
struct Pic {
    cairo_t* cr;
    const nlohmann::json& e;
    double w, h;
    Rgb color(const char* fallback = "#4D96FF") const { return hex(e.value("color", std::string(fallback))); }
    int n() const { return e.value("n", 1); }
    int v() const { return e.value("v", 0); }
    std::string str(const char* key, const char* fallback = "") const { return e.value(key, std::string(fallback)); }
};

using KindFn = std::function<void(const Pic&)>;
using KindTable = std::map<std::string, KindFn>;

/// Adds the kinds of one group to the table (each group lives in its own source file).
void addOverlayKinds(KindTable& t);
void addBackdropKinds(KindTable& t);
void addWashKinds(KindTable& t);

/// The whole table, built once.
const KindTable& kinds();

/// Draws kind `kind` with entry `e` into the box (x, y, w, h) of cr (used for icons that show a
/// smaller picture of another kind, e.g. a tool icon showing the tool).
void drawInset(cairo_t* cr, const std::string& kind, const nlohmann::json& e, double x, double y, double w, double h,
               double natW, double natH);

}  // namespace assetgen
