// Where the game's pictures, sounds and particle files are found, and what
// happens when one is missing. Names are looked up in one asset folder.
//
// In strict mode (tests and scripted runs) every missing file is also recorded,
// and, when FELQUIST_STRICT_ASSETS is set in the environment, ends the process
// with status 3 so no run can pass while the game loads a file the pack lacks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fq {

class Assets {
public:
    static void setRoot(const std::string& folder);
    static const std::string& root();
    /// Full path of an asset name (the name is used as a plain file name in the folder).
    static std::string path(const std::string& name);
    static bool exists(const std::string& name);

    /// Reads a whole file of at most `cap` bytes; false (and no log line) if it is
    /// missing, unreadable or larger than the cap.
    static bool readFile(const std::string& fullPath, std::size_t cap, std::vector<unsigned char>& out);

    static void setStrict(bool on);
    static bool strict();
    /// Records a file the game asked for and did not get; logs one line.
    static void reportMissing(const char* kind, const std::string& name);
    static const std::vector<std::string>& missing();
    static void clearMissing();
};

}  // namespace fq
