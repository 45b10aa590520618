// Reading a file whose path may name anything: a named pipe, a device or a folder
// as well as a regular file. The file is opened without blocking (opening a pipe
// with no writer, or reading a terminal, would otherwise wait for ever), checked to
// be a regular file of at most `cap` bytes, and only then read, in chunks, never
// more than one byte past the cap so a file that grows while read is caught too.
// POSIX only.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace fq {

enum class ReadStatus { Ok, Missing, NotRegular, TooBig, Failed };

/// Which file a path held and how it was when looked at: a file replaced by a rename, or
/// written in place, gives another stamp. Nothing there is a stamp of its own (exists false).
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file an open descriptor reads or writes; nothing when fstat fails.
std::optional<FileStamp> stampOf(int fd);
/// The stamp of what `path` names (links followed); an empty stamp when nothing is there,
/// nothing when that cannot be told.
std::optional<FileStamp> stampOf(const std::string& path);

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string data;                // the contents when status is Ok, else empty
    std::string error;               // one clause naming the path and why, when status is not Ok
    std::optional<FileStamp> stamp;  // of the file read, when status is Ok
};

/// Reads the regular file `path` of at most `cap` bytes. Missing: nothing there (or a
/// parent is not a folder). NotRegular: a folder, pipe, device or socket; it is
/// refused before any read.
ReadResult readRegularFile(const std::string& path, std::size_t cap);

/// "PATH is a folder, not a regular file" (a named pipe, a device, a socket), for the
/// stat mode of something that is not a regular file.
std::string notRegularText(const std::string& path, mode_t mode);

}  // namespace fq
