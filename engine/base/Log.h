// The engine's log: printf-style lines with a priority and a tag.
// Lines go to stderr (desktop) or the Android log and, when capture is on, into a
// list that tests and state dumps read back. The desktop's stderr may be limited
// to the more important lines; the capture and the Android log get every line.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace fq {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

class Log {
public:
    /// Writes one line (at most 1023 characters; longer text is cut). `fmt` is a printf format.
    static void write(LogPriority priority, const char* tag, const char* fmt, ...)
        __attribute__((format(printf, 3, 4)));

    /// Shorthands for engine messages (tag "engine") at priority Info, Warn and Error.
    static void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    /// Keeps every line written from now on (text only) until `clearCaptured`; off by default.
    static void setCapture(bool on);
    /// The lines kept while capture was on, oldest first.
    static const std::vector<std::string>& captured();
    /// Forgets the captured lines; capture stays as it is.
    static void clearCaptured();

    /// `false` silences stderr (logcat on Android) output (tests that provoke many errors);
    /// on by default. Capture goes on either way.
    static void setEcho(bool on);

    /// Lines below `lowest` stay off stderr (the desktop terminal); they are still
    /// captured, and Android's log still gets them. Default: every line.
    static void setEchoThreshold(LogPriority lowest);

    /// With a program name, stderr lines read "program: text" (for the person playing, not a
    /// developer) and a text already shown is not shown again; empty (the default) gives
    /// "P/tag: text" for every line. The capture and Android's log are unchanged either way.
    static void setPlainEcho(const std::string& program);
};

}  // namespace fq
