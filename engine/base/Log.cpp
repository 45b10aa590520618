/*
 * Formats each message once into a fixed buffer, then offers it separately to the echo and to the
 * capture list. The public writers only gather their arguments and pass them to vwrite, which
 * reads the switches held in one static LogState. Those switches affect later lines only; nothing
 * already printed or captured is revisited.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace fq {
namespace {

struct LogState {
    bool capture = false;
    bool echo = true;
    LogPriority echoThreshold = LogPriority::Verbose;
    std::vector<std::string> lines;
    std::string plainProgram;               // empty: the developer's format
    std::unordered_set<std::string> shown;  // texts already on the terminal in the plain format
};

LogState& state() {
    static LogState s;
    return s;
}

[[maybe_unused]] const char* priorityName(LogPriority p) {  // not on Android
    switch (p) {
        case LogPriority::Verbose:
            return "V";
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    // Reached only by a value outside the enum; leaving out a default case lets the compiler warn
    // when a new priority has no letter.
    return "?";
}

void vwrite(LogPriority priority, const char* tag, const char* fmt, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    LogState& s = state();
#ifdef __ANDROID__
    // Logcat's priorities run in the same order, from verbose (2) up.
    if (s.echo) __android_log_write(ANDROID_LOG_VERBOSE + static_cast<int>(priority), tag, buffer);
#else
    // Compares enum order, so LogPriority must stay sorted from least to most important.
    if (s.echo && priority >= s.echoThreshold) {
        if (s.plainProgram.empty()) {
            // insert both tests and remembers the text. Priority and tag are not part of the key,
            // so the same words sent as a warning and then as an error print once.
            std::fprintf(stderr, "%s/%s: %s\n", priorityName(priority), tag, buffer);
        } else if (s.shown.insert(buffer).second) {
            std::fprintf(stderr, "%s: %s\n", s.plainProgram.c_str(), buffer);
        }
    }
#endif
    // Outside the echo conditions, so silenced, filtered or repeated lines are still captured.
    if (s.capture) s.lines.emplace_back(buffer);
}

}  // namespace

void Log::write(LogPriority priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwrite(priority, tag, fmt, args);
    va_end(args);
}

void Log::info(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwrite(LogPriority::Info, "engine", fmt, args);
    va_end(args);
}

void Log::warn(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwrite(LogPriority::Warn, "engine", fmt, args);
    va_end(args);
}

void Log::error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwrite(LogPriority::Error, "engine", fmt, args);
    va_end(args);
}

void Log::setCapture(bool on) {
    // Switching capture off keeps the lines gathered so far; only clearCaptured drops them.
    state().capture = on;
}
const std::vector<std::string>& Log::captured() {
    return state().lines;
}
void Log::clearCaptured() {
    state().lines.clear();
}
void Log::setEcho(bool on) {
    state().echo = on;
}
void Log::setEchoThreshold(LogPriority lowest) {
    state().echoThreshold = lowest;
}
void Log::setPlainEcho(const std::string& program) {
    state().plainProgram = program;
    // Forgetting the shown texts lets each one print once more under the new setting.
    state().shown.clear();
}

}  // namespace fq
