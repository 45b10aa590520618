// The store handing its values to a backend (the host's store on Android): the game-facing
// calls reach the backend, nothing goes to the file, and taking the backend away brings the
// store's own values back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;
using fq::SettingsStore;

namespace {

// Keeps values in a map, with the store's reading rules, and counts flushes.
class MapBackend : public fq::SettingsBackend {
public:
    // The transparent comparator std::less<> lets find take a string_view directly, so lookups
    // build no temporary std::string.
    std::map<std::string, SettingsStore::Value, std::less<>> values;
    int flushes = 0;
    bool flushResult = true;

    bool has(std::string_view key) override { return values.find(key) != values.end(); }
    bool getBool(std::string_view key) override { return read<bool>(key); }
    int getInt(std::string_view key) override { return read<int>(key); }
    float getFloat(std::string_view key) override { return read<float>(key); }
    // insert_or_assign replaces the whole variant, so a key set as an int and then as a bool holds
    // only the bool afterwards.
    void setBool(std::string_view key, bool v) override { values.insert_or_assign(std::string(key), v); }
    void setInt(std::string_view key, int v) override { values.insert_or_assign(std::string(key), v); }
    void setFloat(std::string_view key, float v) override { values.insert_or_assign(std::string(key), v); }
    bool flush() override {
        ++flushes;
        return flushResult;
    }

private:
    // A missing key and a key holding another type both end as a null pointer and read as T{}:
    // with 0.8f stored, read<float> gives 0.8 and read<int> gives 0.
    template <class T>
    T read(std::string_view key) const {
        const auto it = values.find(key);
        const T* v = it == values.end() ? nullptr : std::get_if<T>(&it->second);
        return v ? *v : T{};
    }
};

TEST(SettingsBackend, TakesEveryReadWriteAndFlushWhileInstalled) {
    char tmpl[] = "/tmp/felquist-backend-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/settings.json";

    SettingsStore store;
    store.open(path);
    store.setInt("Total_Level", 4);

    auto owned = std::make_unique<MapBackend>();
    // Ownership moves into the store below, so this plain pointer is the test's way to look inside
    // the backend. It is not used after setBackend(nullptr).
    MapBackend* backend = owned.get();
    // The f suffix matters: it selects the float alternative of the variant, the one getFloat
    // looks for.
    backend->values["scaleRate"] = 0.8f;  // written by the host
    store.setBackend(std::move(owned));

    EXPECT_FLOAT_EQ(store.getFloat("scaleRate"), 0.8f);
    EXPECT_EQ(store.getInt("Total_Level"), 0) << "the store's own values are not read";
    EXPECT_FALSE(store.has("Total_Level"));
    store.setInt("Total_Level", 2);
    store.setBool("rectads", true);
    store.setFloat("scaleRate", 0.5f);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(backend->flushes, 1);
    EXPECT_EQ(std::get<int>(backend->values.at("Total_Level")), 2);
    EXPECT_TRUE(std::get<bool>(backend->values.at("rectads")));
    EXPECT_TRUE(store.getBool("rectads"));
    EXPECT_FALSE(fs::exists(path)) << "nothing goes to the file";

    backend->flushResult = false;
    EXPECT_FALSE(store.flush()) << "a failed host flush is reported";

    // The 4 set before the backend came in must reappear, neither replaced by the backend's 2 nor
    // joined by its "rectads".
    store.setBackend(nullptr);
    EXPECT_EQ(store.getInt("Total_Level"), 4);
    EXPECT_FALSE(store.getBool("rectads"));
    fs::remove_all(tmpl);
}

}  // namespace
