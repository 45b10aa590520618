/*
 * Runs short scripts on the small test application, in this process, and checks what they leave:
 * the frame count and clock, the log, the sounds and host calls, the store, the written files, and
 * the error text and exit status. Script text goes in through the fixture's run or runAndDump; the
 * second appends a dump to the script and hands back its JSON, while the first returns status and
 * message for runs that should fail. A test steers its runs through options_, and a setting
 * changed there holds for the later runs of that test. The director and the settings store are
 * shared by the whole process, so a test that touches them directly puts them back before the next
 * run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "app/StateDump.h"
#include "engine/audio/SoundEngine.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// Pairs of a script and the frames it must take. A wait is seconds times 60, rounded up, so 0.01 s
// (0.6 of a frame) still costs 1. A tap is two frames, down and up; a drag adds one for each move,
// so 3 moves make 5, and with no count given 20 moves make 22. Setting a key takes no frame.
TEST_F(RunnerTest, WaitRoundsUpToWholeFramesAndFramesCount) {
    const std::pair<const char*, int> cases[] = {
        {"wait 0.1", 6},         {"wait 2.5", 150},       {"wait 0.01", 1},
        {"wait 0", 0},           {"wait 1\nwait 1", 120}, {"frames 7", 7},
        {"frames 0", 0},         {"tap 1 1", 2},          {"back", 1},
        {"drag 0 0 10 10 3", 5}, {"drag 0 0 10 10", 22},  {"down 1 1\nmove 2 2\nup 3 3\ncancel 4 4", 4},
        {"set int k 1", 0},
    };
    for (const auto& [script, frames] : cases) {
        const Json d = runAndDump(script);
        EXPECT_EQ(d["frame"], frames) << script;
        // The clock is derived from the frame count, not summed up: 150 frames must read exactly
        // 2.5.
        EXPECT_EQ(d["time"], runner::round4(frames / 60.0)) << script;
    }
}

// A touch's id is its place in the coordinate list, from 0, so the second pair is finger 1 on
// every line. A drag splits its way evenly: (100, -40) in 4 moves gives steps of (25, -10), and
// the last move lands on the end point, where the finger is then lifted.
TEST_F(RunnerTest, TouchesCarryOneIdPerPairAndDragMovesEvenly) {
    EXPECT_EQ(testLines(runAndDump("down 10 20 30.5 40\nmove 11 21 31 41\nup 12 22 32 42\ncancel 5 6")),
              (Lines{"began 0:10,20 1:30,40", "moved 0:11,21 1:31,41", "ended 0:12,22 1:32,42", "cancelled 0:5,6"}));
    EXPECT_EQ(testLines(runAndDump("tap 678 202")), (Lines{"began 0:678,202", "ended 0:678,202"}));
    EXPECT_EQ(testLines(runAndDump("drag 0 0 100 -40 4")),
              (Lines{"began 0:0,0", "moved 0:25,-10", "moved 0:50,-20", "moved 0:75,-30", "moved 0:100,-40",
                     "ended 0:100,-40"}));
}

// The back command arrives as key code 6, through the same press and release as any other key.
TEST_F(RunnerTest, KeysArePressedThenReleased) {
    EXPECT_EQ(testLines(runAndDump("back\nkey 42")), (Lines{"pressed 6", "released 6", "pressed 42", "released 42"}));
}

TEST_F(RunnerTest, HostCallsAndSoundsAreDumpedWithTheirFrameTime) {
    // The wait takes 60 frames and the key is handled in the 61st, so both records carry 61 / 60 =
    // 1.0167, rounded to four places.
    const Json d = runAndDump("wait 1\nkey 50");
    EXPECT_EQ(d["host_calls"], Json::parse(R"([{"time": 1.0167, "class": "org/example/Host", "method": "showAd"}])"));
    EXPECT_EQ(d["sounds"], Json::parse(R"([{"time": 1.0167, "op": "play", "file": "pop.mp3", "loop": false}])"));
}

// A sound the game plays at line 2 that it cannot have: strict runs stop there naming
// it; other runs play on with one log line.
TEST_F(RunnerTest, StrictAssetsFailTheRunAtItsLineOthersPlayOn) {
    const fs::path pop = dir() / "assets" / "pop.mp3";
    // The fixture's particle file is malformed on purpose; here it must be good.
    std::ofstream(dir() / "assets" / "none.plist")
        << "<plist><dict><key>maxParticles</key><integer>1</integer></dict></plist>";
    // A file that is there but cannot be read says why, after the name: `cause` ends the line.
    const char* unreadable = "the game could not read \"pop.mp3\": ";
    // Kept in a variable of its own because the table below stores only a pointer into it; the
    // string must outlive the loop.
    const std::string tooLarge = " is larger than " + std::to_string(fq::SoundEngine::kMaxFileBytes) + " bytes";
    const struct {
        // How one round spoils pop.mp3 and what the strict run then says. With an empty `cause`
        // the whole message must equal `error`; otherwise `error` is its start and `cause` its
        // end, and the text between them is not compared.
        const char* name;
        std::function<void()> damage;
        const char* error;
        const char* cause = "";
    } cases[] = {
        {"missing", [&] {}, "the game loaded a file the asset folder lacks: \"pop.mp3\""},
        {"garbage", [&] { std::ofstream(pop) << "<html>not a sound</html>"; },
         "the game loaded a file it cannot decode: \"pop.mp3\""},
        {"folder", [&] { fs::create_directory(pop); }, unreadable, " is a folder, not a regular file"},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(pop.c_str(), 0644), 0); }, unreadable,
         " is a named pipe, not a regular file"},
        {"too large (sparse)",
         [&] {
             std::ofstream(pop) << "ID3";
             // One byte past the limit. Growing the file this way writes no data, so the case
             // stays quick and takes hardly any disk space.
             fs::resize_file(pop, fq::SoundEngine::kMaxFileBytes + 1);
         },
         unreadable, tooLarge.c_str()},
        // Its first bytes still look like a sound; only decoding it tells.
        {"cut before its first frame",
         [&] {
             fs::copy_file(fs::path(runner::defaultAssetDir()) / kRealSound, pop);
             fs::resize_file(pop, 100);
         },
         "the game loaded a file it cannot decode: \"pop.mp3\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left, be it a file, a folder or a pipe. The "missing" case
        // does nothing more and depends on this, and making the folder or the pipe needs the name
        // free.
        fs::remove_all(pop);
        c.damage();
        options_.strictAssets = true;
        const RunResult strict = run("frames 1\nkey 50\nframes 1");
        EXPECT_EQ(strict.status, runner::kExitMissingAsset);
        if (*c.cause) {
            EXPECT_EQ(strict.err.rfind(std::string("t.script:2: ") + c.error, 0), 0u) << strict.err;
            EXPECT_TRUE(strict.err.ends_with(std::string(c.cause) + "\n")) << strict.err;
        } else {
            EXPECT_EQ(strict.err, std::string("t.script:2: ") + c.error + "\n");
        }

        options_.strictAssets = false;
        // The same script without strictness reaches its end: 1 + 1 + 1 frames, and the sound is
        // still recorded as played although it could not be had.
        const Json d = runAndDump("frames 1\nkey 50\nframes 1");
        EXPECT_EQ(d["frame"], 3);
        EXPECT_EQ(d["sounds"].size(), 1u);
    }
}

TEST_F(RunnerTest, LogHoldsEveryLineSinceLaunch) {
    const Json log = runAndDump("tap 1 2")["log"];
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].get<std::string>().rfind("random ", 0), 0u);  // written by the launch
    EXPECT_EQ(log[log.size() - 1], "ended 0:1,2");
}

TEST_F(RunnerTest, SeedMakesRunsRepeatable) {
    // Sets the seed for this run and returns the first log line, the one starting with "random"
    // that the launch writes, so equal lines mean equal draws.
    auto firstDraw = [&](std::uint32_t seed) {
        options_.seed = seed;
        return runAndDump("")["log"][0].get<std::string>();
    };
    const std::string a = firstDraw(5);
    EXPECT_EQ(firstDraw(5), a);
    EXPECT_NE(firstDraw(6), a);
    const std::string seedOne = firstDraw(1);
    // With no seed in the options at all, the run must match the one given seed 1.
    options_.seed.reset();
    EXPECT_EQ(runAndDump("")["log"][0], seedOne);  // the default seed is 1
}

// Frames go on counting in the background: 60 for the first wait, 60 for the second and 2 for the
// tap make 122, and 122 / 60 = 2.0333. Back in front, one frame and another wait bring it to 183.
TEST_F(RunnerTest, BackgroundStopsTheGameButWaitStillCounts) {
    const Json d = runAndDump(
        "wait 1\ndump pre.json\nbackground\nwait 1\ntap 5 5\ndump bg.json\nforeground\nframes 1\ndump fg.json\n"
        "wait 1");
    // Finds the moving node by its position in the tree, so a change in the order of the test
    // screen's children breaks this lookup.
    auto holderX = [](const Json& dump) { return dump["tree"]["children"][0]["children"][2]["x"]; };
    const Json pre = readJson(out() / "pre.json");
    const Json bg = readJson(out() / "bg.json");
    const Json fg = readJson(out() / "fg.json");
    EXPECT_EQ(bg["frame"], 122);
    EXPECT_EQ(bg["time"], 2.0333);
    EXPECT_EQ(bg["music"]["state"], "paused");
    EXPECT_EQ(holderX(bg), holderX(pre)) << "an action advanced in the background";
    EXPECT_EQ(holderX(fg), holderX(pre)) << "the first frame back did not have dt 0";
    EXPECT_EQ(fg["music"]["state"], "playing");
    // The middle 1 is the first frame back: the game is updated in it, but with no time passed,
    // which is why the node has not moved in fg.json.
    EXPECT_EQ(updatesSeen, 60 + 1 + 60);  // none in the background
    EXPECT_TRUE(testLines(d).empty()) << "a tap in the background reached the game";
    EXPECT_EQ(d["frame"], 183);
    EXPECT_GT(holderX(d).get<double>(), holderX(fg).get<double>());
}

TEST_F(RunnerTest, AfterTheEndFramesDoNothingAndDumpStillWrites) {
    // Key 99 ends the game in frame 61 (60 waited, 1 for the key). The wait and the tap after it
    // are accepted but add no frames.
    const Json d = runAndDump("wait 1\nkey 99\nwait 5\ntap 1 1\nset bool after true");
    EXPECT_EQ(d["running"], false);
    EXPECT_EQ(d["frame"], 61);
    EXPECT_EQ(d["scene"], nullptr);
    EXPECT_EQ(d["tree"], nullptr);
    EXPECT_EQ(d["store"]["after"], true);  // the host may still write
}

TEST_F(RunnerTest, SetWritesTypedKeysAndFlushesThem) {
    options_.store = (dir() / "store" / "settings.json").string();
    fs::create_directories(dir() / "store");
    // Key "a" is written twice with different types; the later int replaces the bool.
    const Json d = runAndDump("set bool a true\nset int b -5\nset float c 0.25\nset int a 2\nset float d 3");
    EXPECT_EQ(d["store"], Json::parse(R"({"a": 2, "b": -5, "c": 0.25, "d": 3.0})"));
    // Needed besides the comparison above, since the JSON library holds 3 and 3.0 to be equal: a
    // float must stay a float in the dump even when it is whole.
    EXPECT_TRUE(d["store"]["d"].is_number_float());

    fq::SettingsStore& store = fq::SettingsStore::shared();
    // Reads the file back through the store itself, after the run, to show that the keys reached
    // the disk. It is closed again before the next run opens it.
    store.open(options_.store);
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getInt("b"), -5);
    EXPECT_FLOAT_EQ(store.getFloat("c"), 0.25f);
    store.close();

    // A run on the same file sees the keys; a run with its own store does not.
    EXPECT_EQ(runAndDump("")["store"]["b"], -5);
    // An empty store path gives the run a temporary store, which starts with no keys.
    options_.store.clear();
    EXPECT_EQ(runAndDump("")["store"], Json::object());
}

TEST_F(RunnerTest, TemporaryStoreIsRemovedAfterTheRun) {
    // A temporary folder of this test's own, since other test processes make and
    // remove stores in the shared one at the same time.
    const fs::path tmp = dir() / "tmp";
    fs::create_directories(tmp);
    const char* previous = std::getenv("TMPDIR");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    // Only kept here and checked after TMPDIR is restored, so that a failed check cannot leave the
    // changed variable to later tests.
    const int status = run("set int k 1").status;
    if (previous) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(RunnerTest, RelativePathsGoUnderOutAndFoldersAreMade) {
    const fs::path absolute = dir() / "elsewhere" / "abs.json";
    const RunResult r = run("dump a/b/rel.json\ndump " + absolute.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(out() / "a" / "b" / "rel.json"));
    EXPECT_TRUE(fs::exists(absolute));
    // Where the file would land if the absolute path were simply appended to the output folder.
    EXPECT_FALSE(fs::exists(out() / absolute.relative_path()));
}

TEST_F(RunnerTest, CommentsBlankLinesAndSpacingAreIgnored) {
    // Covers a tab before a command, several spaces between words, a comment behind a command and
    // CRLF line ends. Only 2 + 1 frames count; the 100 are commented out.
    const Json d = runAndDump("# a comment\n\n   \n\tframes   2   # two\r\nframes 1\r\n#frames 100");
    EXPECT_EQ(d["frame"], 3);
}

TEST_F(RunnerTest, BadLinesStopTheRunWithTheScriptAndLineNumber) {
    struct Case {
        const char* line;
        const char* reason;  // the message after "t.script:2: "
    };
    // Limits are tried from just outside where that is practical: 10000001 frames, or 11 pairs for
    // 10 touches. The wait of 200000 s would be 12000000 frames.
    const Case cases[] = {
        {"tapp 1 2", "unknown command \"tapp\""},
        {"wait", "missing argument; usage: wait S"},
        {"tap 1", "missing argument; usage: tap X Y"},
        {"tap 1 2 3", "too many arguments; usage: tap X Y"},
        {"back 1", "too many arguments; usage: back"},
        {"tap 1 x", "bad number \"x\""},
        {"wait 1s", "bad number \"1s\""},
        {"tap nan 1", "bad number \"nan\""},
        {"tap inf 1", "bad number \"inf\""},
        {"tap 1e9 1", "coordinate 1e9 is out of range"},
        {"down 1 2 3", "odd number of coordinates (3); usage: down X Y [X2 Y2 ...]"},
        {"move", "missing argument; usage: move X Y [X2 Y2 ...]"},
        {"wait -1", "wait: time must not be negative (-1)"},
        {"wait 200000", "wait: 200000 s is more than 10000000 frames"},
        {"frames 2.5", "frame count must be a whole number, not \"2.5\""},
        {"frames 10000001", "frame count 10000001 is outside 0 to 10000000"},
        {"frames -1", "frame count -1 is outside 0 to 10000000"},
        {"drag 0 0 1 1 0", "move count 0 is outside 1 to 10000"},
        {"key 1.5", "key code must be a whole number, not \"1.5\""},
        {"set string k v", "unknown type \"string\" for set; usage: set bool|int|float KEY VALUE"},
        {"set bool k", "missing argument; usage: set bool|int|float KEY VALUE"},
        {"set bool k yes", "bad bool \"yes\" (true or false)"},
        {"set int k 3000000000", "int value 3000000000 is outside -2147483648 to 2147483647"},
        {"set float k 1e39", "float value 1e39 is out of range"},
        {"dump", "missing argument; usage: dump PATH"},
        {"dump a b", "too many arguments; usage: dump PATH"},
        {"tap 1 \x01", "character outside printable ASCII"},
        {"down 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11", "more than 10 touches"},
    };
    for (const Case& c : cases) {
        // Each bad line sits between two dumps. The first must have been written, as lines before
        // the error take effect, and the second must not. Without this removal a file from the
        // round before could pass for a new one.
        fs::remove_all(out());
        const RunResult r = run(std::string("dump before.json\n") + c.line + "\ndump after.json\n");
        EXPECT_EQ(r.status, runner::kExitBadInput) << c.line;
        EXPECT_EQ(r.err, std::string("t.script:2: ") + c.reason + "\n") << c.line;
        EXPECT_TRUE(fs::exists(out() / "before.json")) << c.line;
        EXPECT_FALSE(fs::exists(out() / "after.json")) << c.line;
    }

    const RunResult longLine = run("frames 1\n\n" + std::string(5000, ' ') + "\n");
    EXPECT_EQ(longLine.status, runner::kExitBadInput);
    EXPECT_EQ(longLine.err, "t.script:3: line longer than 4096 bytes\n");
}

TEST_F(RunnerTest, MissingOrUnreadableScriptIsExitTwo) {
    const fs::path pipe = dir() / "pipe.script";  // would block a plain open() for ever
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A missing file, a folder and a pipe. The message starts with the script's path and has no
    // line number, as no line was ever read.
    for (const fs::path& script : {dir() / "no-such.script", dir(), pipe}) {
        options_.script = script.string();
        std::ostringstream err;
        EXPECT_EQ(runner::runScenario(options_, err, makeTestApp), runner::kExitBadInput) << script;
        EXPECT_EQ(err.str().rfind(script.string() + ": cannot read the script", 0), 0u) << err.str();
    }
}

TEST_F(RunnerTest, ScriptFileRunsToTheEnd) {
    options_.script = (dir() / "s.script").string();
    std::ofstream(options_.script) << "frames 3\ndump s.json";  // no newline at the end
    std::ostringstream err;
    ASSERT_EQ(runner::runScenario(options_, err, makeTestApp), 0) << err.str();
    EXPECT_EQ(readJson(out() / "s.json")["frame"], 3);
}

TEST_F(RunnerTest, ShotWritesAPngOrFailsWithAReason) {
    // Tries offscreen drawing directly first, to learn whether this machine can do it; the outcome
    // decides which of the two results the script's shot must have.
    const std::unique_ptr<fq::SoftwareImageTarget> probe = fq::SoftwareImageTarget::open({1024, 768});
    fq::Image image;
    fq::Scene* scene = fq::Scene::create();
    const bool canRender = probe && probe->shoot(scene, image);
    // Drops what the probe left in the shared director, so the run below starts from a clean one.
    fq::Director::getInstance()->reset();

    const RunResult r = run("frames 1\nshot pics/one.png\n");
    if (!canRender) {
        EXPECT_EQ(r.status, runner::kExitBadInput);
        EXPECT_EQ(r.err, "t.script:2: cannot render the frame (offscreen drawing is unavailable)\n");
        return;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream png(out() / "pics" / "one.png", std::ios::binary);
    // The first 24 bytes of a PNG are enough: the name stands at byte 1, and the width and height
    // are big-endian numbers at bytes 16 and 20.
    std::string head(24, '\0');
    png.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    auto be32 = [&](int at) {
        // The casts keep a byte of 0x80 or more from turning negative where char is signed, which
        // would spoil the higher bits.
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 1024);
    EXPECT_EQ(be32(20), 768);
}

TEST_F(RunnerTest, RunsLeaveNoStateBehind) {
    // This run stores a key, passes time and makes a host call, so each leftover checked below
    // would have something to show. The empty run after it must begin at frame 0 with none of
    // that.
    ASSERT_EQ(run("set int k 1\nwait 1\nkey 50").status, 0);
    EXPECT_EQ(fq::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(fq::SettingsStore::shared().isOpen());
    EXPECT_EQ(whichLevel, 0);
    const Json d = runAndDump("");
    EXPECT_EQ(d["host_calls"], Json::array());
    EXPECT_EQ(d["store"], Json::object());
    EXPECT_EQ(d["frame"], 0);
}

}  // namespace
}  // namespace felquist::test
