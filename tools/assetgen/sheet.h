// sheet.h - the contact sheets for review: pictures of the manifest as thumbnails with their
// names and sizes, on a checkerboard that shows transparency.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

/// Reads the generated pictures back from outDir and writes every picture of the manifest, 64 to a
/// sheet, as outDir/contact_sheet_<k>.png, and one sheet per screen the manifest lists (in its
/// "screens" order) with the pictures that name that screen, as outDir/contact_sheet_<NN>_<screen>.png.
/// Makes up to `jobs` sheets at a time. Returns the paths written.
std::vector<std::string> makeContactSheets(const nlohmann::json& manifest, const std::string& outDir, unsigned jobs);

}  // namespace assetgen
