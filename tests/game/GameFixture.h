// Launches the whole game on the headless platform, as a device would, with a
// fresh store in a temporary folder, a host recorder and the silent sound
// recorder; strict assets, so a file the game loads and the pack lacks fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/RecordingSound.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/store/SettingsStore.h"

namespace felquist::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Launches the game; the store file is kept across launches of one test.
    void launch();
    /// Kills the "process" (the game's globals and the director) and launches again.
    void relaunch();

    void frames(int n);
    /// Runs frames for `seconds` (rounded up to whole frames of 1/60 s).
    void wait(float seconds);
    void down(float x, float y);
    void up(float x, float y);
    /// The first finger moved to (x, y), then one frame.
    void move(float x, float y);
    void tap(float x, float y);
    void back();

    /// The screen at z 0 of the running scene.
    fq::Node* screen() const;
    std::string screenClass() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }
    /// The n-th (0-based) sprite showing `image` under `root`, in drawing order.
    static fq::Sprite* findSprite(fq::Node* root, const std::string& image, int nth = 0);
    /// The first node of class `cls` under `root`.
    static fq::Node* findClass(fq::Node* root, const std::string& cls);

    fq::RecordingSound& sound() const;
    /// How often `file` has been played.
    std::size_t played(const std::string& file) const;
    fq::HostRecorder& host() const;
    fq::SettingsStore& store() const { return fq::SettingsStore::shared(); }
    /// Sets a stored key the way the host does (write, then flush).
    void hostSetBool(const char* key, bool value);
    /// The picture and particle files the game reads from its asset folder while `run` runs.
    static std::set<std::string> filesReadDuring(const std::function<void()>& run);

public:
    /// The names, quoted, for a failure message ("" for none).
    static std::string quoted(const std::set<std::string>& names);

protected:
    void hostSetFloat(const char* key, float value);

    std::filesystem::path folder_;
    std::string storePath_;
    std::unique_ptr<fq::Application> app_;
    fq::Platform platform_ = fq::headlessPlatform();
};

}  // namespace felquist::test
