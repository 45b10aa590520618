#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/base/SafeFile.h"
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
    explicit LoadHandler(MapT& out) : out_(out) {}

    const std::string& failure() const { return failure_; }
    std::size_t ignored() const { return ignored_; }
    const std::string& firstIgnored() const { return firstIgnored_; }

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
        if (depth_ != 1) return true;
        if (k.size() > SettingsStore::kMaxKeyLength) {
            return fail("a key is longer than " + std::to_string(SettingsStore::kMaxKeyLength) + " bytes");
        }
        if (++keys_ > SettingsStore::kMaxKeys + SettingsStore::kMaxReservedKeys) {
            return fail("more than " + std::to_string(SettingsStore::kMaxKeys + SettingsStore::kMaxReservedKeys) +
                        " keys");
        }
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& e) { return fail(e.what()); }

private:
    bool fail(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
        return false;
    }

    bool enter(bool object) {
        if (depth_ == 0) {
            if (!object) return fail("not a JSON object");
            depth_ = 1;
            return true;
        }
        if (depth_ >= SettingsStore::kMaxDepth) {
            return fail("nested deeper than " + std::to_string(SettingsStore::kMaxDepth) + " levels");
        }
        if (depth_ == 1) noteIgnored();
        ++depth_;
        return true;
    }

    bool leave() {
        --depth_;
        return true;
    }

    bool unsupported() {
        if (depth_ == 0) return fail("not a JSON object");
        if (depth_ == 1) noteIgnored();
        return true;
    }

    bool store(Value v) {
        if (depth_ == 0) return fail("not a JSON object");
        if (depth_ == 1) out_.insert_or_assign(key_, v);
        return true;
    }

    void noteIgnored() {
        if (ignored_++ == 0) firstIgnored_ = key_;
    }

    MapT& out_;
    std::string key_;
    std::string failure_;
    std::string firstIgnored_;
    std::size_t ignored_ = 0;
    std::size_t keys_ = 0;
    int depth_ = 0;
};

// At least the bytes one entry takes in serialize(): the key escaped (6 bytes a byte at
// worst, for control characters and bytes that are not UTF-8), the longest value text, the
// indent, quotes, colon, comma and line end.
std::size_t entryBytes(std::string_view key) {
    std::size_t n = 0;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        n += (u < 0x20 || u >= 0x80) ? 6 : (c == '"' || c == '\\') ? 2 : 1;
    }
    constexpr std::size_t kLongestValue = 16;  // "-2147483648", "-1.17549435e-38"
    return n + kLongestValue + 8;
}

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

std::string SettingsStore::defaultPath(const std::string& appFolder) {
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
    return base + "/" + appFolder + "/settings.json";
}

void SettingsStore::open(const std::string& path) {
    close();
    path_ = path;
    load();
}

void SettingsStore::reserveKeys(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (reserved(key)) continue;
        if (reserved_.size() >= kMaxReservedKeys || key.size() > kMaxKeyLength) {
            Log::warn("settings: cannot reserve \"%.*s\"", static_cast<int>(key.size()), key.data());
            continue;
        }
        reserved_.emplace_back(key);
    }
}

bool SettingsStore::reserved(std::string_view key) const {
    return std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end();
}

void SettingsStore::close() {
    values_.clear();
    bytes_ = 0;
    path_.clear();
    flushBlocked_ = false;
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::has(std::string_view key) const {
    if (backend_) return backend_->has(key);
    return find(key) != nullptr;
}

bool SettingsStore::getBool(std::string_view key) const {
    if (backend_) return backend_->getBool(key);
    const Value* v = find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : false;
}

int SettingsStore::getInt(std::string_view key) const {
    if (backend_) return backend_->getInt(key);
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    if (backend_) return backend_->getFloat(key);
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

void SettingsStore::setBool(std::string_view key, bool value) {
    if (backend_) return backend_->setBool(key, value);
    set(key, value);
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (backend_) return backend_->setInt(key, value);
    set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (backend_) return backend_->setFloat(key, value);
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
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
        return;
    }
    const std::size_t cost = entryBytes(key);
    if (!reserved(key)) {
        if (values_.size() >= kMaxKeys) {
            Log::warn("settings: refused new key \"%.*s\": store holds %zu keys", static_cast<int>(key.size()),
                      key.data(), kMaxKeys);
            return;
        }
        if (bytes_ + cost > kForeignBytes) {
            Log::warn("settings: refused new key \"%.*s\": the file would pass %zu bytes",
                      static_cast<int>(key.size()), key.data(), kForeignBytes);
            return;
        }
    }
    values_.emplace(std::string(key), value);
    bytes_ += cost;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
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
    if (backend_) return backend_->flush();
    if (path_.empty()) {
        Log::error("settings: flush without an open store");
        return false;
    }
    if (flushBlocked_) {
        Log::error("settings: not saving %s: the file there could not be read or moved aside", path_.c_str());
        return false;
    }
    const std::string text = serialize();
    if (text.size() > kMaxFileBytes) {
        Log::error("settings: not saving %s: %zu bytes is over the %zu byte limit", path_.c_str(), text.size(),
                   kMaxFileBytes);
        return false;
    }
    std::string error;
    if (!writeFileAtomic(path_, text, error)) {
        Log::error("settings: flush to %s failed, old file kept: %s", path_.c_str(), error.c_str());
        return false;
    }
    return true;
}

void SettingsStore::load() {
    removeStaleTemps(path_);
    const ReadResult file = readRegularFile(path_, kMaxFileBytes);
    switch (file.status) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::NotRegular:  // a pipe or device: as unreadable, never replaced by a file
        case ReadStatus::Failed:
            Log::error("settings: %s; starting empty and not saving over it", file.error.c_str());
            flushBlocked_ = true;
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
    values_ = std::move(loaded);
    for (const auto& entry : values_) bytes_ += entryBytes(entry.first);
    if (handler.ignored() > 0) {
        Log::warn("settings: %s: skipped %zu value(s) that are not bool, int or float (first: \"%s\")",
                  path_.c_str(), handler.ignored(), handler.firstIgnored().c_str());
    }
}

void SettingsStore::moveAside(const std::string& reason) {
    values_.clear();
    bytes_ = 0;
    int err = EEXIST;  // every candidate name taken
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno == ENOENT && ::rename(path_.c_str(), aside.c_str()) == 0) {
            Log::error("settings: cannot load %s (%s); kept it as %s, starting empty", path_.c_str(), reason.c_str(),
                       aside.c_str());
            return;
        }
        err = errno;
        break;
    }
    Log::error("settings: cannot load %s (%s) nor move it aside (%s); starting empty and not saving over it",
               path_.c_str(), reason.c_str(), std::strerror(err));
    flushBlocked_ = true;
}

}  // namespace fq
