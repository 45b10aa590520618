// A scratch folder for one fuzzing process, on a memory file system when there is
// one, so the store's writes and syncs cost little per input.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace felquist::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path f = base / ("felquist-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f, ec);
        return f;
    }();
    return folder;
}

/// Empties the scratch folder.
inline void clearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace felquist::fuzz
