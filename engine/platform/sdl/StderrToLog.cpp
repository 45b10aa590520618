/*
 * Points file descriptor 2 itself at a temporary file for the object's lifetime, so output from C
 * libraries is caught too, then replays it through Log once the descriptor is restored.
 */
#include "engine/platform/sdl/StderrToLog.h"

#include <unistd.h>

#include <string>

#include "engine/base/Log.h"

namespace fq {

StderrToLog::StderrToLog(const char* tag) : tag_(tag) {
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (!scratch_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) {
        // A null scratch_ is the one mark of failure: the destructor then returns at once.
        if (saved_ >= 0) ::close(saved_);
        std::fclose(scratch_);
        scratch_ = nullptr;
    }
}

StderrToLog::~StderrToLog() {
    if (!scratch_) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::rewind(scratch_);
    std::string text;
    for (int c = std::fgetc(scratch_);; c = std::fgetc(scratch_)) {
        // End of file closes a line too, so a last line without a newline is still logged.
        if (c == EOF || c == '\n') {
            while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
            if (!text.empty()) Log::write(LogPriority::Debug, tag_, "%s", text.c_str());
            text.clear();
            if (c == EOF) break;
        } else {
            text.push_back(static_cast<char>(c));
        }
    }
    std::fclose(scratch_);
}

}  // namespace fq
