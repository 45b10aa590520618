// Where the game's pictures, sounds and particle files are found, and what
// happens when one cannot be had. Names are looked up in one asset folder.
//
// A file that is missing, is not a regular file (a folder, pipe or device), is too
// big, or cannot be decoded gives one log line; the caller then goes on with an
// empty picture, silence or an empty particle system. In strict mode, which the
// application or runner turns on (tests and checked scripted runs), each such file
// is also recorded so the run can fail naming it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fq {

class Assets {
public:
    /// Sets the asset folder; "" means "." (the default). Starts a new generation().
    static void setRoot(const std::string& folder);
    /// The asset folder; "." until setRoot.
    static const std::string& root();
    /// Full path of an asset name (the name is used as a plain file name in the folder).
    static std::string path(const std::string& name);

    /// Reads a whole file of at most `cap` bytes without blocking on pipes or devices;
    /// false (and no log line) if it is missing, not a regular file, unreadable or
    /// larger than the cap.
    static bool readFile(const std::string& fullPath, std::size_t cap, std::vector<unsigned char>& out);
    /// Reads the asset `name` (at most `cap` bytes). On failure reports it as
    /// missing, with the reason, and returns false; the empty name "" is false with
    /// no report.
    static bool load(const char* kind, const std::string& name, std::size_t cap, std::vector<unsigned char>& out);

    /// Turns strict mode (recording every reported file in problems()) on or off; off by default.
    static void setStrict(bool on);
    /// Whether strict mode is on; false by default.
    static bool strict();

    /// A file the game asked for and did not get; `why` may say more. Logs one line.
    static void reportMissing(const char* kind, const std::string& name, const std::string& why = {});
    /// A file that is there but cannot be decoded; `why` may say more. Logs one line.
    static void reportUndecodable(const char* kind, const std::string& name, const std::string& why = {});

    /// One reported file: its name, and whether it was undecodable rather than missing.
    struct Problem {
        std::string file;
        bool undecodable = false;  // else missing
    };
    /// In strict mode, every file reported since the last clear, in order.
    static const std::vector<Problem>& problems();
    /// The names of problems(), for quick checks.
    static std::vector<std::string> missing();
    /// Forgets every recorded problem and starts a new generation().
    static void clearMissing();

    /// Changes whenever the root is set or the record is cleared, so a cache of
    /// checks made against the folder knows to start over; 0 until then.
    static unsigned generation();
};

}  // namespace fq
