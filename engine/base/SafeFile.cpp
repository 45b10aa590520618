/*
 * Reads whole regular files under a size cap and takes stamps that tell one state of a file from
 * another. readRegularFile opens first and then checks the descriptor, so what was checked is what
 * gets read even if the path is renamed meanwhile. Failures come back as a status with a text, and
 * the descriptor is closed on every path after a successful open.
 */
#include "engine/base/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fq {
namespace {

// What stands where a regular file was expected, or null when it has no everyday name.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    // A link still there after its chain was followed loops (or is longer than the system follows).
    if (S_ISLNK(mode)) return "a symbolic link that loops";
    return nullptr;
}

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

}  // namespace

namespace {

FileStamp stampFrom(const struct stat& st) {
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns become 2000000005.
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileStamp> stampOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return stampFrom(st);
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return stampFrom(st);
    // Knowing that nothing is there is an answer, the empty stamp; other errors, such as a folder
    // that may not be searched, leave the question open.
    if (errno == ENOENT || errno == ENOTDIR) return FileStamp{};
    return std::nullopt;
}

std::string notRegularText(const std::string& path, mode_t mode) {
    const char* kind = kindOf(mode);
    return kind ? path + " is " + kind + ", not a regular file" : path + " is not a regular file";
}

ReadResult readRegularFile(const std::string& path, std::size_t cap) {
    ReadResult result;
    const auto tooBig = [&] {
        result.status = ReadStatus::TooBig;
        result.error = path + " is larger than " + std::to_string(cap) + " bytes";
    };
    // O_NONBLOCK: open() of a pipe without a writer returns at once instead of waiting;
    // the fstat below then refuses it. Regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message strings may change errno.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            result.status = ReadStatus::Missing;
            result.error = path + ": no such file";
        } else {
            // The status keeps its default, Failed.
            result.error = errnoText("cannot open " + path, err);
        }
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errnoText("cannot stat " + path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotRegular;
        result.error = notRegularText(path, st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > cap) {
        tooBig();
    } else {
        // The size has passed the cap check, so this reserves at most cap bytes.
        result.data.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[16384];
        result.status = ReadStatus::Ok;
        while (true) {
            // Asks for up to one byte past the cap. With cap 10 and 10 bytes held, want is 1: end
            // of file then means the file fits, while one more byte means it grew.
            const std::size_t want = std::min(sizeof chunk, cap + 1 - result.data.size());
            const ssize_t n = ::read(fd, chunk, want);
            if (n < 0) {
                // A signal arrived before any byte was read, so trying again loses nothing.
                if (errno == EINTR) continue;
                result.error = errnoText("cannot read " + path, errno);
                result.status = ReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            result.data.append(chunk, static_cast<std::size_t>(n));
            if (result.data.size() > cap) {
                tooBig();
                break;
            }
        }
    }
    // Uses the fstat taken before reading, so a write during the read that changes size or time
    // makes a later stamp differ from this one.
    if (result.status == ReadStatus::Ok) result.stamp = stampFrom(st);
    ::close(fd);
    // Drops the partial contents of a read that failed or passed the cap.
    if (result.status != ReadStatus::Ok) result.data.clear();
    return result;
}

}  // namespace fq
