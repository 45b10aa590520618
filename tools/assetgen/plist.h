// plist.h - writes a particle file (XML property list, ENGINE.md section 9) from a manifest entry.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// Writes outDir/<entry.name>: JSON integers become <integer>, floats <real>, strings <string>.
bool makePlist(const nlohmann::json& entry, const std::string& outDir);

}  // namespace assetgen
