// The engine's log: printf-style lines with a priority and a tag.
// Lines go to stderr (desktop) and, when capture is on, into a list that tests
// and state dumps read back. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace fq {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

class Log {
public:
    /// Writes one line. `fmt` is a printf format.
    static void write(LogPriority priority, const char* tag, const char* fmt, ...)
        __attribute__((format(printf, 3, 4)));

    /// Shorthands for engine messages (tag "engine").
    static void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    /// Keeps every line written from now on (text only) until `clearCaptured`.
    static void setCapture(bool on);
    static const std::vector<std::string>& captured();
    static void clearCaptured();

    /// Silences stderr output (tests that provoke many errors).
    static void setEcho(bool on);
};

}  // namespace fq
