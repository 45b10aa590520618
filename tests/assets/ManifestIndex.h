// ManifestIndex.h - loads assets/manifest.json once for the asset tests and answers name queries.
#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace felquist::test {

/// The parsed manifest and the set of every file name in it.
struct ManifestIndex {
    nlohmann::json json;
    std::set<std::string> names;

    static const ManifestIndex& get();
    /// True when some manifest name matches `pattern`, a name with %d placeholders standing for
    /// one or more digits.
    bool matchesPattern(const std::string& pattern) const;
};

}  // namespace felquist::test
