// Typed key-value settings (bool, int, float) kept in memory and saved as one JSON object.
//
// - Reads never touch the disk; a lookup by string_view does not allocate.
// - A missing key, or a key holding another type, reads false / 0 / 0.0f.
// - A set replaces both the value and its type. Keys longer than kMaxKeyLength, new keys past
//   kMaxKeys or past kForeignBytes of file, and non-finite floats are refused with a warning,
//   so the store never writes a file it would refuse to load.
// - The application's own keys (reserveKeys) are taken even when the store is full of other
//   keys: room for them is held back in the key count and the file size.
// - Several processes may share the file (two games on one desktop). flush() takes the
//   writers' lock beside the file (WriterLock in AtomicFile.h), reads the file as it is now,
//   writes the keys this store has set since it last read them over that, and replaces the
//   file atomically; the store then holds what it wrote, other writers' keys included. A key
//   set elsewhere is thus kept unless this store set it too (then the later flush wins).
//   A failed flush keeps the old file and the values in memory, logs one error and returns
//   false; the keys stay to be written by the next flush.
// - A flush that would write nothing new (every key set since the file was read or written
//   holds the value it had, and the file is still the one this store read or wrote) leaves
//   the file alone and returns true: screens that store the same value on every start do
//   not write the disk each time.
// - A flush never waits for the lock: the caller is the frame thread. When another writer
//   holds it, flush() returns false at once and the store keeps its keys dirty and the flush
//   pending; flushIfPending(), run at the end of every frame, tries again until it gets the
//   lock (so does the next flush()). One line says so per wait, not per try.
// - setForSession() values are this process's only: read like any other, never written, and
//   the file's own value for the key stays as it is.
// - open() loads the file. A missing file gives an empty store. A file that cannot be parsed,
//   is not a JSON object, or is over the size / depth / key caps is renamed to
//   "<path>.corrupt-<n>" (first free n) and the store starts empty; a flush that finds such a
//   file does the same and writes what this store holds. If the file can be neither
//   read nor moved aside, flushes are refused so it is never overwritten unread.
// - Values of other JSON types (strings, null, arrays, objects, ints beyond 32 bits) are skipped
//   with one log line for the whole file; the rest loads.
// - Floats are written in shortest round-trip form, always with a '.' or an exponent, so they
//   reload as floats.
// - With a backend installed (see SettingsBackend.h), gets, sets and flushes go to it instead.
// Main thread only (saveSoon's worker touches nothing but its own copy of the file's text).
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/base/SafeFile.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsBackend.h"

namespace fq {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float>;

    struct Entry {
        std::string key;
        Value value;
        /// Same key, same type, same value.
        bool operator==(const Entry&) const = default;
    };

    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxKeys = 10000;
    static constexpr std::size_t kMaxKeyLength = 256;
    static constexpr int kMaxDepth = 64;
    /// The application's own keys, at most this many, live in room no other key may take.
    static constexpr std::size_t kMaxReservedKeys = 16;
    /// File bytes other keys may fill; the rest of kMaxFileBytes is for the reserved keys.
    static constexpr std::size_t kForeignBytes = kMaxFileBytes - (64u << 10);

    /// The process-wide store the game and the host share.
    static SettingsStore& shared();

    SettingsStore();
    /// Waits for a write in the background (its outcome is not logged any more).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// $XDG_DATA_HOME (or ~/.local/share)/<appFolder>/settings.json; a relative $XDG_DATA_HOME is
    /// ignored, and "." stands in with no home. The folder is created by the first flush, not here.
    static std::string defaultPath(const std::string& appFolder);

    /// Names keys the application itself writes, so they are taken even when other
    /// writers have filled the store. Kept across open() and close(); past
    /// kMaxReservedKeys, or longer than kMaxKeyLength, a key is refused with a warning.
    void reserveKeys(std::initializer_list<std::string_view> keys);

    /// Drops the current values and loads `path`. Does not flush what was there before.
    void open(const std::string& path);
    /// Drops all values and forgets the path, without flushing.
    void close();
    /// True between open() and close(); false by default.
    bool isOpen() const { return !path_.empty(); }
    /// The file of open(); "" when not open.
    const std::string& path() const { return path_; }

