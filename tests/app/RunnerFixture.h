// A scratch folder per test (assets with one 40 x 20 picture, dumps and shots),
// and helpers that run a script in-process on the test application.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "engine/backend/Image.h"
#include "tests/app/TestApp.h"

namespace felquist::test {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    /// A short sound of the built assets.
    static constexpr const char* kRealSound = "Button_Click.mp3";

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        dir_ = fs::temp_directory_path() / ("felquist-app-tests-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets");
        fq::Image image;
        image.width = 40;
        image.height = 20;
        image.rgba.assign(40 * 20 * 4, 200);
        ASSERT_TRUE(fq::writePng((dir_ / "assets" / "box.png").string(), image));
        // The sounds the test application plays are here, real ones (strict runs decode
        // them), and its particle file is present but malformed, which gives an empty
        // system (and fails a strict run).
        for (const char* sound : {"tune.mp3", "pop.mp3"}) {
            fs::copy_file(fs::path(runner::defaultAssetDir()) / kRealSound, dir_ / "assets" / sound);
        }
        std::ofstream(dir_ / "assets" / "none.plist") << "not a plist";
        options_.mode = runner::Options::Mode::Headless;
        options_.assets = (dir_ / "assets").string();
        options_.out = (dir_ / "out").string();
        updatesSeen = 0;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    RunResult run(const std::string& script, const runner::Options& options) {
        std::ostringstream err;
        RunResult r;
        r.status = runner::runScript("t.script", script, options, err, makeTestApp);
        r.err = err.str();
        return r;
    }
    RunResult run(const std::string& script) { return run(script, options_); }

    /// Runs `script` followed by a dump and returns the dump.
    nlohmann::ordered_json runAndDump(const std::string& script) {
        const RunResult r = run(script + "\ndump final.json\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return readJson(out() / "final.json");
    }

    static nlohmann::ordered_json readJson(const fs::path& path) {
        std::ifstream in(path);
        if (!in) {
            ADD_FAILURE() << "no file " << path;
            return nullptr;
        }
        return nlohmann::ordered_json::parse(in);
    }

    /// Plays tests/scenarios/`script` on the game with the built assets.
    void playScenario(const char* script) {
        options_.assets.clear();
        options_.script = std::string(FELQUIST_SOURCE_DIR "/tests/scenarios/") + script;
        std::ostringstream err;
        ASSERT_EQ(runner::runScenario(options_, err, runner::makeGameApp), 0) << err.str();
    }
    /// A dump written into out().
    nlohmann::ordered_json dump(const char* name) const { return readJson(out() / name); }

    fs::path out() const { return dir_ / "out"; }
    const fs::path& dir() const { return dir_; }

    runner::Options options_;
    fs::path dir_;
};

/// The log lines the test screen wrote (tag "test"), in order.
inline std::vector<std::string> testLines(const nlohmann::ordered_json& dump) {
    std::vector<std::string> lines;
    for (const auto& line : dump["log"]) {
        const std::string s = line.get<std::string>();
        if (s.rfind("began", 0) == 0 || s.rfind("moved", 0) == 0 || s.rfind("ended", 0) == 0 ||
            s.rfind("cancelled", 0) == 0 || s.rfind("pressed", 0) == 0 || s.rfind("released", 0) == 0) {
            lines.push_back(s);
        }
    }
    return lines;
}

/// How often the effect `file` was played since launch.
inline int countPlays(const nlohmann::ordered_json& dump, const std::string& file) {
    int n = 0;
    for (const auto& s : dump["sounds"]) n += s["op"] == "play" && s["file"] == file;
    return n;
}

/// How often the host method `method` was called since launch.
inline int countHostCalls(const nlohmann::ordered_json& dump, const std::string& method) {
    int n = 0;
    for (const auto& call : dump["host_calls"]) n += call["method"] == method;
    return n;
}

/// A node of class `cls` somewhere under `node`, or null.
inline const nlohmann::ordered_json* findClass(const nlohmann::ordered_json& node, const std::string& cls) {
    for (const auto& child : node["children"]) {
        if (child["class"] == cls) return &child;
        if (const auto* found = findClass(child, cls)) return found;
    }
    return nullptr;
}
inline bool hasChildOfClass(const nlohmann::ordered_json& node, const std::string& cls) {
    return findClass(node, cls) != nullptr;
}

/// The nth node showing `image` in `node`'s tree (`node` itself first, then its
/// children depth first, in drawing order), or null.
inline const nlohmann::ordered_json* findImage(const nlohmann::ordered_json& node, const std::string& image,
                                               int nth = 0) {
    const nlohmann::ordered_json* found = nullptr;
    auto visit = [&](auto& self, const nlohmann::ordered_json& n) -> void {
        if (found) return;
        if (n["image"] == image && nth-- == 0) {
            found = &n;
            return;
        }
        for (const auto& child : n["children"]) self(self, child);
    };
    visit(visit, node);
    return found;
}

/// The particle systems of `file`: `node` itself and every node under it.
inline int countFile(const nlohmann::ordered_json& node, const std::string& file) {
    int n = node["file"] == file;
    for (const auto& child : node["children"]) n += countFile(child, file);
    return n;
}

/// The nodes under `node` showing `image`.
inline int countImage(const nlohmann::ordered_json& node, const std::string& image) {
    int n = 0;
    for (const auto& child : node["children"]) n += (child["image"] == image) + countImage(child, image);
    return n;
}

}  // namespace felquist::test
