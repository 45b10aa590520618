// Where the settings store keeps its values when they are not its own: on Android the host's
// key-value store, which the host reads and writes from Java at any time. While a backend is
// installed, every get, set and flush of `SettingsStore` goes to it (the host may change a key
// between two frames, so nothing is cached here) and the file of `open()` is not used.
// A backend keeps the store's reading rules: a missing key, or a key of another type, reads
// false / 0 / 0.0f.
#pragma once

#include <string_view>

namespace fq {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    /// Whether `key` holds a value of any type.
    virtual bool has(std::string_view key) = 0;
    /// The value of `key`; false / 0 / 0.0f when it is missing or of another type.
    virtual bool getBool(std::string_view key) = 0;
    virtual int getInt(std::string_view key) = 0;
    virtual float getFloat(std::string_view key) = 0;

    /// Sets `key` to `value`, replacing a value of any type.
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;

    /// Makes the values written so far durable; false (with one log line) on failure.
    virtual bool flush() = 0;
};

}  // namespace fq
