#include "engine/base/Assets.h"


#include "engine/base/Log.h"
#include "engine/base/SafeFile.h"

namespace fq {
namespace {

struct AssetState {
    std::string root = ".";
    bool strict = false;
    std::vector<Assets::Problem> problems;
    std::vector<std::string> names;
    unsigned generation = 0;
};

AssetState& state() {
    static AssetState s;
    return s;
}

void record(const std::string& name, bool undecodable) {
    AssetState& s = state();
    if (!s.strict) return;
    s.problems.push_back({name, undecodable});
    s.names.push_back(name);
}

}  // namespace

void Assets::setRoot(const std::string& folder) {
    state().root = folder.empty() ? "." : folder;
    ++state().generation;
}
const std::string& Assets::root() { return state().root; }

std::string Assets::path(const std::string& name) { return state().root + "/" + name; }

bool Assets::readFile(const std::string& fullPath, std::size_t cap, std::vector<unsigned char>& out) {
    out.clear();
    ReadResult file = readRegularFile(fullPath, cap);
    if (file.status != ReadStatus::Ok) return false;
    out.assign(file.data.begin(), file.data.end());
    return true;
}

bool Assets::load(const char* kind, const std::string& name, std::size_t cap, std::vector<unsigned char>& out) {
    out.clear();
    if (name.empty()) return false;
    const ReadResult file = readRegularFile(path(name), cap);
    if (file.status != ReadStatus::Ok) {
        reportMissing(kind, name, file.status == ReadStatus::Missing ? std::string() : file.error);
        return false;
    }
    out.assign(file.data.begin(), file.data.end());
    return true;
}

void Assets::setStrict(bool on) { state().strict = on; }
bool Assets::strict() { return state().strict; }

void Assets::reportMissing(const char* kind, const std::string& name, const std::string& why) {
    if (why.empty()) {
        Log::error("cannot load %s \"%s\"", kind, name.c_str());
    } else {
        Log::error("cannot load %s \"%s\": %s", kind, name.c_str(), why.c_str());
    }
    record(name, false);
}

void Assets::reportUndecodable(const char* kind, const std::string& name, const std::string& why) {
    if (why.empty()) {
        Log::error("cannot decode %s \"%s\"", kind, name.c_str());
    } else {
        Log::error("cannot decode %s \"%s\": %s", kind, name.c_str(), why.c_str());
    }
    record(name, true);
}

const std::vector<Assets::Problem>& Assets::problems() { return state().problems; }
const std::vector<std::string>& Assets::missing() { return state().names; }
void Assets::clearMissing() {
    state().problems.clear();
    state().names.clear();
    ++state().generation;
}
unsigned Assets::generation() { return state().generation; }

}  // namespace fq
