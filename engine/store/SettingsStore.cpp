/*
 * Holds typed settings in memory and saves them to a JSON file that other programs may write too.
 * load() fills the table through a streaming parser; a save takes the writers' lock, reads the
 * file again, puts only the keys set here over it and replaces the file, on a worker thread if
 * asked. The outcome is taken in on the caller's side by finishWrite, which every setter runs
 * first. The store's members have no lock of their own, so its calls belong on one thread; the
 * worker touches only the Write object. An installed backend takes the place of table and file for
 * gets, sets and flushes.
 */
#include "engine/store/SettingsStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/SafeFile.h"
#include "engine/store/AtomicFile.h"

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
    // The parser reports negative integers here and the others through number_unsigned, so each
    // checks the bound of int. 2147483648 does not fit and is skipped like a string, not cut down.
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

    // Keys inside a skipped nested value are passed over. At the top level each occurrence counts
    // towards the limit, repeated ones too. Returning false makes the parser stop, which fails the
    // whole file.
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
    // Keeps the first reason.
    bool fail(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
        return false;
    }

    // Called for each opening brace or bracket. For {"a": [{"b": 1}], "c": 2} the depth goes 1, 2,
    // 3 and back to 1: "a" is noted as ignored once, on entering the array, "b" leaves no trace
    // and "c" is stored.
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

    // A value of a type the store does not keep is skipped and parsing goes on, but a bare value
    // as the whole document is a failure.
    bool unsupported() {
        if (depth_ == 0) return fail("not a JSON object");
        if (depth_ == 1) noteIgnored();
        return true;
    }

    bool store(Value v) {
        if (depth_ == 0) return fail("not a JSON object");
        // A key that appears twice at the top level ends with its last supported value.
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

// Writes the float so that it reloads as a float: 1.0f comes out as "1" and gets ".0" added, while
// 0.5f already has its point. Only the text added here is searched, since `out` holds earlier
// entries.
void appendFloat(std::string& out, float f) {
    const std::size_t start = out.size();
    appendShortest(out, f);
    // "1" would reload as an int.
    if (std::string_view(out).substr(start).find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

// What parse() made of a file's text. `values` is empty when `ok` is false; the ignored count
// covers top-level values of other types.
struct SettingsStore::Parsed {
    bool ok = false;
    std::string failure;  // why not ok
    Map values;
    std::size_t ignored = 0;
    std::string firstIgnored;
};

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

// With XDG_DATA_HOME=/data and the folder "game" this gives /data/game/settings.json; without it,
// HOME=/home/u gives /home/u/.local/share/game/settings.json. With no HOME the user database is
// asked, and failing that the path starts at the current folder.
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

// A key already in the table is replaced whatever the limits say, so a full table can still be
// updated. New keys must fit both limits unless they are reserved; reserved ones still add to the
// key count and bytes that later ordinary keys are measured against.
SettingsStore::Admit SettingsStore::Table::put(std::string_view key, const Value& value, bool reserved) {
    if (const auto it = values.find(key); it != values.end()) {
        it->second = value;
        return Admit::Taken;
    }
    const std::size_t cost = entryBytes(key);
    if (!reserved) {
        if (values.size() >= kMaxKeys) return Admit::TooManyKeys;
        if (bytes + cost > kForeignBytes) return Admit::TooManyBytes;
    }
    values.emplace(std::string(key), value);
    bytes += cost;
    return Admit::Taken;
}

// Needed after `values` is replaced as a whole, since put() keeps `bytes` right only for what it
// adds itself.
void SettingsStore::Table::recount() {
    bytes = 0;
    for (const auto& entry : values) bytes += entryBytes(entry.first);
}

// One thread for the store's life: a thread's start would cost the frame more than the
// work it takes away.
class SettingsStore::Writer {
public:
    // A write already handed over is still finished: loop() looks for a write before it returns on
    // quit_.
    ~Writer() {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    /// Throws std::system_error when no thread can be started.
    void start(Write* write) {
        // The thread is started before write_ is set, so if that throws, the write has not been
        // handed over and the caller can run it itself. A write must not be given while another is
        // in progress, as there is one slot.
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            write_ = write;
        }
        wake_.notify_all();
    }
    bool idle() {
        const std::lock_guard<std::mutex> hold(mutex_);
        return write_ == nullptr;
    }
    void wait() {
        std::unique_lock<std::mutex> hold(mutex_);
        done_.wait(hold, [this] { return write_ == nullptr; });
    }

private:
    void loop() {
        std::unique_lock<std::mutex> hold(mutex_);
        while (true) {
            wake_.wait(hold, [this] { return quit_ || write_ != nullptr; });
            if (write_) {
                Write* write = write_;
                // The mutex is let go during the disk work, so idle() can answer at once.
                hold.unlock();
                write->run();
                hold.lock();
                // Cleared only after run() and under the mutex, so whoever sees null here also
                // sees the finished results in the Write.
                write_ = nullptr;
                done_.notify_all();
            } else {
                return;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Write* write_ = nullptr;
    bool quit_ = false;
    std::thread thread_;
};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    // The worker uses the Write that writing_ owns, so it must be done before the members go. The
    // outcome is not taken in.
    if (writing_) writer_->wait();
}

void SettingsStore::open(const std::string& path) {
    finishWrite();
    close();
    // Set after close(), which clears it, and before load(), which reads it.
    path_ = path;
    load();
}

// Reserved keys are let in past the table's limits for new keys. One that cannot be reserved is
// logged and stays an ordinary key; naming a key twice uses one slot.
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

// Completes a write in flight but starts none: values set since the last save are dropped. The
// reserved keys stay for the next open().
void SettingsStore::close() {
    finishWrite();
    table_ = Table{};
    inSyncWith_.reset();
    dirty_.clear();
    session_.clear();
    path_.clear();
    flushBlocked_ = false;
    flushPending_ = false;
}

// A session value hides the saved one of the same key. No wait for a write in flight is needed:
// table_ holds the values set here until takeWritten swaps it. The pointer is good only until the
// store next changes.
const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    if (!session_.empty()) {
        if (const auto it = session_.find(key); it != session_.end()) return &it->second;
    }
    const auto it = table_.values.find(key);
    return it == table_.values.end() ? nullptr : &it->second;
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

// Types are not converted: a key set with setInt to 3 reads 0.0f here.
float SettingsStore::getFloat(std::string_view key) const {
    if (backend_) return backend_->getFloat(key);
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

void SettingsStore::setBool(std::string_view key, bool value) {
    // The write in flight is taken in first: takeWritten replaces table_ and clears dirty_, so a
    // value set before that would be lost.
    finishWrite();
    if (backend_) return backend_->setBool(key, value);
    set(key, value);
}

void SettingsStore::setInt(std::string_view key, int value) {
    finishWrite();
    if (backend_) return backend_->setInt(key, value);
    set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    finishWrite();
    if (backend_) return backend_->setFloat(key, value);
    set(key, value);
}

// Session values live in session_, which serialize() never sees, so they do not reach the file. A
// backend has no such layer and gets the value as an ordinary set.
void SettingsStore::setForSession(std::string_view key, Value value) {
    finishWrite();
    if (backend_) {
        if (const bool* b = std::get_if<bool>(&value)) return backend_->setBool(key, *b);
        if (const int* i = std::get_if<int>(&value)) return backend_->setInt(key, *i);
        return backend_->setFloat(key, std::get<float>(value));
    }
    if (refusedKey(key, value)) return;
    if (const auto it = session_.find(key); it != session_.end()) {
        it->second = value;
    } else if (session_.size() >= kMaxKeys) {
        Log::warn("settings: refused session key \"%.*s\": %zu held", static_cast<int>(key.size()), key.data(),
                  kMaxKeys);
    } else {
        session_.emplace(std::string(key), value);
    }
}

// Refusals every set shares: keys too long to reload, floats JSON cannot spell.
bool SettingsStore::refusedKey(std::string_view key, const Value& value) const {
    if (key.size() > kMaxKeyLength) {
        Log::warn("settings: refused a key of %zu bytes (limit %zu)", key.size(), kMaxKeyLength);
        return true;
    }
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::warn("settings: refused non-finite value for \"%.*s\"", static_cast<int>(key.size()), key.data());
        return true;
    }
    return false;
}

namespace {

// Equal values of one type, floats by their bits (0.0 and -0.0 are written differently).
bool sameBits(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    // An int 1 and a float 1.0 differ here, as they are written differently and read back as
    // different types.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const auto bits = [](float x) {
            std::uint32_t out = 0;
            std::memcpy(&out, &x, sizeof out);
            return out;
        };
        return bits(*f) == bits(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// Puts the value in the table and marks its key for the next save. A refused value leaves table_,
// session_ and dirty_ as they were.
void SettingsStore::set(std::string_view key, Value value) {
    if (refusedKey(key, value)) return;
    // Compared before put() overwrites the held value. Setting 5 over a held 5 keeps the match
    // with the file, so a later save can skip the write; setting 6 ends it.
    if (inSyncWith_) {
        const auto held = table_.values.find(key);
        if (held == table_.values.end() || !sameBits(held->second, value)) inSyncWith_.reset();
    }
    switch (table_.put(key, value, reserved(key))) {
        case Admit::Taken:
            break;
        case Admit::TooManyKeys:
            Log::warn("settings: refused new key \"%.*s\": store holds %zu keys", static_cast<int>(key.size()),
                      key.data(), kMaxKeys);
            return;
        case Admit::TooManyBytes:
            Log::warn("settings: refused new key \"%.*s\": the file would pass %zu bytes", static_cast<int>(key.size()),
                      key.data(), kForeignBytes);
            return;
    }
    // The newer lasting value takes over; a session value left here would go on hiding it in
    // find().
    if (!session_.empty()) session_.erase(std::string(key));
    // Looked up first so that a key set again and again builds a string only once between saves.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// Lists the values as the getters would find them in memory: a key held in both maps appears once,
// with its session value.
std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(table_.values.size() + session_.size());
    for (const auto& [key, value] : table_.values) {
        if (session_.find(key) == session_.end()) out.push_back({key, value});
    }
    for (const auto& [key, value] : session_) out.push_back({key, value});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

std::string SettingsStore::serialize() const {
    return serialize(table_.values);
}

// Sorted by key, so equal tables give equal text whatever the map's order. A table of b = true and
// a = 2 gives the lines {, "a": 2, "b": true and }, with a comma after all entries but the last.
std::string SettingsStore::serialize(const Map& values) {
    std::vector<const Map::value_type*> all;
    all.reserve(values.size());
    for (const auto& entry : values) all.push_back(&entry);
    std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    if (all.empty()) return "{}\n";
    std::string out = "{\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        out += "  ";
        // Bytes that are not valid UTF-8 become the replacement character; with the default
        // handler dump() would throw.
        out += Json(all[i]->first).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        const Value& v = all[i]->second;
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
    finishWrite();
    return save(false);
}

// Gives no result: failures are logged, and the outcome of a background write is taken in by a
// later call. A backend's flush runs on the calling thread.
void SettingsStore::saveSoon() {
    finishWrite();
    save(backgroundWrites_ && !backend_);
}

// Never blocks on the disk, as it goes on only when the worker is idle.
void SettingsStore::takeFinishedWrite() {
    if (writing_ && writer_->idle()) finishWrite();
}

void SettingsStore::finishWrite() {
    if (!writing_) return;
    // The worker must be done before the Write is read and destroyed.
    writer_->wait();
    const std::unique_ptr<Write> done = std::move(writing_);
    takeWritten(*done);
}

// Up to the file's write, which a worker does when `inBackground` (its outcome is taken in by
// finishWrite); true when saved, or handed to the worker.
bool SettingsStore::save(bool inBackground) {
    if (backend_) return backend_->flush();
    if (path_.empty()) {
        Log::error("settings: flush without an open store");
        return false;
    }
    if (flushBlocked_) {
        Log::error("settings: not saving %s: the file there could not be read or moved aside", path_.c_str());
        return false;
    }
    // The table still matches the file and nobody has changed the file since, so there is nothing
    // to write. Keys set to the values they already had are dropped from dirty_ too.
    if (inSyncWith_ && stampOf(path_) == inSyncWith_) {
        dirty_.clear();
        flushPending_ = false;
        return true;
    }
    // The lock is part of the Write, so it is held from reading the file to replacing it, on
    // whichever thread that ends. An early return below destroys the Write and so frees the lock.
    auto write = std::make_unique<Write>();
    std::string error;
    // One try with no wait, so that another writer cannot stall the caller; flushIfPending tries
    // again later.
    if (!write->lock.acquire(path_, std::chrono::milliseconds(0), true, error)) {
        if (write->lock.heldElsewhere()) {
            // Logged on the first refusal only, as flushPending_ stays set while the tries go on.
            if (!flushPending_)
                Log::info("settings: %s is being written by another program; saving as soon as it is free",
                          path_.c_str());
            flushPending_ = true;
            return false;
        }
        flushPending_ = false;
        Log::error("settings: flush to %s failed, old file kept: %s", path_.c_str(), error.c_str());
        return false;
    }
    flushPending_ = false;
    if (!readCurrent(write->merged)) return false;
    std::size_t dropped = 0;
    const std::string* firstDropped = nullptr;
    // Only keys set here go over the file's. If the file held a = 1 and b = 2, a was set to 5 here
    // and another program wrote b = 3, the result is a = 5 and b = 3. at() finds each one, since
    // set() puts a key in the table before marking it.
    for (const std::string& key : dirty_) {
        if (write->merged.put(key, table_.values.at(key), reserved(key)) != Admit::Taken && dropped++ == 0) {
            firstDropped = &key;
        }
    }
    if (dropped > 0) {
        Log::warn(
            "settings: %s: %zu key(s) set here no longer fit beside the file's own and are dropped (first: \"%s\")",
            path_.c_str(), dropped, firstDropped->c_str());
    }
    write->text = serialize(write->merged.values);
    // A file over this limit would be refused and moved aside at the next load.
    if (write->text.size() > kMaxFileBytes) {
        Log::error("settings: not saving %s: %zu bytes is over the %zu byte limit", path_.c_str(), write->text.size(),
                   kMaxFileBytes);
        return false;
    }
    write->path = path_;
    if (inBackground) {
        try {
            if (!writer_) writer_ = std::make_unique<Writer>();
            writer_->start(write.get());
            // Moved only after start() succeeded, so that after a throw `write` is still here to
            // run below. The worker's pointer stays good, as moving the unique_ptr does not move
            // the Write.
            writing_ = std::move(write);
            return true;
        } catch (const std::system_error&) {
            // No thread to be had: written here instead.
        }
    }
    write->run();
    return takeWritten(*write);
}

// May run on the worker, so it uses nothing but the Write's own members.
void SettingsStore::Write::run() {
    ok = writeFileAtomic(path, text, error, &stamp);
    lock.release();  // other writers need not wait for the outcome to be taken in
}

// After a failure table_ and dirty_ stay as they are, so the next save tries the same keys again.
bool SettingsStore::takeWritten(Write& write) {
    if (!write.ok) {
        Log::error("settings: flush to %s failed, old file kept: %s", write.path.c_str(), write.error.c_str());
        return false;
    }
    // The merged table brings in what other programs wrote and leaves out the keys that did not
    // fit.
    table_ = std::move(write.merged);
    inSyncWith_ = write.stamp;
    dirty_.clear();
    ++filesWritten_;
    return true;
}

// No wait for a write in flight: a pending flush found the lock held and so started none.
void SettingsStore::flushIfPending() {
    // Each call makes one try for the lock; while another writer holds it the flush stays pending.
    if (flushPending_ && !backend_ && !path_.empty()) flush();
}

// The file as it is now, under the writers' lock, as the base a flush writes its keys over.
// With no file (or one just moved aside) the base is what this store holds. False, with one
// log line, when nothing may be written.
bool SettingsStore::readCurrent(Table& into) {
    const ReadResult file = readRegularFile(path_, kMaxFileBytes);
    switch (file.status) {
        case ReadStatus::Missing:
            // With no file to merge into, everything held here is written, not just the keys in
            // dirty_.
            into = table_;
            return true;
        case ReadStatus::NotRegular:
        case ReadStatus::Failed:
            Log::error("settings: not saving over %s", file.error.c_str());
            return false;
        case ReadStatus::TooBig:
            if (!moveAside("larger than " + std::to_string(kMaxFileBytes) + " bytes", "saving this game's values")) {
                return false;
            }
            into = table_;
            return true;
        case ReadStatus::Ok:
            break;
    }
    Parsed parsed = parse(file.data);
    if (!parsed.ok) {
        // The broken file is kept under another name before it is replaced. If it cannot be moved,
        // the save stops and the file stays.
        if (!moveAside(parsed.failure, "saving this game's values")) return false;
        into = table_;
        return true;
    }
    into.values = std::move(parsed.values);  // other types were reported when the store was opened
    into.recount();
    return true;
}

SettingsStore::Parsed SettingsStore::parse(const std::string& text) {
    Parsed parsed;
    LoadHandler<Map> handler(parsed.values);
    // An exception from the parser ends up as a failure text like a refusal by the handler, so
    // callers have one case to deal with.
    try {
        parsed.ok = Json::sax_parse(text.begin(), text.end(), &handler);
    } catch (const Json::exception& e) {
        parsed.ok = false;
        if (handler.failure().empty()) handler.parse_error(0, "", e);
    }
    if (!parsed.ok) {
        parsed.failure = handler.failure().empty() ? std::string("parse error") : handler.failure();
        // Values read before the error are thrown away, so a damaged file is never loaded in part.
        parsed.values.clear();
    }
    parsed.ignored = handler.ignored();
    parsed.firstIgnored = handler.firstIgnored();
    return parsed;
}

void SettingsStore::load() {
    removeStaleTemps(path_);
    const ReadResult file = readRegularFile(path_, kMaxFileBytes);
    switch (file.status) {
        case ReadStatus::Missing:
            // The default stamp records that the empty table matches a missing file.
            inSyncWith_ = FileStamp{};
            return;
        case ReadStatus::NotRegular:  // a pipe or device: as unreadable, never replaced by a file
        case ReadStatus::Failed:
            Log::error("settings: %s; starting empty and not saving over it", file.error.c_str());
            flushBlocked_ = true;
            return;
        case ReadStatus::TooBig:
            // inSyncWith_ stays unset here, so the next save writes a new file even if nothing was
            // set.
            moveAside("larger than " + std::to_string(kMaxFileBytes) + " bytes", "starting empty");
            return;
        case ReadStatus::Ok:
            break;
    }
    Parsed parsed = parse(file.data);
    if (!parsed.ok) {
        moveAside(parsed.failure, "starting empty");
        return;
    }
    table_.values = std::move(parsed.values);
    table_.recount();
    // Skipped values are not in table_, so a flush must write the file without them.
    if (parsed.ignored == 0) inSyncWith_ = file.stamp;
    if (parsed.ignored > 0) {
        Log::warn("settings: %s: skipped %zu value(s) that are not bool, int or float (first: \"%s\")", path_.c_str(),
                  parsed.ignored, parsed.firstIgnored.c_str());
    }
}

// Renames the unreadable file to the first free "<path>.corrupt-<n>" and logs one line that
// ends with `after`. If it cannot be moved, flushes are refused from now on.
bool SettingsStore::moveAside(const std::string& reason, const char* after) {
    // Reported only when the loop runs out of names; otherwise errno from lstat or rename takes
    // its place.
    int err = EEXIST;  // every candidate name taken
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        struct stat st {};
        // rename would replace a file already there, so a taken name is passed over: with
        // .corrupt-1 present, .corrupt-2 is used. lstat counts a dangling link as taken too.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        // Only "no such file" means the name is free; after another error, or a failed rename,
        // further names are not tried.
        if (errno == ENOENT && ::rename(path_.c_str(), aside.c_str()) == 0) {
            Log::error("settings: cannot load %s (%s); kept it as %s, %s", path_.c_str(), reason.c_str(), aside.c_str(),
                       after);
            return true;
        }
        err = errno;
        break;
    }
    Log::error("settings: cannot load %s (%s) nor move it aside (%s); not saving over it", path_.c_str(),
               reason.c_str(), std::strerror(err));
    flushBlocked_ = true;
    return false;
}

}  // namespace fq
