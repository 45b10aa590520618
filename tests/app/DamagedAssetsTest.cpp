// The game played along the demo (the whole-morning scenario) on a damaged copy of
// its asset folder: pictures, sounds and particle files cut short, overwritten with
// garbage, emptied, turned into folders or named pipes. Without strict assets the run must play the demo's whole walk
// to its end, with one log line per broken file and no crash; with strict assets it stops naming the first one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/Demo.h"
#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

// Damages five files in six, by kind in turn.
void damageCopy(const fs::path& from, const fs::path& to) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    fs::create_directories(to);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path target = to / files[i].filename();
        switch (i % 6) {
            case 0: {  // cut to half its size
                fs::copy_file(files[i], target);
                fs::resize_file(target, fs::file_size(files[i]) / 2);
                break;
            }
            case 1:
                std::ofstream(target, std::ios::binary) << "\x89PNG garbage <plist> ID3? not what it says";
                break;
            case 2:
                std::ofstream(target, std::ios::binary).flush();
                break;  // empty
            case 3:
                fs::create_directory(target);
                break;
            case 4:
                ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
                break;
            default:
                fs::copy_file(files[i], target);
                break;
        }
    }
}

TEST_F(RunnerTest, GamePlaysOnWithADamagedAssetFolder) {
    const fs::path damaged = dir() / "damaged";
    damageCopy(runner::defaultAssetDir(), damaged);
    options_.assets = damaged.string();
    const std::string script = std::string(runner::demoScript()) + "dump final.json\n";

    std::ostringstream err;
    ASSERT_EQ(runner::runScript("demo.script", script, options_, err, runner::makeGameApp), 0) << err.str();
    const Json d = readJson(out() / "final.json");
    EXPECT_TRUE(d["running"]);
    EXPECT_TRUE(d["scene"].is_string());
    int broken = 0;
    for (const Json& line : d["log"]) {
        const std::string s = line.get<std::string>();
        broken += s.rfind("cannot load ", 0) == 0 || s.rfind("cannot decode ", 0) == 0;
    }
    EXPECT_GT(broken, 10);

    options_.strictAssets = true;
    std::ostringstream strictErr;
    EXPECT_EQ(runner::runScript("demo.script", script, options_, strictErr, runner::makeGameApp),
              runner::kExitMissingAsset);
    EXPECT_NE(strictErr.str().find("the game "), std::string::npos) << strictErr.str();
}

// The game's music cut to 100 bytes, before its first frame: it starts like an MP3, so only
// decoding it, as the window's mixer does, shows it would not play.
TEST_F(RunnerTest, StrictRunOfTheProgramFailsOnMusicCutBeforeItsFirstFrame) {
    const fs::path assets = dir() / "cut";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(runner::defaultAssetDir())) {
        if (entry.is_regular_file()) fs::create_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    }
    fs::remove(assets / "bg_music.mp3");
    fs::copy_file(fs::path(runner::defaultAssetDir()) / "bg_music.mp3", assets / "bg_music.mp3");
    fs::resize_file(assets / "bg_music.mp3", 100);
    std::ofstream(dir() / "t.script") << "wait 1\n";

    const std::string run = std::string(FELQUIST_BINARY) + " --headless --script " + (dir() / "t.script").string() +
                            " --assets " + assets.string();
    const fs::path err = dir() / "err.txt";
    auto status = [&](const std::string& command) {
        const int raw = std::system((command + " 2>" + err.string()).c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status(run + " --strict-assets"), runner::kExitMissingAsset);
    std::ifstream in(err);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("cannot decode: \"bg_music.mp3\""), std::string::npos) << message;
    EXPECT_EQ(status(run), 0) << "without strict the game plays on";
}

}  // namespace
}  // namespace felquist::test
