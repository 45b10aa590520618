#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

namespace fq {
namespace {

using Json = nlohmann::json;
using Value = SettingsStore::Value;

// Builds the store straight from parser events, so no document tree is built and a nested
// value costs a depth counter, not a recursion. Depth 1 is inside the top-level object;
// anything deeper belongs to a nested value that is being skipped.
template <class MapT>
class LoadHandler {
public:
    explicit LoadHandler(MapT& out) : m_out(out) {}

    const std::string& failure() const { return m_failure; }
    std::size_t ignored() const { return m_ignored; }
    const std::string& firstIgnored() const { return m_firstIgnored; }

    bool null() { return unsupported(); }
    bool boolean(bool v) { return store(v); }
    bool number_integer(Json::number_integer_t v) {
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return unsupported();
        return store(static_cast<int>(v));
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) return unsupported();
        return store(static_cast<int>(v));
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        // Checked before the cast: converting an out-of-range double to float is undefined.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return unsupported();
        return store(static_cast<float>(v));
    }
    bool string(Json::string_t&) { return unsupported(); }
    bool binary(Json::binary_t&) { return unsupported(); }

    bool start_object(std::size_t) { return enter(true); }
    bool start_array(std::size_t) { return enter(false); }
    bool end_object() { return leave(); }
    bool end_array() { return leave(); }

    bool key(Json::string_t& k) {
        if (m_depth != 1) return true;
        if (k.size() > SettingsStore::kMaxKeyLength) {
            return fail("a key is longer than " + std::to_string(SettingsStore::kMaxKeyLength) + " bytes");
        }
        if (++m_keys > SettingsStore::kMaxKeys) {
            return fail("more than " + std::to_string(SettingsStore::kMaxKeys) + " keys");
        }
        m_key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& e) { return fail(e.what()); }

private:
    bool fail(std::string reason) {
        if (m_failure.empty()) m_failure = std::move(reason);
        return false;
    }

    bool enter(bool object) {
        if (m_depth == 0) {
            if (!object) return fail("not a JSON object");
            m_depth = 1;
            return true;
        }
        if (m_depth >= SettingsStore::kMaxDepth) {
            return fail("nested deeper than " + std::to_string(SettingsStore::kMaxDepth) + " levels");
        }
        if (m_depth == 1) noteIgnored();
        ++m_depth;
        return true;
    }

    bool leave() {
        --m_depth;
        return true;
    }

    bool unsupported() {
        if (m_depth == 0) return fail("not a JSON object");
        if (m_depth == 1) noteIgnored();
        return true;
    }

    bool store(Value v) {
        if (m_depth == 0) return fail("not a JSON object");
        if (m_depth == 1) m_out.insert_or_assign(m_key, v);
        return true;
    }

    void noteIgnored() {
        if (m_ignored++ == 0) m_firstIgnored = m_key;
    }

    MapT& m_out;
    std::string m_key;
    std::string m_failure;
    std::string m_firstIgnored;
    std::size_t m_ignored = 0;
    std::size_t m_keys = 0;
    int m_depth = 0;
};

void appendFloat(std::string& out, float f) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    out += text;
    // "1" would reload as an int.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {  // relative values are to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = (home && *home) ? std::string(home) + "/.local/share" : std::string(".");
    }
    return base + "/felquist/settings.json";
}

void SettingsStore::open(const std::string& path) {
    close();
    m_path = path;
    load();
}

void SettingsStore::close() {
    m_values.clear();
    m_path.clear();
    m_flushBlocked = false;
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::has(std::string_view key) const { return find(key) != nullptr; }

bool SettingsStore::getBool(std::string_view key) const {
    const Value* v = find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : false;
}

int SettingsStore::getInt(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

void SettingsStore::setBool(std::string_view key, bool value) { set(key, value); }
void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }

void SettingsStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no spelling for these.
        Log::warn("settings: refused non-finite value for \"%.*s\"", static_cast<int>(key.size()), key.data());
        return;
    }
    set(key, value);
}

void SettingsStore::set(std::string_view key, Value value) {
    if (key.size() > kMaxKeyLength) {
        Log::warn("settings: refused a key of %zu bytes (limit %zu)", key.size(), kMaxKeyLength);
        return;
    }
    if (const auto it = m_values.find(key); it != m_values.end()) {
        it->second = value;
        return;
    }
    if (m_values.size() >= kMaxKeys) {
        Log::warn("settings: refused new key \"%.*s\": store holds %zu keys", static_cast<int>(key.size()),
                  key.data(), kMaxKeys);
        return;
    }
    m_values.emplace(std::string(key), value);
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back({key, value});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

std::string SettingsStore::serialize() const {
    const std::vector<Entry> all = entries();
    if (all.empty()) return "{}\n";
    std::string out = "{\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        out += "  ";
        out += Json(all[i].key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        const Value& v = all[i].value;
        if (const bool* b = std::get_if<bool>(&v)) {
            out += *b ? "true" : "false";
        } else if (const int* n = std::get_if<int>(&v)) {
            out += std::to_string(*n);
        } else {
            appendFloat(out, std::get<float>(v));
        }
        out += i + 1 < all.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool SettingsStore::flush() {
    if (m_path.empty()) {
        Log::error("settings: flush without an open store");
        return false;
    }
    if (m_flushBlocked) {
        Log::error("settings: not saving %s: the file there could not be read or moved aside", m_path.c_str());
        return false;
    }
    const std::string text = serialize();
    if (text.size() > kMaxFileBytes) {
        Log::error("settings: not saving %s: %zu bytes is over the %zu byte limit", m_path.c_str(), text.size(),
                   kMaxFileBytes);
        return false;
    }
    std::string error;
    if (!writeFileAtomic(m_path, text, error)) {
        Log::error("settings: flush to %s failed, old file kept: %s", m_path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void SettingsStore::load() {
    removeStaleTemps(m_path);
    const ReadResult file = readFileCapped(m_path, kMaxFileBytes);
    switch (file.status) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            Log::error("settings: %s; starting empty and not saving over it", file.error.c_str());
            m_flushBlocked = true;
            return;
        case ReadStatus::TooBig:
            moveAside("larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return;
        case ReadStatus::Ok:
            break;
    }

    Map loaded;
    LoadHandler<Map> handler(loaded);
    bool ok = false;
    try {
        ok = Json::sax_parse(file.data.begin(), file.data.end(), &handler);
    } catch (const Json::exception& e) {
        ok = false;
        if (handler.failure().empty()) handler.parse_error(0, "", e);
    }
    if (!ok) {
        moveAside(handler.failure().empty() ? std::string("parse error") : handler.failure());
        return;
    }
    m_values = std::move(loaded);
    if (handler.ignored() > 0) {
        Log::warn("settings: %s: skipped %zu value(s) that are not bool, int or float (first: \"%s\")",
                  m_path.c_str(), handler.ignored(), handler.firstIgnored().c_str());
    }
}

void SettingsStore::moveAside(const std::string& reason) {
    m_values.clear();
    int err = EEXIST;  // every candidate name taken
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = m_path + ".corrupt-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno == ENOENT && ::rename(m_path.c_str(), aside.c_str()) == 0) {
            Log::error("settings: cannot load %s (%s); kept it as %s, starting empty", m_path.c_str(), reason.c_str(),
                       aside.c_str());
            return;
        }
        err = errno;
        break;
    }
    Log::error("settings: cannot load %s (%s) nor move it aside (%s); starting empty and not saving over it",
               m_path.c_str(), reason.c_str(), std::strerror(err));
    m_flushBlocked = true;
}

}  // namespace fq
