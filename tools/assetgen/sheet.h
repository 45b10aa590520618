// sheet.h - the contact sheets for review: every picture of the manifest as a thumbnail with its
// name, on a checkerboard that shows transparency, 64 to a sheet.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

/// Reads the generated pictures back from outDir and writes outDir/contact_sheet_<k>.png.
/// Returns the paths written.
std::vector<std::string> makeContactSheets(const nlohmann::json& pictures, const std::string& outDir);

}  // namespace assetgen
