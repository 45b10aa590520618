// File primitives for small state files that must survive crashes: a write that replaces
// the file atomically (temp file in the same folder, fsync, rename, fsync of the folder).
// Reading goes through readRegularFile (engine/base/SafeFile.h). POSIX only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fq {

/// Replaces `path` with `data` so that a crash at any moment leaves either the old or the
/// new complete file. A symbolic link at `path` is followed: the file it names is
/// replaced and the link stays. Creates missing parent folders (0755). On failure the old file is
/// untouched, the temp file is removed, and `error` names the failing path and errno text.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string& error);

/// Removes temp files a killed writer of `path` may have left in its folder.
void removeStaleTemps(const std::string& path);

/// Prefix of the temp files writeFileAtomic creates next to `path` (a hidden name).
std::string tempPrefix(const std::string& path);

}  // namespace fq
