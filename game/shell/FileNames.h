// Numbered picture families ("icon_%d_%d.png", "think_item_%d.png"): the file
// name for given numbers. A format with one number ignores the second.
#pragma once

#include <cstdio>
#include <string>

namespace felquist {

inline std::string numberedFile(const char* format, int a, int b = 0) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace felquist
