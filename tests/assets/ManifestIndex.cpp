// ManifestIndex.cpp - see ManifestIndex.h.
#include "ManifestIndex.h"

#include <fstream>
#include <regex>

namespace felquist::test {

const ManifestIndex& ManifestIndex::get() {
    // Parsed once, on the first call, then shared by all tests as const.
    static const ManifestIndex index = [] {
        ManifestIndex m;
        std::ifstream in(FELQUIST_ASSET_MANIFEST);
        m.json = nlohmann::json::parse(in);
        // All three sections feed one set of names. at() throws if a section is missing.
        for (const char* section : {"pictures", "sounds", "particles"})
            for (const auto& e : m.json.at(section)) m.names.insert(e.at("name").get<std::string>());
        return m;
    }();
    return index;
}

// "box%d.png" becomes box[0-9]+\.png, which matches box12.png but not box.png.
bool ManifestIndex::matchesPattern(const std::string& pattern) const {
    std::string rx;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0) {
            rx += "[0-9]+";
            // Skips the 'd'; the loop's own step skips the '%'.
            ++i;
        } else if (std::string("\\^$.|?*+()[]{}").find(pattern[i]) != std::string::npos) {
            rx += '\\';
            rx += pattern[i];
        } else {
            rx += pattern[i];
        }
    }
    const std::regex re(rx);
    // regex_match needs the whole name to fit, not just a part.
    for (const auto& n : names)
        if (std::regex_match(n, re)) return true;
    return false;
}

}  // namespace felquist::test