    /// Whether `key` holds a value of any type.
    bool has(std::string_view key) const;
    /// The value of `key`; false / 0 / 0.0f when it is missing or holds another type.
    bool getBool(std::string_view key) const;
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;

    /// Sets `key` in memory (flush() saves it), replacing its value and type; refused with a
    /// warning past the caps in the file note, and for a non-finite float.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    /// Sets `key` for this process only: reads give `value` until close() or a set of the
    /// key, and no flush writes it. With a backend the value goes to the backend as a set.
    void setForSession(std::string_view key, Value value);

    /// Writes the keys set since the file was last read over the file's current content (see
    /// above); to the backend's store when one is installed. False (with one log line) when not
    /// open, when the unread file must be kept, or on failure.
    bool flush();
    /// As flush(), but with background writes on and no backend the file is written by a
    /// worker thread, and the outcome (a failure logged as flush() logs it) is taken in by
    /// finishWrite(), which every later change of the store calls first, or by
    /// takeFinishedWrite() once the write is done. Reads see this
    /// store's values at once; for the frame thread, which must not wait on the disk.
    void saveSoon();
    /// Waits for a write saveSoon() handed to the worker and takes in its outcome.
    void finishWrite();
    /// Takes in the outcome of a write the worker has finished; no wait for one in flight.
    void takeFinishedWrite();
    /// Whether saveSoon() may write in the background (off by default: a platform without
    /// threads leaves it off).
    void setBackgroundWrites(bool on) { backgroundWrites_ = on; }
    /// Retries a flush that found the lock held (one try, no wait); nothing when none is pending.
    void flushIfPending();
    /// True while a flush waits for another writer to release the lock.
    bool flushPending() const { return flushPending_; }
    /// How many times a flush has written the file since the program started: a host that copies
    /// the file elsewhere (the web page's persistent storage) looks at this rather than the file.
    unsigned long long filesWritten() const { return filesWritten_; }

    /// Every key with its value, session values included, sorted by key (for state dumps); the
    /// store's own map, not a backend's.
    std::vector<Entry> entries() const;

    /// The JSON text of the store's own map as it alone would write it (all but session values).
    std::string serialize() const;

    /// Hands the values over to `backend` (null returns them to this store's own map and file).
    void setBackend(std::unique_ptr<SettingsBackend> backend) {
        finishWrite();
        backend_ = std::move(backend);
    }
    /// The installed backend; null (the store's own map and file) by default.
    SettingsBackend* backend() const { return backend_.get(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class Admit { Taken, TooManyKeys, TooManyBytes };
    // Values with the bytes they take in the file, under the store's caps.
    struct Table {
        Map values;
        std::size_t bytes = 0;  // an upper bound of the size serialize() gives
        Admit put(std::string_view key, const Value& value, bool reserved);
        void recount();
    };
    struct Parsed;

    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool reserved(std::string_view key) const;
    bool refusedKey(std::string_view key, const Value& value) const;
    void load();
    static Parsed parse(const std::string& text);
    bool readCurrent(Table& into);
    bool moveAside(const std::string& reason, const char* after);
    static std::string serialize(const Map& values);

    // A file write saveSoon() handed to a worker, under the writers' lock until written.
    struct Write {
        WriterLock lock;
        Table merged;  // what the file holds once written
        std::string path;
        std::string text;
        bool ok = false;
        std::string error;
        std::optional<FileStamp> stamp;
        void run();
    };
    class Writer;  // the worker thread, started at the first write it is given
    bool save(bool inBackground);
    bool takeWritten(Write& write);

    Table table_;  // what was read from the file, with this store's sets
    // The file as it was when it last held exactly table_; unset once a set changes a value.
    std::optional<FileStamp> inSyncWith_;
    KeySet dirty_;  // keys set since the file was last read
    Map session_;   // setForSession values, over table_
    std::vector<std::string> reserved_;
    std::string path_;
    bool flushBlocked_ = false;  // the file on disk was never read and must not be replaced
    bool flushPending_ = false;  // a flush found the lock held and is to be tried again
    unsigned long long filesWritten_ = 0;
    bool backgroundWrites_ = false;
    std::unique_ptr<Write> writing_;  // handed to writer_, until taken in
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<SettingsBackend> backend_;
};

}  // namespace fq
