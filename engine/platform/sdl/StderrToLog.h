// While one lives, what is written to stderr goes into a scratch file; at its end each
// line of that becomes a debug line of the log under `tag`. The C libraries under SDL
// print their start-up chatter there (ALSA lists every sound card it did not find,
// the Wayland client says it has no runtime folder), which the terminal then shows
// only with the other debug lines. Main thread only, around calls that start devices.
#pragma once

#include <cstdio>

namespace fq {

class StderrToLog {
public:
    /// Sends stderr to a scratch file; if that cannot be made, stderr stays as it is. `tag` must outlive this.
    explicit StderrToLog(const char* tag);
    /// Gives stderr back and logs each non-empty line written meanwhile as a debug line under the tag.
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

private:
    const char* tag_;
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;  // the real stderr
};

}  // namespace fq
