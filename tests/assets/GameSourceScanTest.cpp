// GameSourceScanTest.cpp - scans the game's sources (game/**/*.cpp, *.h) for string literals that
// name a .png, .mp3 or .plist file and fails listing every one the manifest lacks. A literal with
// %d cannot be expanded statically: it passes when some manifest name matches it with %d read as
// one or more digits. An empty or missing game/ folder passes (nothing is loaded yet).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ManifestIndex.h"

namespace {

using felquist::test::ManifestIndex;
namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> loadedNames(const fs::path& root) {
    std::vector<std::pair<std::string, std::string>> found;  // (name, where)
    if (!fs::exists(root)) return found;
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|mp3|plist))")re");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo)
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                found.emplace_back((*it)[1].str(), entry.path().string() + ":" + std::to_string(lineNo));
    }
    return found;
}

TEST(GameSourceScan, EveryLoadedNameIsInTheManifest) {
    const auto& m = ManifestIndex::get();
    std::ostringstream missing;
    for (const auto& [name, where] : loadedNames(FELQUIST_GAME_SOURCE_DIR)) {
        const bool ok = name.find("%d") != std::string::npos ? m.matchesPattern(name) : m.names.count(name) > 0;
        if (!ok) missing << "\n  " << name << "  (" << where << ")";
    }
    EXPECT_TRUE(missing.str().empty()) << "names loaded by the game but missing from assets/manifest.json:"
                                       << missing.str();
}

TEST(GameSourceScan, PatternMatchingReadsPercentDAsDigits) {
    const auto& m = ManifestIndex::get();
    EXPECT_TRUE(m.matchesPattern("icon_%d_%d.png"));
    EXPECT_TRUE(m.matchesPattern("box%d.png"));
    EXPECT_FALSE(m.matchesPattern("nothing_%d.png"));
    EXPECT_FALSE(m.matchesPattern("box%d.mp3"));
}

}  // namespace
