// svg.cpp - see svg.h.
#include "svg.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace assetgen {
namespace {

// Draws a manifest entry by turning each JSON source description into a Layer, then loading,
// editing and painting that layer onto the caller's cairo context. Text replacement edits the SVG
// bytes before librsvg parses them, while the stylesheet is applied to the parsed handle. Layers
// are painted in array order, so later ones cover earlier ones. Failures come back as false with a
// message that gains a prefix at each level; missing or mistyped JSON fields throw instead.
struct Layer {
    std::string file;
    std::string css;
    nlohmann::json texts;
    bool whole = true;  // over the whole canvas
    double x = 0, y = 0, w = 0, h = 0;
};

Layer layerOf(const nlohmann::json& j, int w, int h) {
    Layer l;
    l.file = j.at("svg").get<std::string>();
    l.css = j.value("css", std::string());
    if (j.contains("texts")) l.texts = j.at("texts");
    // A box is [x, y, width, height] in canvas units: [10, 20, 100, 50] gives a 100 x 50 viewport
    // at (10, 20). Even a box equal to the canvas clears whole, and so skips the size check in
    // drawLayer.
    if (j.contains("box")) {
        const auto& b = j.at("box");
        l.whole = false;
        l.x = b.at(0).get<double>();
        l.y = b.at(1).get<double>();
        l.w = b.at(2).get<double>();
        l.h = b.at(3).get<double>();
    } else {
        l.w = w;
        l.h = h;
    }
    return l;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// Replaces the words of each element named in `texts` (by id) with the given string.
bool replaceTexts(std::string& svg, const nlohmann::json& texts, std::string* error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size(), pugi::parse_default | pugi::parse_declaration)) {
        *error = "not well-formed XML";
        return false;
    }
    for (const auto& [id, value] : texts.items()) {
        // The search is depth-first and stops at the first match, so with duplicate ids only the
        // first element changes.
        pugi::xml_node node = doc.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); });
        if (!node) {
            *error = "no element with id \"" + id + "\" for its text";
            return false;
        }
        // A text may hold one tspan (as Inkscape writes it): its words are replaced, its place kept.
        pugi::xml_node target = node.child("tspan") ? node.child("tspan") : node;
        while (target.first_child()) target.remove_child(target.first_child());
        target.append_child(pugi::node_pcdata).set_value(value.get<std::string>().c_str());
    }
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, which could otherwise show up as spaces in
    // the drawn text.
    doc.save(out, "", pugi::format_raw);
    svg = out.str();
    return true;
}

bool drawLayer(cairo_t* cr, const Layer& l, int w, int h, const std::string& artDir, std::string* error) {
    const std::string path = artDir + "/" + l.file;
    std::string svg;
    if (!readFile(path, svg)) {
        *error = l.file + ": cannot read the source";
        return false;
    }
    // Without texts the file's bytes reach librsvg unchanged, skipping the pugixml round trip.
    if (!l.texts.is_null() && !replaceTexts(svg, l.texts, error)) {
        *error = l.file + ": " + *error;
        return false;
    }
    RsvgHandle* handle = rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE);
    GFile* base = g_file_new_for_path(path.c_str());
    // The SVG arrives from memory, so the handle needs the file's location to resolve relative
    // references, and needs it before reading starts.
    rsvg_handle_set_base_gfile(handle, base);
    g_object_unref(base);
    // The stream borrows svg's buffer without copying or freeing it, so svg must stay unmodified
    // until the read is done.
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), gssize(svg.size()), nullptr);
    GError* err = nullptr;
    bool ok = rsvg_handle_read_stream_sync(handle, stream, nullptr, &err);
    g_object_unref(stream);
    if (ok && !l.css.empty())
        ok = rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(l.css.data()), l.css.size(), &err);
    // Only whole-canvas layers must match in size; boxed ones are scaled to fit their viewport.
    if (ok && l.whole) {
        gdouble sw = 0, sh = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &sw, &sh) || sw != w || sh != h) {
            *error = l.file + ": the source is " + std::to_string(int(sw)) + " x " + std::to_string(int(sh)) +
                     " px, the canvas " + std::to_string(w) + " x " + std::to_string(h);
            g_object_unref(handle);
            return false;
        }
    }
    if (ok) {
        const RsvgRectangle viewport{l.x, l.y, l.w, l.h};
        ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    }
    if (!ok) *error = l.file + ": " + (err ? err->message : "cannot be drawn");
    if (err) g_error_free(err);
    g_object_unref(handle);
    return ok;
}

}  // namespace

bool hasSvgSource(const nlohmann::json& e) {
    return e.contains("svg") || e.contains("layers");
}

bool drawSvgEntry(cairo_t* cr, const nlohmann::json& e, int w, int h, const std::string& artDir, std::string* error) {
    std::string err;
    bool ok = true;
    if (e.contains("layers")) {
        // The first failure ends the loop, but layers already painted stay on the canvas.
        for (const auto& j : e.at("layers"))
            if (!(ok = drawLayer(cr, layerOf(j, w, h), w, h, artDir, &err))) break;
    } else {
        ok = drawLayer(cr, layerOf(e, w, h), w, h, artDir, &err);
    }
    if (!ok && error) *error = e.at("name").get<std::string>() + ": " + err;
    return ok;
}

}  // namespace assetgen
