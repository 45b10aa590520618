// svg.h - renders a picture from SVG sources with librsvg: one source over the whole canvas, or
// layers of sources each in a box of it. A source is restyled by name before it is drawn: a user
// stylesheet ("css") swaps colours or shows and hides parts by id or class, and "texts" replaces the
// words of elements by id, so a variant family shares one source file.
#pragma once
#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// True when the entry is drawn from SVG sources ("svg" or "layers").
bool hasSvgSource(const nlohmann::json& entry);

/// Draws the entry's sources into cr, a w x h canvas, reading them relative to artDir. A source drawn
/// over the whole canvas must be exactly w x h (so nothing is rescaled behind an artist's back).
/// Returns false with *error set when a source is missing, malformed or of the wrong size.
bool drawSvgEntry(cairo_t* cr, const nlohmann::json& entry, int w, int h, const std::string& artDir,
                  std::string* error);

}  // namespace assetgen
