// Shared setup for the engine suite: a clean director around every test, a
// running scene, frame stepping at 1/60 s and a scratch asset folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/action/ActionManager.h"
#include "engine/backend/Image.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "tests/support/TempAssets.h"

namespace fq::test {

// Tests derive from the fixture, hang nodes under its scene and move time forward by hand, a frame
// at a time. Everything acts on the one director instance, and log capture and the asset settings
// are static too, so setup and teardown both put them back or one test would colour the next. The
// tracked types report through a pointer to a flag the test owns, and the comparisons return
// assertion results so that a failure prints both values.
inline constexpr float kFrame = 1.0f / 60.0f;

inline Director* director() {
    return Director::getInstance();
}

/// Runs `n` frames of 1/60 s.
inline void runFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) director()->step(dt);
}

/// A node that reports its own destruction.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = createWithInit<TrackedNode>();
        // Set after init, so a node that fails to initialise leaves the flag untouched. The flag
        // only ever goes to true and must start false.
        if (node) node->destroyed_ = destroyed;
        return node;
    }
    ~TrackedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

// The flag must outlive the scene. One local to the test body is gone before TearDown resets the
// director, so a scene still running then needs a fixture member as its flag, or a reset within
// the test.
class TrackedScene : public Scene {
public:
    static TrackedScene* create(bool* destroyed) {
        auto* scene = createWithInit<TrackedScene>();
        if (scene) scene->destroyed_ = destroyed;
        return scene;
    }
    ~TrackedScene() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

/// Resets the director before and after each test and starts a running scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        Log::setEcho(false);
        Log::clearCaptured();
        Log::setCapture(true);
        Assets::setStrict(false);
        Assets::clearMissing();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        // Done while echo is still off, so what the scene logs as it goes stays off the terminal.
        director()->reset();
        Log::setCapture(false);
        Log::clearCaptured();
        Log::setEcho(true);
        Assets::setStrict(false);
        Assets::clearMissing();
    }

    /// A new node added to the running scene.
    Node* addNode(Vec2 position = {}, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setPosition(position);
        (parent ? parent : scene_)->addChild(node);
        return node;
    }

    // Not updated by replaceScene: after a swap, pass addNode an explicit parent.
    Scene* scene_ = nullptr;
};

// Each axis is checked alone, bounds included: at the default tolerance an x off by 0.0005 passes
// and one off by 0.002 fails.
inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

inline ::testing::AssertionResult near(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    const float d[4] = {actual.origin.x - expected.origin.x, actual.origin.y - expected.origin.y,
                        actual.size.width - expected.size.width, actual.size.height - expected.size.height};
    for (float v : d) {
        if (std::fabs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << "rect (" << actual.origin.x << ", " << actual.origin.y << ", " << actual.size.width << ", "
                   << actual.size.height << ") is not near (" << expected.origin.x << ", " << expected.origin.y << ", "
                   << expected.size.width << ", " << expected.size.height << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fq::test
