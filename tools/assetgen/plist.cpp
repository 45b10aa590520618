// plist.cpp - see plist.h. Keys are written in the manifest's order (nlohmann sorts them: fine for a dict).
#include "plist.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

// Streams one particle entry out as an XML property list, choosing each value's tag from its JSON
// type. A value that is neither number nor string makes the get throw.
bool makePlist(const nlohmann::json& e, const std::string& outDir) {
    std::ofstream f(outDir + "/" + e.at("name").get<std::string>());
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, v] : e.at("keys").items()) {
        f << "  <key>" << key << "</key>\n";
        if (v.is_number_integer()) {
            f << "  <integer>" << v.get<long long>() << "</integer>\n";
        } else if (v.is_number_float()) {
            char buf[64];
            // Four fixed decimals, so 0.5 is written as 0.5000.
            std::snprintf(buf, sizeof buf, "%.4f", v.get<double>());
            f << "  <real>" << buf << "</real>\n";
        } else {
            f << "  <string>" << v.get<std::string>() << "</string>\n";
        }
    }
    f << "</dict>\n</plist>\n";
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    return static_cast<bool>(f);
}

}  // namespace assetgen
