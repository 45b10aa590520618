// picture.h - renders one manifest picture to PNG: the kind's drawing alone.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// Writes outDir/<entry.name> at entry.w x entry.h. Returns false for an unknown kind or a write error.
bool makePicture(const nlohmann::json& entry, const std::string& outDir, std::string* error);

}  // namespace assetgen
