// Shared setup for the backend suites: a clean director, log capture, a
// scratch asset folder, solid-colour pictures and a scene to place sprites in.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/Image.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/support/TempAssets.h"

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

/// BackendTest with an empty scene of its own for each test, and sprites placed in it.
class SceneTest : public BackendTest {
public:  // tables of scene builders use the helpers
    void SetUp() override {
        BackendTest::SetUp();
        scene_ = Scene::create();
        scene_->retain();
    }
    void TearDown() override {
        if (scene_) scene_->release();
        scene_ = nullptr;
        BackendTest::TearDown();
    }

    Sprite* sprite(TexturePtr texture, Vec2 position, Node* parent = nullptr) {
        Sprite* s = Sprite::create();
        s->setTexture(std::move(texture));
        s->setPosition(position);
        (parent ? parent : scene_)->addChild(s);
        return s;
    }

    Scene* scene_ = nullptr;
};

}  // namespace fq::test
