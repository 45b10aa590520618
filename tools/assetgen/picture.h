// picture.h - renders one manifest picture to PNG: the kind's drawing alone.
#pragma once
#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// Writes outDir/<entry.name> at entry.w x entry.h. Returns false for an unknown kind or a write error.
/// Given `drawn`, a picture that was written is also handed back there (the caller destroys it).
bool makePicture(const nlohmann::json& entry, const std::string& outDir, std::string* error,
                 cairo_surface_t** drawn = nullptr);

}  // namespace assetgen
