// sheet.cpp - see sheet.h.
#include "sheet.h"

#include <cairo.h>

#include <algorithm>

#include "canvas.h"

namespace assetgen {

std::vector<std::string> makeContactSheets(const nlohmann::json& pictures, const std::string& outDir) {
  constexpr int kCols = 8, kRows = 8, kCellW = 220, kCellH = 200, kThumbH = 170;
  std::vector<std::string> written;
  const size_t perSheet = kCols * kRows;
  for (size_t first = 0, sheet = 1; first < pictures.size(); first += perSheet, ++sheet) {
    const size_t count = std::min(perSheet, pictures.size() - first);
    const int rows = static_cast<int>((count + kCols - 1) / kCols);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCellW, rows * kCellH);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    for (size_t i = 0; i < count; ++i) {
      const auto& e = pictures[first + i];
      const std::string name = e.at("name").get<std::string>();
      const double x = (i % kCols) * kCellW, y = (i / kCols) * kCellH;
      for (int cx = 0; cx < kCellW - 10; cx += 10)
        for (int cy = 0; cy < kThumbH; cy += 10)
          if (((cx + cy) / 10) % 2) cairo_rectangle(cr, x + 5 + cx, y + 4 + cy, 10, 10);
      cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
      cairo_fill(cr);
      cairo_surface_t* img = cairo_image_surface_create_from_png((outDir + "/" + name).c_str());
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        const double k = std::min({(kCellW - 10) / iw, kThumbH / ih, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x + 5 + (kCellW - 10 - iw * k) / 2, y + 4 + (kThumbH - ih * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      cairo_surface_destroy(img);
      text(cr, name + " " + std::to_string(e.at("w").get<int>()) + "x" + std::to_string(e.at("h").get<int>()), x + 2,
           y + kThumbH + 6, kCellW - 4, kCellH - kThumbH - 8, 12, kOutline);
    }
    cairo_destroy(cr);
    const std::string path = outDir + "/contact_sheet_" + std::to_string(sheet) + ".png";
    cairo_surface_write_to_png(surf, path.c_str());
    cairo_surface_destroy(surf);
    written.push_back(path);
  }
  return written;
}

}  // namespace assetgen
