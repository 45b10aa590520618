#include "engine/store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/SafeFile.h"

namespace fq {
namespace {

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, std::string_view data, int& err) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {  // no progress and no errno: treat as a full disk
            err = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no link), so
// that a store reached through a link stays reached through it: the file the link
// names is replaced, never the link. A dangling link gives the path it points to.
std::string followLinks(std::string path) {
    constexpr int kMaxHops = 40;  // as the kernel's own limit
    for (int hop = 0; hop < kMaxHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec || target.empty()) return path;
        if (target.is_relative()) target = std::filesystem::path(folderOf(path)) / target;
        path = target.string();
    }
    return path;
}

// False with `error` set when something other than a regular file is at `path`. Looked at
// with lstat, never opened: opening a named pipe would wait for a reader.
bool regularOrAbsent(const std::string& path, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;  // absent: created
    error = notRegularText(path, st.st_mode);
    return false;
}

bool makeFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) return true;
    error = "cannot create folder " + folder + ": " + ec.message();
    return false;
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "/" : folder + "/") + name;
}

// The leftover temp files of `path` (already resolved) in its folder.
std::vector<std::string> tempsOf(const std::string& path) {
    std::vector<std::string> found;
    const std::string folder = folderOf(path);
    const std::string prefix = tempPrefix(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) found.push_back(inFolder(folder, e->d_name));
    }
    ::closedir(dir);
    return found;
}

// The lock file of `path` (already resolved).
std::string lockFileBeside(const std::string& path) {
    std::string name(1, '.');
    name += baseOf(path);
    name += ".lock";
    return inFolder(folderOf(path), name);
}

int fsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    // Some file systems cannot sync a folder at all; the rename is as durable as they allow.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    ::close(fd);
    return err;
}

}  // namespace

std::string tempPrefix(const std::string& path) {
    // Appended piece by piece: GCC 12 warns falsely on "." + string at -O3.
    std::string prefix(1, '.');
    prefix += baseOf(path);
    prefix += ".tmp-";
    return prefix;
}

std::string lockFilePath(const std::string& given) {
    return lockFileBeside(followLinks(given));
}

bool writeFileAtomic(const std::string& given, std::string_view data, std::string& error,
                     std::optional<FileStamp>* written) {
    const std::string path = followLinks(given);
    const std::string folder = folderOf(path);
    if (!regularOrAbsent(path, error) || !makeFolder(folder, error)) return false;

    const std::string stem = inFolder(folder, tempPrefix(path)) + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = errnoText("cannot create " + temp, errno);
        return false;
    }

    int err = 0;
    std::string what;
    if (!writeAll(fd, data, err)) {
        what = "cannot write " + temp;
    } else if (::fsync(fd) != 0) {
        err = errno;
        what = "cannot sync " + temp;
    }
    // The rename keeps the file's identity and its time of change.
    const std::optional<FileStamp> stamp = stampOf(fd);
    // close() can report a deferred write error (e.g. on network file systems).
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "cannot close " + temp;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        error = errnoText(what, err);
        return false;
    }
    // Looked at again: a pipe or device may have been put there while the temp was written,
    // and a rename would replace it.
    if (!regularOrAbsent(path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        error = errnoText("cannot rename " + temp + " to " + path, err);
        return false;
    }

    err = fsyncFolder(folder);
    if (err != 0) {
        // The new file is in place but may not survive a power loss.
        error = errnoText("cannot sync folder " + folder, err);
        return false;
    }
    if (written) *written = stamp;
    return true;
}

void removeStaleTemps(const std::string& given) {
    const std::string path = followLinks(given);
    if (tempsOf(path).empty()) return;  // the usual case: no lock taken, no lock file made
    // A writer holds the lock for one write; one that holds it longer is left alone.
    constexpr std::chrono::milliseconds kSweepWait{100};
    WriterLock lock;
    std::string ignored;
    if (!lock.acquire(path, kSweepWait, false, ignored)) return;
    for (const std::string& victim : tempsOf(path)) ::unlink(victim.c_str());
}

bool WriterLock::acquire(const std::string& given, std::chrono::milliseconds wait, bool makeFolders,
                         std::string& error) {
    release();
    heldElsewhere_ = false;
    const std::string path = followLinks(given);
    if (makeFolders && !makeFolder(folderOf(path), error)) return false;
    const std::string lockPath = lockFileBeside(path);
    // O_NONBLOCK and O_NOFOLLOW: a pipe or link put in its place is refused, not waited on.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A lock file another user made may still be locked read-only; when there is none, the
        // folder's own refusal is the cause to report, not the second open's "no such file".
        const int createError = errno;
        fd = ::open(lockPath.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ENOENT) {
            error = errnoText("cannot create the lock file " + lockPath, createError);
            return false;
        }
    }
    if (fd < 0) {
        error = errnoText("cannot open the lock file " + lockPath, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error =
            S_ISREG(st.st_mode) ? errnoText("cannot stat " + lockPath, errno) : notRegularText(lockPath, st.st_mode);
        ::close(fd);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            heldElsewhere_ = err == EWOULDBLOCK;
            error = err == EWOULDBLOCK
                        ? "another writer has held " + lockPath + " for " + std::to_string(wait.count()) + " ms"
                        : errnoText("cannot lock " + lockPath, err);
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    fd_ = fd;
    return true;
}

void WriterLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

}  // namespace fq
