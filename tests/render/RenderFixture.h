// Shared setup for the SDL backend suite: a clean director, log capture, a
// scratch asset folder and solid-colour pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture.h"

namespace fq::test {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

/// RGBA pixels of `width` x `height`, each from `colour(x, y)` (y = 0 is the top row).
template <class F>
std::vector<std::uint8_t> paint(int width, int height, F colour) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colour(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

inline TexturePtr solid(int width, int height, Color4B c) {
    return Texture::fromPixels("solid", width, height, paint(width, height, [c](int, int) { return c; }));
}

/// Resets the director around each test and captures the log.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Log::setEcho(false);
        Log::clearCaptured();
        Log::setCapture(true);
        Assets::setStrict(false);
        Assets::clearMissing();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Log::setCapture(false);
        Log::clearCaptured();
        Log::setEcho(true);
        Assets::clearMissing();
    }

    /// Captured log lines that mention `word`.
    static int logLinesWith(const std::string& word) {
        int n = 0;
        for (const std::string& line : Log::captured()) n += line.find(word) != std::string::npos;
        return n;
    }
};

/// A scratch asset folder for one test; the asset root points at it meanwhile.
class ScratchAssets {
public:
    ScratchAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::temp_directory_path() / ("felquist-render-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = Assets::root();
        Assets::setRoot(dir_.string());
    }
    ~ScratchAssets() {
        Assets::setRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void picture(const std::string& name, int width, int height, Color4B c) const {
        Image image{width, height, paint(width, height, [c](int, int) { return c; })};
        ASSERT_TRUE(writePng((dir_ / name).string(), image));
    }
    void file(const std::string& name, const std::string& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

}  // namespace fq::test
