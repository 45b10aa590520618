#include "engine/base/Assets.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/base/Log.h"

namespace fq {
namespace {

struct AssetState {
    std::string root = ".";
    bool strict = false;
    std::vector<std::string> missing;
};

AssetState& state() {
    static AssetState s;
    return s;
}

}  // namespace

void Assets::setRoot(const std::string& folder) { state().root = folder.empty() ? "." : folder; }
const std::string& Assets::root() { return state().root; }

std::string Assets::path(const std::string& name) { return state().root + "/" + name; }

bool Assets::exists(const std::string& name) {
    if (name.empty()) return false;
    struct stat st {};
    return ::stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Assets::readFile(const std::string& fullPath, std::size_t cap, std::vector<unsigned char>& out) {
    out.clear();
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > cap) {
        std::fclose(f);
        return false;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    const std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    std::fclose(f);
    if (got != out.size()) {
        out.clear();
        return false;
    }
    return true;
}

void Assets::setStrict(bool on) { state().strict = on; }
bool Assets::strict() { return state().strict; }

void Assets::reportMissing(const char* kind, const std::string& name) {
    Log::error("cannot load %s \"%s\"", kind, name.c_str());
    AssetState& s = state();
    if (!s.strict) return;
    s.missing.push_back(name);
    if (std::getenv("FELQUIST_STRICT_ASSETS")) {
        std::fprintf(stderr, "strict assets: missing %s \"%s\"\n", kind, name.c_str());
        std::_Exit(3);
    }
}

const std::vector<std::string>& Assets::missing() { return state().missing; }
void Assets::clearMissing() { state().missing.clear(); }

}  // namespace fq
