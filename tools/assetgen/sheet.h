// sheet.h - the contact sheets for review: pictures of the manifest as thumbnails with their
// names and sizes, on a checkerboard that shows transparency.
#pragma once
#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

/// Writes every picture of the manifest, 64 to a sheet, as outDir/contact_sheet_<k>.png, and one sheet
/// per screen the manifest lists (in its "screens" order) with the pictures that name that screen, as
/// outDir/contact_sheet_<NN>_<screen>.png. `drawn` holds the generated pictures in the manifest's
/// order (null where one failed, which leaves its tile empty). Makes up to `jobs` sheets at a time.
/// Returns the paths written.
std::vector<std::string> makeContactSheets(const nlohmann::json& manifest, const std::vector<cairo_surface_t*>& drawn,
                                           const std::string& outDir, unsigned jobs);

}  // namespace assetgen
