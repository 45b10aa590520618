// Typed key-value settings (bool, int, float) kept in memory and saved as one JSON object.
//
// - Reads never touch the disk; a lookup by string_view does not allocate.
// - A missing key, or a key holding another type, reads false / 0 / 0.0f.
// - A set replaces both the value and its type. Keys longer than kMaxKeyLength, new keys past
//   kMaxKeys or past kForeignBytes of file, and non-finite floats are refused with a warning,
//   so the store never writes a file it would refuse to load.
// - The application's own keys (reserveKeys) are taken even when the store is full of other
//   keys: room for them is held back in the key count and the file size.
// - flush() replaces the file atomically (see AtomicFile.h). A failed flush keeps the old file
//   and the values in memory, logs one error and returns false.
// - open() loads the file. A missing file gives an empty store. A file that cannot be parsed,
//   is not a JSON object, or is over the size / depth / key caps is renamed to
//   "<path>.corrupt-<n>" (first free n) and the store starts empty. If the file can be neither
//   read nor moved aside, flushes are refused so it is never overwritten unread.
// - Values of other JSON types (strings, null, arrays, objects, ints beyond 32 bits) are skipped
//   with one log line for the whole file; the rest loads.
// - Floats are written in shortest round-trip form, always with a '.' or an exponent, so they
//   reload as floats.
// - With a backend installed (see SettingsBackend.h), gets, sets and flushes go to it instead.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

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

    /// Writes every value to the file (to the backend's store when one is installed). False (with
    /// one log line) when not open, when the unread file must be kept, or on failure.
    bool flush();

    /// Every key with its value, sorted by key (for state dumps); the store's own map, not a backend's.
    std::vector<Entry> entries() const;

    /// The JSON text flush() writes, of the store's own map.
    std::string serialize() const;

    /// Hands the values over to `backend` (null returns them to this store's own map and file).
    void setBackend(std::unique_ptr<SettingsBackend> backend) { backend_ = std::move(backend); }
    /// The installed backend; null (the store's own map and file) by default.
    SettingsBackend* backend() const { return backend_.get(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool reserved(std::string_view key) const;
    void load();
    void moveAside(const std::string& reason);

    Map values_;
    std::vector<std::string> reserved_;
    std::size_t bytes_ = 0;  // an upper bound of the size serialize() gives
    std::string path_;
    bool flushBlocked_ = false;  // the file on disk was never read and must not be replaced
    std::unique_ptr<SettingsBackend> backend_;
};

}  // namespace fq
