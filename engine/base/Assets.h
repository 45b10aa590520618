// Where the game's pictures, sounds and particle files are found, and what
// happens when one cannot be had. Every read goes through `read` (and `load` on
// it): names are looked up in one asset folder, or, when a source is installed
// (on a phone, the app package through the host), asked of that source, under the
// same size caps.
//
// A file that is missing, is not a regular file (a folder, pipe or device), is too
// big, or cannot be decoded gives one log line; the caller then goes on with an
// empty picture, silence or an empty particle system. In strict mode, which the
// application or runner turns on (tests and checked scripted runs), each such file
// is also recorded so the run can fail naming it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/SafeFile.h"

namespace fq {

/// Asset files served from somewhere other than a folder.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// The whole file `name`: Ok with its bytes; Missing when there is no such file;
    /// TooBig, unread or refused, when it holds more than `cap` bytes; Failed otherwise.
    virtual ReadResult read(const std::string& name, std::size_t cap) = 0;
};

class Assets {
public:
    /// Sets the asset folder; "" means "." (the default). Starts a new generation().
    static void setRoot(const std::string& folder);
    /// The asset folder; "." until setRoot.
    static const std::string& root();
    /// Full path of an asset name (the name is used as a plain file name in the folder).
    static std::string path(const std::string& name);
    /// Serves every read from `source` instead of the folder; null goes back to the folder.
    static void setSource(std::unique_ptr<AssetSource> source);

    /// Reads the asset `name` of at most `cap` bytes, from the source if one is
    /// installed, else from the folder (without blocking on pipes or devices). No log line.
    static ReadResult read(const std::string& name, std::size_t cap);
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
        bool undecodable = false;  // else missing or unreadable
        std::string why;           // the reason, when it is more than "not there"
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
