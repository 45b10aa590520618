// sound.h - makes one MP3 of the manifest: voice lines with espeak-ng, effects with sox synth,
// tunes as synthesised PCM; everything is encoded by lame. Tools run through runTool (argv only).
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// Writes outDir/<entry.name> from a manifest sound entry; tmpDir holds intermediate WAVs.
/// Returns false (and leaves no MP3) when a tool failed.
bool makeSound(const nlohmann::json& entry, const std::string& outDir, const std::string& tmpDir);

}  // namespace assetgen
