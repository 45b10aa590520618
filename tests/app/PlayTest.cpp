// Window play as the program runs it: the demo in place of a window no one could see,
// a quiet terminal, and a new game that leaves the saved progress alone. The window
// runs on SDL's dummy driver and ends on SIGTERM (SDL turns it into a quit).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace felquist::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Each test has its own temporary folder and data home (where the user's store goes).
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("felquist-play-tests-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tmp");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path userStore() const { return dir_ / "data" / "felquist" / "settings.json"; }

    // `env` are arguments of env(1) put before the test's own variables. In the
    // sanitizer build what the system's libraries keep until exit is not a leak of ours.
    ProgramRun run(const std::string& env, const std::string& args, const std::string& audio = "dummy") const {
        const std::string command = "env -u WAYLAND_DISPLAY " + env + " TMPDIR=" + (dir_ / "tmp").string() +
                                    " XDG_DATA_HOME=" + (dir_ / "data").string() +
                                    " XDG_CACHE_HOME=" + (dir_ / "cache").string() + " SDL_AUDIODRIVER=" + audio +
                                    " LSAN_OPTIONS=print_suppressions=0:suppressions=" FELQUIST_SOURCE_DIR
                                    "/tests/support/sdl-system-leaks.supp " +
                                    args + " >" + (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir_ / "out.txt"), readFile(dir_ / "err.txt")};
    }
    // Two seconds of play in an invisible window, on purpose (time enough to start
    // under the sanitizers on a busy machine).
    ProgramRun playBriefly(const std::string& args, const std::string& audio = "dummy") const {
        return run("SDL_VIDEODRIVER=dummy",
                   std::string("timeout --preserve-status -s TERM 2 ") + FELQUIST_BINARY + " " + args, audio);
    }

    fs::path dir_;
};

TEST_F(PlayTest, WithNoScreenToShowAWindowOnTheDemoRunsInstead) {
    // Every run without a display writes into the user's one demo folder, replacing the last demo.
    const fs::path folder = dir_ / "cache" / "felquist" / "demo";
    for (const char* display : {"-u DISPLAY", "DISPLAY=:4093"}) {  // none, and one that is not there
        SCOPED_TRACE(display);
        fs::create_directories(folder);
        std::ofstream(folder / "70-left-from-before.png") << "old";
        std::ofstream(folder / "notes.txt") << "the user's own";
        // Bounded: a window no one sees would run until it is killed.
        const ProgramRun r =
            run(std::string("-u SDL_VIDEODRIVER ") + display, std::string("timeout 60 ") + FELQUIST_BINARY);
        EXPECT_EQ(r.status, 0) << r.err;
        // One line says why, and the libraries' own complaints stay off the terminal.
        const std::vector<std::string> err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind("felquist: no display to open a window on", 0), 0u) << err[0];
        EXPECT_NE(err[0].find("running the demo headless instead"), std::string::npos) << err[0];

        const std::string prefix = "demo screenshots: ";
        ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
        const fs::path shots = r.out.substr(prefix.size(), r.out.size() - prefix.size() - 1);
        EXPECT_EQ(shots, folder);
        EXPECT_TRUE(fs::exists(shots / "01-title.png"));
        EXPECT_FALSE(fs::exists(shots / "70-left-from-before.png")) << "the last demo's shots are replaced";
        EXPECT_TRUE(fs::exists(shots / "notes.txt")) << "only what a demo writes is removed";
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "nothing piles up in the temporary folder";
        EXPECT_FALSE(fs::exists(userStore())) << "the demo keeps to a store of its own";
    }
}

// Normal play shows a parent nothing but a real problem, once, in plain words; the
// developer's lines (debug, host calls, the renderer chosen) only with --verbose.
TEST_F(PlayTest, TheTerminalShowsOnlyRealProblemsUnlessVerbose) {
    const std::string noSound = "no sound device was found; the game plays without sound";
    const struct {
        const char* args;
        const char* audio;               // SDL's audio driver: one that is not there means no sound device
        std::vector<std::string> shown;  // the whole terminal in normal play; lines among others when verbose
    } cases[] = {
        {"", "dummy", {}},
        {"", "no-such-driver", {"felquist: " + noSound + "\n"}},
        {"--verbose", "no-such-driver", {"D/main: native library loaded\n", "W/engine: " + noSound + "\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " with audio " + c.audio);
        const ProgramRun r = playBriefly(c.args, c.audio);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        if (std::string(c.args).empty()) {
            std::string expected;
            for (const std::string& line : c.shown) expected += line;
            EXPECT_EQ(r.err, expected);
        } else {
            for (const std::string& line : c.shown) EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        }
    }
    EXPECT_TRUE(fs::exists(userStore())) << "play keeps the user's progress";
}

TEST_F(PlayTest, ANewGameLeavesTheSavedProgressAlone) {
    fs::create_directories(userStore().parent_path());
    const std::string saved = "{\n  \"BOOL_coins\": true,\n  \"Total_Level\": 5\n}";
    std::ofstream(userStore()) << saved;

    const ProgramRun fresh = playBriefly("--new-game");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(readFile(userStore()), saved);
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "the new game's store goes when the game ends";

    // The same run without --new-game does write there (each screen stores "rectads").
    const ProgramRun again = playBriefly("");
    EXPECT_EQ(again.status, 0) << again.err;
    const std::string after = readFile(userStore());
    EXPECT_NE(after.find("\"rectads\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"Total_Level\": 5"), std::string::npos) << after;
}

}  // namespace
}  // namespace felquist::test
