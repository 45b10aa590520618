/*
 * Turns asset names into bytes and records the ones that could not be had. load goes through read,
 * which asks the installed source or else the folder; a failure then passes through reportMissing
 * to report, which logs it and, in strict mode, appends a Problem. Everything shares one static
 * AssetState without a lock.
 */
#include "engine/base/Assets.h"

#include "engine/base/Log.h"
#include "engine/base/SafeFile.h"

namespace fq {
namespace {

struct AssetState {
    std::string root = ".";
    std::unique_ptr<AssetSource> source;
    bool strict = false;
    std::vector<Assets::Problem> problems;
    unsigned generation = 0;
};

AssetState& state() {
    static AssetState s;
    return s;
}

// One log line ("cannot load" / "cannot decode"), and the file recorded in strict mode.
void report(const char* verb, const char* kind, const std::string& name, const std::string& why, bool undecodable) {
    if (why.empty()) {
        Log::error("cannot %s %s \"%s\"", verb, kind, name.c_str());
    } else {
        Log::error("cannot %s %s \"%s\": %s", verb, kind, name.c_str(), why.c_str());
    }
    AssetState& s = state();
    // Repeats are kept: a file that fails twice while strict is on gives two entries.
    if (s.strict) s.problems.push_back({name, undecodable, why});
}

}  // namespace

void Assets::setRoot(const std::string& folder) {
    state().root = folder.empty() ? "." : folder;
    ++state().generation;
}
const std::string& Assets::root() {
    return state().root;
}

std::string Assets::path(const std::string& name) {
    // The slash is added unconditionally, so root "data" and name "a.png" give "data/a.png".
    return state().root + "/" + name;
}

void Assets::setSource(std::unique_ptr<AssetSource> source) {
    state().source = std::move(source);
    // Results cached against the previous source may no longer hold, so a swap counts as a new
    // generation too.
    ++state().generation;
}

ReadResult Assets::read(const std::string& name, std::size_t cap) {
    // Borrowed for this call only: a source must not call setSource from inside its own read,
    // which would destroy it while running.
    AssetSource* source = state().source.get();
    return source ? source->read(name, cap) : readRegularFile(path(name), cap);
}

bool Assets::load(const char* kind, const std::string& name, std::size_t cap, std::vector<unsigned char>& out) {
    // Cleared before any check, so a failed load never leaves the caller with old bytes.
    out.clear();
    if (name.empty()) return false;
    const ReadResult file = read(name, cap);
    if (file.status != ReadStatus::Ok) {
        // A plain miss passes no reason, so its log line ends after the name.
        reportMissing(kind, name, file.status == ReadStatus::Missing ? std::string() : file.error);
        return false;
    }
    out.assign(file.data.begin(), file.data.end());
    return true;
}

void Assets::setStrict(bool on) {
    state().strict = on;
}
bool Assets::strict() {
    return state().strict;
}

void Assets::reportMissing(const char* kind, const std::string& name, const std::string& why) {
    report("load", kind, name, why, false);
}

void Assets::reportUndecodable(const char* kind, const std::string& name, const std::string& why) {
    report("decode", kind, name, why, true);
}

const std::vector<Assets::Problem>& Assets::problems() {
    return state().problems;
}
std::vector<std::string> Assets::missing() {
    std::vector<std::string> names;
    for (const Problem& p : state().problems) names.push_back(p.file);
    return names;
}
void Assets::clearMissing() {
    state().problems.clear();
    ++state().generation;
}
unsigned Assets::generation() {
    return state().generation;
}

}  // namespace fq
