// File primitives for files that must never be left half written: a write that replaces
// the file atomically (temp file in the same folder, fsync, rename, fsync of the folder),
// and the lock the writers of one shared file take turns with.
// Reading goes through readRegularFile (engine/base/SafeFile.h). POSIX only.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/SafeFile.h"

namespace fq {

/// Replaces `path` with `data` so that a crash at any moment leaves either the old or the
/// new complete file. A symbolic link at `path` is followed: the file it names is
/// replaced and the link stays. Something at the path that is not a regular file (a
/// folder, a named pipe, a device) is refused untouched and never opened. Creates missing
/// parent folders (0755). On failure whatever was at the path is untouched, the temp file
/// is removed, and `error` names the failing path and why. With `written`, a success gives
/// the new file's stamp there.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string& error,
                     std::optional<FileStamp>* written = nullptr);

/// Removes temp files killed writers of `path` left in its folder. Only while it holds the
/// writers' lock (see WriterLock), so the temp file of a writer at work is never taken; when
/// the lock stays busy the sweep is left for a later call.
void removeStaleTemps(const std::string& path);

/// Prefix of the temp files writeFileAtomic creates next to `path` (a hidden name).
std::string tempPrefix(const std::string& path);

/// The lock file of `path`'s writers: ".<name>.lock" beside the file a link at `path` names,
/// so every way of reaching the file shares it. It stays there between writes.
std::string lockFilePath(const std::string& path);

/// An advisory lock (flock) on lockFilePath(path), held from acquire() to destruction. The
/// lock is on a file of its own because the file it guards is replaced by every write. The
/// system drops it when the holder dies, so a killed writer never leaves it taken.
class WriterLock {
public:
    /// Holds nothing until acquire(); the destructor releases.
    WriterLock() = default;
    ~WriterLock() { release(); }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    /// Waits up to `wait` for the lock (zero: one try), creating the lock file (and with
    /// `makeFolder` the missing folders on its way). False with `error` set when it cannot be
    /// had in time; heldElsewhere() then says whether another writer holds it.
    bool acquire(const std::string& path, std::chrono::milliseconds wait, bool makeFolder, std::string& error);
    /// Drops the lock (acquire does this first); nothing when not held.
    void release();
    /// True between a successful acquire() and release().
    bool held() const { return fd_ >= 0; }
    /// True when the last acquire() failed only because another writer held the lock.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace fq
