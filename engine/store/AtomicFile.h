// File primitives for small state files that must survive crashes: a bounded read and a
// write that replaces the file atomically (temp file in the same folder, fsync, rename,
// fsync of the folder). POSIX only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fq {

enum class ReadStatus { Ok, Missing, TooBig, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string data;  // file contents when status is Ok
    std::string error; // "what: errno text" when status is Failed
};

/// Reads a regular file of at most `cap` bytes. A file that is larger (or grows past the cap
/// while being read) gives TooBig without reading the rest.
ReadResult readFileCapped(const std::string& path, std::size_t cap);

/// Replaces `path` with `data` so that a crash at any moment leaves either the old or the
/// new complete file. Creates missing parent folders (0755). On failure the old file is
/// untouched, the temp file is removed, and `error` names the failing path and errno text.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string& error);

/// Removes temp files a killed writer of `path` may have left in its folder.
void removeStaleTemps(const std::string& path);

/// Prefix of the temp files writeFileAtomic creates next to `path` (a hidden name).
std::string tempPrefix(const std::string& path);

}  // namespace fq
