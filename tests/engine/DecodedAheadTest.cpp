#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Texture.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

class DecodedAheadTest : public EngineTest {
protected:
    std::string read(const std::string& name) const {
        std::ifstream in(assets_.dir() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    struct Outcome {
        bool loaded = false;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        std::vector<std::string> log;
    };
    // Loads `name` and decodes it as a first draw does.
    static Outcome load(const std::string& name) {
        Log::clearCaptured();
        Outcome out;
        if (const TexturePtr texture = TextureCache::shared().addImage(name)) {
            out.loaded = true;
            out.width = texture->width();
            out.height = texture->height();
            out.pixels = texture->pixelsForCopy();
        }
        out.log = Log::captured();
        return out;
    }

    TempAssets assets_;
};

// A picture handed in loads, decodes and logs as the same file read at its load, whether it
// decodes or not, and the file is not read again: the folder no longer has it.
TEST_F(DecodedAheadTest, AHandedInPictureLoadsAndLogsAsTheFileReadAtLoad) {
    assets_.png("whole.png", 64, 48);
    const std::string whole = read("whole.png");
    std::string spoilt = whole;  // header and end whole, the pixel data not
    const std::size_t data = spoilt.find("IDAT") + 4;
    for (std::size_t i = data; i < data + 16 && i < spoilt.size() - 12; ++i) spoilt[i] = static_cast<char>(~spoilt[i]);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"whole.png", whole},
        {"spoilt.png", spoilt},
        {"cut.png", whole.substr(0, whole.size() / 2)},  // fails at its load
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets_.file(c.name, c.bytes);
        const Outcome read = load(c.name);
        TextureCache::shared().clear();
        std::filesystem::remove(assets_.dir() / c.name);

        auto ahead = std::make_shared<DecodedAhead>(std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
        TextureCache::shared().handIn(c.name, ahead);
        // Decoded only once the load has taken it: the first decode waits for it.
        std::promise<void> loaded;
        std::thread decoder([&, done = loaded.get_future()]() mutable {
            done.wait();
            ahead->decode();
        });
        Log::clearCaptured();
        const TexturePtr texture = TextureCache::shared().addImage(c.name);
        loaded.set_value();
        Outcome handed;
        handed.loaded = texture != nullptr;
        if (texture) {
            handed.width = texture->width();
            handed.height = texture->height();
            handed.pixels = texture->pixelsForCopy();
        }
        handed.log = Log::captured();
        decoder.join();

        EXPECT_EQ(handed.loaded, read.loaded);
        EXPECT_EQ(handed.width, read.width);
        EXPECT_EQ(handed.height, read.height);
        EXPECT_EQ(handed.pixels, read.pixels);
        EXPECT_EQ(handed.log, read.log);
        EXPECT_FALSE(TextureCache::shared().dropHandedIn()) << "taken by its load";
        TextureCache::shared().clear();
    }
    EXPECT_EQ(load("whole.png").log.size(), 1u) << "the folder has it no more";
}

// What no load took is let go: the picture then loads from the folder, as ever.
TEST_F(DecodedAheadTest, WhatNoLoadTookIsDropped) {
    assets_.png("wide.png", 32, 8);
    const std::string bytes = read("wide.png");
    assets_.png("wide.png", 16, 16);
    auto ahead = std::make_shared<DecodedAhead>(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    ahead->decode();
    TextureCache::shared().handIn("wide.png", ahead);
    EXPECT_TRUE(TextureCache::shared().dropHandedIn());
    EXPECT_EQ(ahead.use_count(), 1);
    const Outcome loaded = load("wide.png");
    EXPECT_EQ(loaded.width, 16);
    EXPECT_EQ(loaded.pixels.size(), 16u * 16u * 4u);
}

}  // namespace
}  // namespace fq::test
