// sheet.cpp - see sheet.h.
#include "sheet.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace assetgen {
namespace {

// Lays finished pictures out as captioned thumbnails in a grid and saves the grids as PNG sheets.
// makeContactSheets first plans every sheet as a list of picture indices and a path, then worker
// threads take sheets from a shared counter and draw them with writeSheet, which calls caption for
// each tile. The plan is complete before the first thread starts and is only read after that. The
// same index is used for the manifest's pictures and for `drawn`, so both must have the same
// length and order.
constexpr int kCols = 8, kCellW = 220, kCellH = 200, kThumbH = 170;

// A tile's caption, centred in the box (x, y, w, h), shrunk until it fits.
void caption(cairo_t* cr, const std::string& s, double x, double y, double w, double h) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("DejaVu Sans Bold");
    // Sizes go 12, 10.8, 9.72 and so on. The first one at or under 5 is drawn even if it does not
    // fit, which ends the loop for very long names.
    for (double size = 12;; size *= 0.9) {
        pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_text(layout, s.c_str(), -1);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(layout, &tw, &th);
        if ((tw <= w && th <= h) || size <= 5) {
            cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
            pango_cairo_layout_path(cr, layout);
            cairo_set_source_rgb(cr, 0.2, 0.22, 0.28);
            cairo_fill(cr);
            break;
        }
    }
    pango_font_description_free(fd);
    g_object_unref(layout);
}

// Writes the pictures numbered `entries` as one sheet of as many rows as they need.
void writeSheet(const nlohmann::json& pictures, const std::vector<cairo_surface_t*>& drawn,
                const std::vector<size_t>& entries, const std::string& path) {
    // Rounds up: 9 pictures need 2 rows. A screen that no picture names has 0 rows and still gets
    // a sheet one row high.
    const int rows = static_cast<int>((entries.size() + kCols - 1) / kCols);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCellW, std::max(1, rows) * kCellH);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = pictures[entries[i]];
        const std::string name = e.at("name").get<std::string>();
        // Tiles fill row by row: picture 10 of a sheet goes to column 2, row 1, at x 440 and y
        // 200.
        const double x = static_cast<double>(i % kCols) * kCellW, y = static_cast<double>(i / kCols) * kCellH;
        // Collects every second 10-pixel square into one path, which a single fill then paints;
        // the squares left out show the lighter background.
        for (int cx = 0; cx < kCellW - 10; cx += 10)
            for (int cy = 0; cy < kThumbH; cy += 10)
                if (((cx + cy) / 10) % 2) cairo_rectangle(cr, x + 5 + cx, y + 4 + cy, 10, 10);
        cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
        cairo_fill(cr);
        if (cairo_surface_t* src = drawn[entries[i]]) {
            // A surface of its own over the picture's pixels: other sheets are drawing the same
            // picture at the same time, and cairo does not share one source surface between threads.
            const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
            // The new surface borrows the pixels without copying them, so the picture must stay
            // alive and unchanged until all sheets are done.
            cairo_surface_t* img = cairo_image_surface_create_for_data(cairo_image_surface_get_data(src),
                                                                       cairo_image_surface_get_format(src), sw, sh,
                                                                       cairo_image_surface_get_stride(src));
            const double iw = sw, ih = sh;
            // The cap of 1.0 keeps small pictures at their own size. One of 420 x 170 is halved to
            // fit the 210 pixels of width.
            const double k = std::min({(kCellW - 10) / iw, kThumbH / ih, 1.0});
            cairo_save(cr);
            // Moves to the centred position before scaling, so the offsets are in sheet pixels.
            cairo_translate(cr, x + 5 + (kCellW - 10 - iw * k) / 2, y + 4 + (kThumbH - ih * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        caption(cr, name + " " + std::to_string(e.at("w").get<int>()) + "x" + std::to_string(e.at("h").get<int>()),
                x + 2, y + kThumbH + 6, kCellW - 4, kCellH - kThumbH - 8);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surf, path.c_str());
    cairo_surface_destroy(surf);
}

}  // namespace

std::vector<std::string> makeContactSheets(const nlohmann::json& manifest, const std::vector<cairo_surface_t*>& drawn,
                                           const std::string& outDir, unsigned jobs) {
    const auto& pictures = manifest.at("pictures");
    struct Sheet {
        std::vector<size_t> entries;
        std::string path;
    };
    std::vector<Sheet> sheets;
    constexpr size_t kPerSheet = kCols * 8;
    // 100 pictures make two sheets, with indices 0 to 63 and 64 to 99; an empty manifest makes
    // none.
    for (size_t first = 0, number = 1; first < pictures.size(); first += kPerSheet, ++number) {
        Sheet& s = sheets.emplace_back();
        for (size_t i = first; i < std::min(pictures.size(), first + kPerSheet); ++i) s.entries.push_back(i);
        s.path = outDir + "/contact_sheet_" + std::to_string(number) + ".png";
    }
    int number = 0;
    // A manifest without "screens" gets only the numbered sheets.
    for (const auto& screen : manifest.value("screens", nlohmann::json::array())) {
        const std::string id = screen.get<std::string>();
        Sheet& s = sheets.emplace_back();
        for (size_t i = 0; i < pictures.size(); ++i) {
            // A picture may name several screens and then appears on each of their sheets; one
            // that names none is only on the numbered sheets.
            const auto shows = pictures[i].value("screens", std::vector<std::string>{});
            if (std::find(shows.begin(), shows.end(), id) != shows.end()) s.entries.push_back(i);
        }
        char prefix[16];
        // The two-digit number makes the files sort in the manifest's screen order.
        std::snprintf(prefix, sizeof prefix, "%02d_", ++number);
        s.path = outDir + "/contact_sheet_" + prefix + id + ".png";
    }
    // Each sheet only reads the pictures and writes its own file, so they are made side by side.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned j = 0; j < std::max(1u, jobs); ++j)
        pool.emplace_back([&] {
            // The atomic increment gives each index to one thread only, so no sheet is drawn
            // twice. A thread stops when the index passes the last sheet.
            for (size_t i = next++; i < sheets.size(); i = next++)
                writeSheet(pictures, drawn, sheets[i].entries, sheets[i].path);
        });
    // The threads hold references to this function's locals and to the pictures, so all must end
    // before it returns.
    for (auto& t : pool) t.join();
    std::vector<std::string> written;
    // The paths come back in planning order, whichever sheet was finished first.
    for (const auto& s : sheets) written.push_back(s.path);
    return written;
}

}  // namespace assetgen
