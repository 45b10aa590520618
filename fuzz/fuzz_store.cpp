// The settings store's loader on any file, then a write and reload round trip: what
// loaded must be written and read back unchanged, and nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        fq::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    felquist::fuzz::clearScratch();
    const std::string path = (felquist::fuzz::scratchFolder() / "settings.json").string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fq::SettingsStore store;
    store.open(path);
    const auto loaded = store.entries();
    if (!store.flush()) {
        // Only a file kept aside (or one that could not be) may refuse the write;
        // then nothing was loaded.
        if (!loaded.empty()) std::abort();
        return 0;
    }
    fq::SettingsStore again;
    again.open(path);
    if (again.entries() != loaded) std::abort();
    return 0;
}
