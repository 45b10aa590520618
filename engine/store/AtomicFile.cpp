#include "engine/store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

bool writeFileAtomic(const std::string& given, std::string_view data, std::string& error) {
    const std::string path = followLinks(given);
    const std::string folder = folderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder + ": " + ec.message();
        return false;
    }

    const std::string stem = (folder == "/" ? "/" : folder + "/") + tempPrefix(path) +
                             std::to_string(::getpid()) + "-";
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
    // close() can report a deferred write error (e.g. on network file systems).
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "cannot close " + temp;
    }
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        what = "cannot rename " + temp + " to " + path;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        error = errnoText(what, err);
        return false;
    }

    err = fsyncFolder(folder);
    if (err != 0) {
        // The new file is in place but may not survive a power loss.
        error = errnoText("cannot sync folder " + folder, err);
        return false;
    }
    return true;
}

void removeStaleTemps(const std::string& given) {
    const std::string path = followLinks(given);
    const std::string folder = folderOf(path);
    const std::string prefix = tempPrefix(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) {
            const std::string victim = (folder == "/" ? "/" : folder + "/") + e->d_name;
            ::unlink(victim.c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace fq
