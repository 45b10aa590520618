// sound.h - makes one MP3 of the manifest: voice lines with festival's HTS voice, tunes and
// instrument effects as MIDI rendered by fluidsynth with the General MIDI soundfont, noises with sox
// synth; every sound is brought to its entry's loudness and encoded by lame. Tools run through
// runTool (argv only).
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

/// Writes outDir/<entry.name> from a manifest sound entry; tmpDir holds intermediate WAVs.
/// Returns false (and leaves no MP3) when a tool failed.
bool makeSound(const nlohmann::json& entry, const std::string& outDir, const std::string& tmpDir);

}  // namespace assetgen
