/*
 * Runs SettingsStore against real files in a fresh temporary folder: a test opens a store on a
 * path, sets values, flushes, and mostly reads the result back through a second store, so that the
 * bytes on disk are checked and not the writer's memory. StoreTest supplies the folder, the path
 * and the captured log, and the suites are aliases of it or derive from it. Captured lines are
 * static state of Log, so their counts run from the last clear. The crash and sharing suites also
 * fork real writer processes; those report through how they exit, since a test failure recorded in
 * a child would not reach the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;
using fq::Log;
using fq::SettingsStore;

namespace {

// A file that cannot be opened reads as an empty string, so comparing the result with non-empty
// text also proves that the file exists.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the bytes are out before the caller opens a
// store on them. Binary mode and a std::string keep zero bytes intact.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/felquist-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/settings.json";
        Log::setEcho(false);
        Log::setCapture(true);
        // Drops what was captured before the test, so its line counts start at zero.
        Log::clearCaptured();
    }

    void TearDown() override {
        Log::setCapture(false);
        Log::clearCaptured();
        Log::setEcho(true);
        ::chmod(dir_.c_str(), 0755);
        // The mode is put back first because a test that made the folder read-only may have
        // stopped at a failed assertion, and an ordinary user could not delete the entries then.
        fs::remove_all(dir_);
    }

    // Names in the folder other than the store file, its writers' lock file and files kept
    // aside: leftover temps.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename();
            // rfind with position 0 can match only at the start, so it works as a prefix test:
            // "settings.json.corrupt-2" gives 0 and is left out. Anything else a test puts in the
            // folder itself is listed too.
            if (name != "settings.json" && name != ".settings.json.lock" &&
                name.rfind("settings.json.corrupt-", 0) != 0) {
                out.push_back(name);
            }
        }
        return out;
    }

    std::size_t logLines() const { return Log::captured().size(); }
    // Gives an empty string when nothing was captured, so it can be streamed into a failure
    // message without calling back() on an empty list.
    std::string lastLog() const { return Log::captured().empty() ? "" : Log::captured().back(); }

    std::string dir_;
    std::string path_;
};

// ---- values in memory and across a reload ----

using SettingsValues = StoreTest;

TEST_F(SettingsValues, SurviveReloadWithTheirTypes) {
    SettingsStore s;
    s.open(path_);
    s.setBool("music", true);
    s.setBool("sound", false);
    s.setInt("level", 7);
    s.setInt("offset", -42);
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    // A whole float is the delicate case: written as plain 1 it would be read back as an int, so
    // the text has to keep its fraction.
    s.setFloat("whole", 1.0f);
    s.setFloat("ratio", 0.9f);
    s.setFloat("negzero", -0.0f);
    s.setFloat("tiny", 1e-30f);
    s.setFloat("huge", 3.4e38f);
    s.setFloat("third", 1.0f / 3.0f);
    ASSERT_TRUE(s.flush());

    const std::string text = readBytes(path_);
    // Entries are written in key order, so "whole" comes last and is followed by a line break,
    // while "ratio" is followed by a comma. The second check also pins the short form 0.9 instead
    // of a long expansion of the nearest float.
    EXPECT_NE(text.find("\"whole\": 1.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"ratio\": 0.9,"), std::string::npos) << text;

    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.entries(), s.entries());  // same keys, same variant alternatives, same bits
    // -0.0f == 0.0f is true, so an equality check alone would not notice a lost sign.
    EXPECT_TRUE(std::signbit(r.getFloat("negzero")));
    EXPECT_EQ(r.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(logLines(), 0u);
}

// The store is not opened here: setting and reading work in memory without a path.
TEST_F(SettingsValues, MissingAndMismatchedKeysReadDefaults) {
    SettingsStore s;
    s.setBool("b", true);
    s.setInt("i", 5);
    s.setFloat("f", 2.5f);

    // One key with what each of the three getters must return for it. A getter of another type
    // gives its default and does not convert: the int 5 reads as false and 0.0f, not as true and
    // 5.0f.
    struct Case {
        const char* key;
        bool b;
        int i;
        float f;
    };
    const Case cases[] = {
        {"b", true, 0, 0.0f},        {"i", false, 5, 0.0f}, {"f", false, 0, 2.5f},
        {"missing", false, 0, 0.0f}, {"", false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getBool(c.key), c.b);
        EXPECT_EQ(s.getInt(c.key), c.i);
        EXPECT_EQ(s.getFloat(c.key), c.f);
    }
    EXPECT_TRUE(s.has("i"));
    EXPECT_FALSE(s.has("missing"));
    // Both views point into the text "iX" and carry no terminator at their end. A lookup that
    // ignored the length would search for "X" here and for "iX" in the next check.
    EXPECT_FALSE(s.has(std::string_view("iX", 1).substr(1)));  // empty view, not "i"
    EXPECT_TRUE(s.has(std::string_view("iX", 1)));
}

TEST_F(SettingsValues, SetReplacesTypeAndEntriesAreSorted) {
    SettingsStore s;
    s.setInt("zeta", 1);
    s.setBool("alpha", true);
    s.setFloat("mid", 0.5f);
    s.setFloat("zeta", 4.0f);  // was an int
    // The key holds one value of one type, so after the float replaced the int, getInt falls back
    // to 0 and does not turn 4.0 into 4.
    EXPECT_EQ(s.getInt("zeta"), 0);
    EXPECT_EQ(s.getFloat("zeta"), 4.0f);
    const std::vector<SettingsStore::Entry> want = {{"alpha", true}, {"mid", 0.5f}, {"zeta", 4.0f}};
    EXPECT_EQ(s.entries(), want);
}

TEST_F(SettingsValues, RefusesWhatCouldNotBeReloaded) {
    SettingsStore s;
    s.open(path_);
    s.setFloat("nan", NAN);
    s.setFloat("inf", INFINITY);
    // One character over the limit is refused and exactly the limit is accepted. With NaN and
    // infinity, which JSON cannot express, that makes three refusals and three log lines, leaving
    // two entries.
    s.setInt(std::string(SettingsStore::kMaxKeyLength + 1, 'k'), 1);
    s.setInt(std::string(SettingsStore::kMaxKeyLength, 'k'), 2);
    // Quote, backslash and line break need escaping in JSON, so the reload below shows that
    // writing and reading undo each other.
    s.setInt("quote\"and\\slash\n", 3);
    EXPECT_FALSE(s.has("nan"));
    EXPECT_FALSE(s.has("inf"));
    EXPECT_EQ(s.entries().size(), 2u);
    EXPECT_EQ(logLines(), 3u);
    ASSERT_TRUE(s.flush());

    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.entries(), s.entries());
}

TEST_F(SettingsValues, FileValuesOfOtherTypesAreSkippedWithOneLine) {
    // Valid JSON with six values the store cannot hold: a string, null, an array, an object, an
    // integer beyond int and a number beyond float. "n" comes twice, and the later 4 wins over 3.
    writeBytes(path_, R"({"on": true, "n": 3, "u": 12, "x": 2.5, "e": 1e3, "neg": -7,
        "s": "text", "z": null, "arr": [1, [2]], "obj": {"k": 1}, "big": 9999999999,
        "far": 1e300, "n": 4})");
    SettingsStore s;
    s.open(path_);
    // An exponent makes a number a float, so 1e3 loads as 1000.0f. The integer 9999999999 is left
    // out altogether and does not become a float.
    const std::vector<SettingsStore::Entry> want = {{"e", 1000.0f}, {"n", 4},  {"neg", -7},
                                                    {"on", true},   {"u", 12}, {"x", 2.5f}};
    EXPECT_EQ(s.entries(), want);
    ASSERT_EQ(logLines(), 1u);
    EXPECT_NE(lastLog().find(path_), std::string::npos);
    // Odd values do not make a file corrupt: it parsed, so it stays where it is.
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(SettingsValues, MissingFileIsAnEmptyStoreWithoutComplaint) {
    SettingsStore s;
    s.open(path_);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(logLines(), 0u);
    EXPECT_FALSE(fs::exists(path_));  // nothing written until a flush
}

TEST_F(SettingsValues, SharedInstanceAndClose) {
    SettingsStore& s = SettingsStore::shared();
    EXPECT_EQ(&s, &SettingsStore::shared());
    s.open(path_);
    s.setInt("coins", 12);
    ASSERT_TRUE(s.flush());
    // Closing forgets both the values and the path; the value seen after the next open therefore
    // comes from the file.
    s.close();
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.has("coins"));
    EXPECT_FALSE(s.flush());  // no path any more
    s.open(path_);
    EXPECT_EQ(s.getInt("coins"), 12);
    // The shared instance outlives the test, so it must not stay open on a folder that TearDown
    // deletes.
    s.close();
}

// ---- where the file lives ----

class SettingsDefaultPath : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // Copies the text, because a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, apart from an empty one, so that TearDown can
            // unset it again.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        StoreTest::TearDown();
    }
    // Name and earlier value of each variable the tests change; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsDefaultPath, FollowsDataHomeAndFlushCreatesTheFolder) {
    ::setenv("HOME", "/home/kid", 1);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath("felquist"), "/home/kid/.local/share/felquist/settings.json");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // must be absolute to count
    EXPECT_EQ(SettingsStore::defaultPath("felquist"), "/home/kid/.local/share/felquist/settings.json");

    ::setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    const std::string path = SettingsStore::defaultPath("felquist");
    EXPECT_EQ(path, dir_ + "/data/felquist/settings.json");
    SettingsStore s;
    s.open(path);
    // Opening creates nothing on disk. The flush below has to make two levels, "data" and
    // "felquist", before it can write.
    EXPECT_FALSE(fs::exists(dir_ + "/data"));
    s.setBool("seen", true);
    ASSERT_TRUE(s.flush());
    SettingsStore r;
    r.open(path);
    EXPECT_TRUE(r.getBool("seen"));
}

// ---- crash safety ----

using SettingsCrash = StoreTest;

// Each index has an int, a float and a bool, so a complete set is 36 keys.
constexpr int kCrashKeys = 12;

// Derives every value from one number, so that a mix of two saves can be told: generation 7 gives
// ints of 7, floats of 7.5 and bools of true, generation 8 gives 8, 8.5 and false.
void fillGeneration(SettingsStore& s, int gen) {
    for (int k = 0; k < kCrashKeys; ++k) {
        const std::string n = std::to_string(k);
        s.setInt("i" + n, gen);
        s.setFloat("f" + n, static_cast<float>(gen) + 0.5f);
        s.setBool("b" + n, gen % 2 == 1);
    }
}

// Returns the generation every key agrees on, or -1 (with failures) when the set is mixed.
int completeGeneration(const SettingsStore& s) {
    // An empty store also reads "i0" as 0, just like generation 0. The count of 36, and the floats
    // that must then be 0.5, tell the two apart.
    const int gen = s.getInt("i0");
    EXPECT_EQ(s.entries().size(), static_cast<std::size_t>(3 * kCrashKeys));
    for (int k = 0; k < kCrashKeys; ++k) {
        const std::string n = std::to_string(k);
        if (s.getInt("i" + n) != gen || s.getFloat("f" + n) != static_cast<float>(gen) + 0.5f ||
            s.getBool("b" + n) != (gen % 2 == 1)) {
            // ADD_FAILURE and not an ASSERT macro: those return without a value and so cannot be
            // used in a function that returns int.
            ADD_FAILURE() << "key set " << n << " does not match generation " << gen;
            return -1;
        }
    }
    return gen;
}

// Each round forks a writer that saves generation after generation, kills it at a random moment
// and then opens the file as the next start of the program would. Whatever the kill interrupted,
// one whole generation must be readable, and none older than the round before.
TEST_F(SettingsCrash, KilledWriterLeavesPreviousOrNewestCompleteSet) {
    {
        // Generation 0 is on disk before the first fork, so a child killed before its first flush
        // still leaves a complete set to find.
        SettingsStore s;
        s.open(path_);
        fillGeneration(s, 0);
        ASSERT_TRUE(s.flush());
    }
    // The seed differs on each run and is printed with a failure, so the same pauses can be tried
    // again, though the scheduler still decides where a kill lands.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pauseUs(200, 4000);

    int lastGen = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore s;
            s.open(path_);
            // Goes on from the generation in the file, so numbers rise across rounds and the
            // parent can check that they do not fall. The loop has no end of its own; the parent's
            // signal stops it.
            for (int gen = s.getInt("i0") + 1;; ++gen) {
                fillGeneration(s, gen);
                // _exit skips the exit handlers and buffered output inherited from the test
                // process. The parent notices the early end because the child was not ended by a
                // signal.
                if (!s.flush()) ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it has ended before the file is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        SettingsStore r;
        r.open(path_);
        // A half-written file would be logged and moved aside on opening, so silence is part of
        // the check. What the child logs stays in its own copy of memory and does not count here.
        ASSERT_EQ(logLines(), 0u) << lastLog();
        const int gen = completeGeneration(r);
        // Equal is allowed: a child killed before its first finished flush adds no generation.
        ASSERT_GE(gen, lastGen) << "round " << round;
        lastGen = gen;
        // open() sweeps the temp file a killed writer leaves behind.
        EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
    }
    RecordProperty("generations", lastGen);
}

// ---- several writers on one file ----

using SettingsSharing = StoreTest;

// Two processes flushing their own keys at the same moments, as two games on one desktop.
TEST_F(SettingsSharing, TwoWritersAtOnceLoseNoKey) {
    constexpr int kKeysEach = 150;
    // A starting gate: nothing is ever written to this pipe. The children's reads return 0 only
    // when all copies of the write end are closed, so each child closes its own copy before
    // waiting, and the parent closes its copy after both forks.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            ::close(start[1]);
            SettingsStore s;
            s.open(path_);
            char go = 0;
            if (::read(start[0], &go, 1) != 0) ::_exit(2);  // both start when the pipe closes
            const std::string prefix = w == 0 ? "a" : "b";
            // Neither store is opened again in this loop, so the other process's keys last only if
            // each flush carries over what it finds in the file.
            for (int i = 0; i < kKeysEach; ++i) {
                s.setInt(prefix + std::to_string(i), i);
                // A key both writers fight over. Its final value depends on timing, so only its
                // presence is checked at the end.
                s.setInt("both", w);
                // As a game does: a flush that finds the other writer's lock is retried a frame later.
                while (!s.flush()) {
                    // A failed flush with nothing pending is a real error and not a held lock, so
                    // retrying would not help.
                    if (!s.flushPending()) ::_exit(3);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }
            ::_exit(0);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    SettingsStore r;
    r.open(path_);
    // 150 keys from each writer and the shared "both" make 301.
    EXPECT_EQ(r.entries().size(), 2u * kKeysEach + 1);
    for (int i = 0; i < kKeysEach; ++i) {
        // A missing key reads as 0, which fails for each index but 0; the count above covers that
        // one.
        EXPECT_EQ(r.getInt("a" + std::to_string(i)), i);
        EXPECT_EQ(r.getInt("b" + std::to_string(i)), i);
    }
    EXPECT_TRUE(r.has("both"));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(SettingsSharing, FlushWritesOnlyWhatThisStoreSetOverTheFile) {
    writeBytes(path_, R"({"Total_Level": 1, "BOOL_coins": true, "note": "text"})");
    SettingsStore title;  // sits on the title screen
    title.open(path_);
    SettingsStore playing;
    playing.open(path_);
    ASSERT_EQ(logLines(), 2u);  // each opening skips the string once

    playing.setInt("Total_Level", 2);
    ASSERT_TRUE(playing.flush());
    // This store still holds the old Total_Level of 1 from its opening. Only "rectads" was set
    // here, so the flush must not put the stale 1 back over the 2.
    title.setBool("rectads", true);
    ASSERT_TRUE(title.flush());
    EXPECT_EQ(title.getInt("Total_Level"), 2) << "a flush reads what others wrote";

    SettingsStore r;
    r.open(path_);
    // The order is by character code, so capitals come before lower case.
    const std::vector<SettingsStore::Entry> want = {{"BOOL_coins", true}, {"Total_Level", 2}, {"rectads", true}};
    EXPECT_EQ(r.entries(), want);

    // Both set the same key: the later flush wins; then nothing is left to write.
    playing.setInt("Total_Level", 3);
    // The file goes to 4 and then to 3. The last flush of "title" has no key left to write, so it
    // must not bring its 4 back.
    title.setInt("Total_Level", 4);
    ASSERT_TRUE(title.flush());
    ASSERT_TRUE(playing.flush());
    ASSERT_TRUE(title.flush());
    r.open(path_);
    EXPECT_EQ(r.getInt("Total_Level"), 3);
    EXPECT_EQ(logLines(), 2u) << lastLog();  // the flushes had nothing to say
}

TEST_F(SettingsSharing, FlushOfValuesAlreadyThereWritesNothingUntilTheFileChanges) {
    SettingsStore game;
    game.open(path_);
    game.setBool("rectads", false);
    game.setFloat("viewScale", 0.0f);
    ASSERT_TRUE(game.flush());
    // The first flush wrote the file; the checks below compare the counter with this starting
    // point.
    const unsigned long long written = game.filesWritten();

    // Each screen stores the same value as it starts: nothing new, no write.
    game.setBool("rectads", false);
    EXPECT_TRUE(game.flush());
    EXPECT_EQ(game.filesWritten(), written);

    // A value of another type, or of other bits, is new.
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*set)(SettingsStore&);
        const char* inFile;
    };
    // The first two cases would look unchanged if values were compared loosely: false converts to
    // 0, and 0.0f == -0.0f holds. The store has to compare type and bits.
    const Case cases[] = {
        {"bool to int", [](SettingsStore& s) { s.setInt("rectads", 0); }, R"("rectads": 0)"},
        {"0.0 to -0.0", [](SettingsStore& s) { s.setFloat("viewScale", -0.0f); }, R"("viewScale": -0.0)"},
        {"a new key", [](SettingsStore& s) { s.setBool("seen", true); }, R"("seen": true)"},
    };
    for (const Case& c : cases) {
        const unsigned long long before = game.filesWritten();
        c.set(game);
        ASSERT_TRUE(game.flush()) << c.what;
        EXPECT_EQ(game.filesWritten(), before + 1) << c.what;
        EXPECT_NE(readBytes(path_).find(c.inFile), std::string::npos) << c.what << ": " << readBytes(path_);
    }

    // Another writer changed the key meanwhile: the same value set here is written over it,
    // as any later flush wins.
    SettingsStore other;
    other.open(path_);
    other.setInt("rectads", 5);
    ASSERT_TRUE(other.flush());
    // The value equals the one this store wrote last, so comparing with its own memory would skip
    // the write. The file now says 5, and that has to count as a difference.
    game.setInt("rectads", 0);
    ASSERT_TRUE(game.flush());
    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.getInt("rectads"), 0);
    EXPECT_TRUE(r.getBool("seen"));
}

TEST_F(SettingsSharing, SessionValuesAreReadButNeverWritten) {
    writeBytes(path_, R"({"viewScale": false, "scaleRate": 0.5})");
    SettingsStore s;
    s.open(path_);
    // Session values lie over the stored ones: "viewScale" reads true here while the file keeps
    // false.
    s.setForSession("viewScale", true);
    s.setForSession("isMoreShow", true);
    s.setForSession("scaleRate", 0.9f);
    s.setForSession("bad", NAN);
    // An ordinary key, so that the flush has something to write and could carry session values
    // along by mistake.
    s.setInt("level", 3);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(s.getBool("viewScale"));
    EXPECT_TRUE(s.getBool("isMoreShow"));
    EXPECT_FLOAT_EQ(s.getFloat("scaleRate"), 0.9f);
    EXPECT_FALSE(s.has("bad"));
    const std::vector<SettingsStore::Entry> shown = {
        {"isMoreShow", true}, {"level", 3}, {"scaleRate", 0.9f}, {"viewScale", true}};
    EXPECT_EQ(s.entries(), shown);

    SettingsStore r;
    r.open(path_);
    // The two overlaid keys keep the values they had in the file, and "isMoreShow", which existed
    // only for the session, is absent.
    const std::vector<SettingsStore::Entry> stored = {{"level", 3}, {"scaleRate", 0.5f}, {"viewScale", false}};
    EXPECT_EQ(r.entries(), stored);

    // The value is already true in memory, but only for the session; the plain set must still
    // count as new against the false in the file.
    s.setBool("viewScale", true);  // a plain set is stored again
    ASSERT_TRUE(s.flush());
    r.open(path_);
    EXPECT_TRUE(r.getBool("viewScale"));
    EXPECT_FALSE(r.has("isMoreShow"));
    s.close();
    EXPECT_FALSE(s.has("isMoreShow"));
}

TEST_F(SettingsSharing, OpeningSparesTheTempOfALiveWriter) {
    // The name is built from tempPrefix, so the test follows the store's own naming and the file
    // counts as a leftover of this path.
    const std::string temp = dir_ + "/" + fq::tempPrefix(path_) + "999999-0";
    writeBytes(temp, "being written");
    {
        fq::WriterLock writer;
        std::string error;
        ASSERT_TRUE(writer.acquire(path_, std::chrono::milliseconds(0), false, error)) << error;
        // With the lock held, opening cannot tell a leftover from a write in progress, so it has
        // to leave the temp alone. The lock goes with its object at the end of the block.
        SettingsStore s;
        s.open(path_);
        EXPECT_TRUE(fs::exists(temp));
    }
    SettingsStore s;
    s.open(path_);
    EXPECT_FALSE(fs::exists(temp)) << "nobody holds the lock: the temp was left by a killed writer";
}

// The flush runs on the frame thread: with the lock held elsewhere it must not wait, must keep the
// keys, and must say so once; the retry after each frame writes them once the lock is free.
TEST_F(SettingsSharing, HeldLockDefersTheFlushWithoutWaitingAndTheRetryWritesIt) {
    SettingsStore s;
    s.open(path_);
    s.setInt("level", 9);
    {
        fq::WriterLock other;
        std::string error;
        ASSERT_TRUE(other.acquire(path_, std::chrono::milliseconds(0), false, error)) << error;
        Log::clearCaptured();
        // steady_clock does not jump when the system time is changed, so the measured wait is
        // real.
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.flush());
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << "the flush waited";
        EXPECT_TRUE(s.flushPending());
        // Set while a flush is waiting: the key joins those to be written, and the retry below
        // saves both.
        s.setInt("stars", 3);
        // Three retries and two calls of flush() make five tries in all, for one log line.
        for (int frame = 0; frame < 3; ++frame) s.flushIfPending();
        EXPECT_FALSE(s.flush());
        ASSERT_EQ(logLines(), 1u) << "one line per wait, not per try";
        EXPECT_NE(lastLog().find("being written by another program"), std::string::npos) << lastLog();
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(s.getInt("level"), 9);
    }
    s.flushIfPending();
    EXPECT_FALSE(s.flushPending());
    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.getInt("level"), 9);
    EXPECT_EQ(r.getInt("stars"), 3);
    s.flushIfPending();  // nothing pending: no write, no line
    // Still the single line from the wait: the write that succeeded added none.
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(SettingsSharing, FlushFindingABrokenFileKeepsItAsideAndWritesWhatItHolds) {
    writeBytes(path_, R"({"level": 1, "coins": 2})");
    SettingsStore s;
    s.open(path_);
    writeBytes(path_, "{broken");  // written by something else meanwhile
    s.setInt("level", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), "{broken");
    EXPECT_NE(lastLog().find("kept it as"), std::string::npos) << lastLog();
    SettingsStore r;
    r.open(path_);
    // "coins" was only loaded and not set here, yet it is saved too: the file could no longer
    // supply it, so the store's own copy is used.
    const std::vector<SettingsStore::Entry> want = {{"coins", 2}, {"level", 5}};
    EXPECT_EQ(r.entries(), want);
}

// ---- unreadable files ----

using SettingsCorrupt = StoreTest;

// Builds an object holding arrays in arrays, where the object counts as the first level: depth 3
// gives {"a": [[]]}. Pass at least 2, because 1 would leave "a" without a value.
std::string nested(int depth) {
    return "{\"a\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST_F(SettingsCorrupt, BadFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The filler alone is as long as the limit, and the nine characters around it push the file
    // over. It is valid JSON otherwise, so only its size can be the reason for refusing it.
    std::string bigString = "{\"a\": \"" + std::string(SettingsStore::kMaxFileBytes, 'x') + "\"}";
    std::string manyKeys = "{";
    // The loop includes its upper bound, which gives one key more than the ordinary and reserved
    // limits together.
    for (std::size_t i = 0; i <= SettingsStore::kMaxKeys + SettingsStore::kMaxReservedKeys; ++i)
        manyKeys += "\"k" + std::to_string(i) + "\":1,";
    // Turns the comma after the last key into the closing brace.
    manyKeys.back() = '}';
    // The explicit length in "garbage" keeps the zero byte, where a C string would end. "very
    // deep" opens 200000 arrays, enough to exhaust the stack of a recursive parser that checked
    // depth too late.
    const Case cases[] = {
        {"truncated", R"({"music": true, "level": )"},
        {"garbage", std::string("\xff\xfe\x00\x01 not json", 14)},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"scalar", "42"},
        {"trailing", R"({"a": 1} {"b": 2})"},
        {"too deep", nested(SettingsStore::kMaxDepth + 1)},
        {"very deep", "{\"a\": " + std::string(200000, '[')},
        {"oversize", bigString},
        {"too many keys", manyKeys},
        {"long key", "{\"" + std::string(SettingsStore::kMaxKeyLength + 1, 'k') + "\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. A file kept aside by the case before would push this one's
        // name on to ".corrupt-2".
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        Log::clearCaptured();
        writeBytes(path_, c.bytes);

        SettingsStore s;
        s.open(path_);
        EXPECT_TRUE(s.entries().empty());
        ASSERT_EQ(logLines(), 1u);
        EXPECT_NE(lastLog().find(path_ + ".corrupt-1"), std::string::npos) << lastLog();
        EXPECT_EQ(readBytes(path_ + ".corrupt-1"), c.bytes);
        EXPECT_FALSE(fs::exists(path_));
    }
}

TEST_F(SettingsCorrupt, DepthLimitIsExact) {
    // substr(6) cuts off the opening {"a": and leaves the arrays with the final brace, which now
    // closes the outer object. The whole text is therefore exactly kMaxDepth levels deep; "deep"
    // is skipped as an array, but "keep" must load.
    writeBytes(path_, R"({"keep": 1, "deep": )" + nested(SettingsStore::kMaxDepth).substr(6));
    SettingsStore s;
    s.open(path_);
    EXPECT_EQ(s.getInt("keep"), 1);
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(SettingsCorrupt, NextFlushWritesFreshFileAndAsideNamesDoNotCollide) {
    writeBytes(path_ + ".corrupt-1", "older");
    writeBytes(path_, "{broken");
    SettingsStore s;
    s.open(path_);
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), "older");
    // The number moves on to the first free name, so the older file is not replaced.
    EXPECT_EQ(readBytes(path_ + ".corrupt-2"), "{broken");

    s.setInt("level", 3);
    ASSERT_TRUE(s.flush());
    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.getInt("level"), 3);
    EXPECT_EQ(readBytes(path_ + ".corrupt-2"), "{broken");
}

// Neither readable as a file nor worth moving aside. A named pipe with no writer
// would block a plain open() for ever.
TEST_F(SettingsCorrupt, PathThatCannotBeReadIsNeverSavedOver) {
    for (const char* kind : {"folder", "named pipe"}) {
        SCOPED_TRACE(kind);
        // Clears away the folder made in the first turn, so that the pipe can take its name.
        fs::remove_all(path_);
        Log::clearCaptured();
        if (std::string(kind) == "folder") {
            fs::create_directory(path_);
        } else {
            ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
        }
        SettingsStore s;
        s.open(path_);
        // at(0) throws when nothing was logged, so a missing message fails the test instead of
        // reading past the end.
        EXPECT_NE(Log::captured().at(0).find(std::string("is a ") + kind + ", not a regular file"), std::string::npos)
            << Log::captured().at(0);
        s.setInt("level", 1);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(fs::is_directory(path_), std::string(kind) == "folder");
        EXPECT_EQ(fs::is_fifo(path_), std::string(kind) == "named pipe");
        // One line from opening and one from the refused flush.
        EXPECT_EQ(logLines(), 2u);
        EXPECT_TRUE(strayFiles().empty());
    }
}

// ---- failing flushes ----

using SettingsFlushFailure = StoreTest;

// A file size limit of 64 bytes while it lives: a longer write fails with EFBIG, for root too.
class SmallFileLimit {
public:
    SmallFileLimit() {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        // By default SIGXFSZ ends the process. With it ignored, the write call returns an error
        // that the store can handle.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        small.rlim_cur = 64;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // The limit is lifted before the handler comes back; the other way round, a long write in
    // between could end the process.
    ~SmallFileLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    // The limit belongs to the whole process, and a copy would restore it a second time.
    SmallFileLimit(const SmallFileLimit&) = delete;
    SmallFileLimit& operator=(const SmallFileLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// Expects the caller to have set "level" to 9 and something to be unsaved. A failed flush must log
// exactly one line, naming the path and, after a colon, the cause, and must leave the values
// readable.
void expectFailedFlush(SettingsStore& s, const std::string& path) {
    Log::clearCaptured();
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(Log::captured().size(), 1u);
    const std::string& line = Log::captured().back();
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find(": "), std::string::npos) << line;
    EXPECT_EQ(s.getInt("level"), 9);  // values stay in memory
}

TEST_F(SettingsFlushFailure, FolderCannotBeCreated) {
    writeBytes(dir_ + "/plain", "x");
    // The first path needs a folder made below a regular file, the second has that file as its
    // direct parent, and /proc accepts no new folders, not even from root.
    const std::string paths[] = {
        dir_ + "/plain/sub/settings.json",  // a regular file in the way
        dir_ + "/plain/settings.json",
        "/proc/self/felquist/settings.json",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SettingsStore s;
        s.open(path);
        s.setInt("level", 9);
        expectFailedFlush(s, path);
    }
    EXPECT_EQ(readBytes(dir_ + "/plain"), "x");
    EXPECT_EQ(strayFiles(), std::vector<std::string>{"plain"});
}

TEST_F(SettingsFlushFailure, DiskFullKeepsOldFileAndRemovesTemp) {
    SettingsStore s;
    s.open(path_);
    s.setInt("level", 1);
    ASSERT_TRUE(s.flush());
    const std::string old = readBytes(path_);

    // Fifty more keys take the text far past the 64 bytes allowed below.
    for (int i = 0; i < 50; ++i) s.setInt("key" + std::to_string(i), i);
    s.setInt("level", 9);
    {
        // Kept to this block because the limit hits all files the process writes, not just the
        // store's.
        const SmallFileLimit limit;
        expectFailedFlush(s, path_);
    }

    EXPECT_EQ(readBytes(path_), old);
    EXPECT_TRUE(strayFiles().empty());
    // The failed flush did not mark the keys as saved, so the same call succeeds once there is
    // room.
    ASSERT_TRUE(s.flush());
    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.entries(), s.entries());
}

// saveSoon() with background writes: the file is written by a worker; a failure is logged
// when the write is taken in, and the keys wait for the next save.
TEST_F(SettingsFlushFailure, BackgroundSaveReportsWhenTakenInAndKeepsTheKeys) {
    SettingsStore s;
    s.open(path_);
    s.setInt("level", 1);
    s.saveSoon();  // background writes are off by default: written here
    EXPECT_EQ(s.filesWritten(), 1u);

    s.setBackgroundWrites(true);
    s.setInt("level", 2);
    s.saveSoon();
    // The save already under way must not pick up this value: the file is to show 2, while 3 waits
    // for the next flush.
    s.setInt("level", 3);  // waits for the write in flight, then sets
    s.finishWrite();
    EXPECT_EQ(s.filesWritten(), 2u);
    EXPECT_NE(readBytes(path_).find(R"("level": 2)"), std::string::npos) << readBytes(path_);
    EXPECT_EQ(logLines(), 0u) << lastLog();

    ASSERT_TRUE(s.flush());
    const std::string old = readBytes(path_);
    for (int i = 0; i < 50; ++i) s.setInt("key" + std::to_string(i), i);
    {
        // The limit has to last until finishWrite() returns, since the worker may write at any
        // time up to then. It applies to the worker as well, being a setting of the process and
        // not of a thread.
        const SmallFileLimit limit;
        s.saveSoon();
        s.finishWrite();
    }
    ASSERT_EQ(logLines(), 1u);
    EXPECT_NE(lastLog().find(path_), std::string::npos) << lastLog();
    EXPECT_EQ(readBytes(path_), old);
    EXPECT_TRUE(strayFiles().empty());

    // No key was set since the failure, so what this writes was kept from the failed save.
    ASSERT_TRUE(s.flush());
    SettingsStore r;
    r.open(path_);
    EXPECT_EQ(r.entries(), s.entries());
}

TEST_F(SettingsFlushFailure, RenameFailureRemovesTemp) {
    SettingsStore s;
    s.open(path_);
    s.setInt("level", 9);
    fs::create_directory(path_);  // appears after open: the temp is written, the rename fails
    expectFailedFlush(s, path_);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(SettingsFlushFailure, ReadOnlyFolderKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    SettingsStore s;
    s.open(path_);
    s.setInt("level", 1);
    ASSERT_TRUE(s.flush());
    const std::string old = readBytes(path_);
    s.setInt("level", 9);
    // Without write permission on the folder, no temp can be created in it and nothing can be
    // renamed into place, whatever the mode of the settings file itself.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    expectFailedFlush(s, path_);
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(readBytes(path_), old);
    EXPECT_TRUE(strayFiles().empty());
}

// ---- the store at its limits ----

using SettingsLimits = StoreTest;

// Other writers may fill the store up to its key count or its file size; the
// application's own keys must still be taken and saved.
TEST_F(SettingsLimits, StoreFullOfForeignKeysStillTakesReservedKeys) {
    struct Case {
        const char* name;
        std::size_t keyLength;
    };
    // Short keys hit the key count; keys of control characters (six bytes each once
    // escaped) hit the file size first.
    for (const Case& c : {Case{"key count", 8}, Case{"file size", SettingsStore::kMaxKeyLength - 8}}) {
        SCOPED_TRACE(c.name);
        SettingsStore s;
        s.open(path_);
        // Names the application's own keys, which must still be accepted once foreign ones are
        // refused.
        s.reserveKeys({"BOOL_coins", "Total_Level", "rectads"});
        std::size_t taken = 0;
        for (std::size_t i = 0; i < SettingsStore::kMaxKeys + 10; ++i) {
            std::string key(c.keyLength, c.keyLength > 100 ? '\x01' : 'f');
            key += std::to_string(i);
            s.setInt(key, 1);
            // setInt returns nothing here, so has() shows whether the key was taken. The count is
            // used again after the reload.
            taken += s.has(key) ? 1 : 0;
        }
        EXPECT_LT(taken, SettingsStore::kMaxKeys + 10);  // foreign keys were refused at some point
        s.setBool("BOOL_coins", true);
        s.setInt("Total_Level", 9);
        s.setBool("rectads", false);
        ASSERT_TRUE(s.flush()) << lastLog();

        SettingsStore reloaded;
        reloaded.open(path_);
        EXPECT_TRUE(reloaded.getBool("BOOL_coins"));
        EXPECT_EQ(reloaded.getInt("Total_Level"), 9);
        EXPECT_TRUE(reloaded.has("rectads"));
        EXPECT_EQ(reloaded.entries().size(), taken + 3);
        // The next case must start without a file, or its store would open already full.
        fs::remove(path_);
    }
}

TEST_F(SettingsFlushFailure, LinkLoopIsRefusedAsALoop) {
    // Each link names the other, relative to their common folder, so following either one never
    // reaches a file.
    fs::create_symlink("loop-b.json", dir_ + "/loop-a.json");
    fs::create_symlink("loop-a.json", dir_ + "/loop-b.json");
    const std::string path = dir_ + "/loop-a.json";
    SettingsStore s;
    Log::clearCaptured();
    s.open(path);
    ASSERT_FALSE(Log::captured().empty());
    EXPECT_NE(Log::captured().front().find("symbolic links"), std::string::npos) << Log::captured().front();
    s.setInt("level", 9);
    expectFailedFlush(s, path);
    EXPECT_TRUE(fs::is_symlink(path)) << "the link is left as it was";
}

TEST_F(SettingsLimits, SymlinkedStoreKeepsItsLink) {
    const std::string target = dir_ + "/real/settings-target.json";
    fs::create_directory(dir_ + "/real");
    writeBytes(target, "{\"level\": 1}");
    fs::create_symlink("real/settings-target.json", path_);  // relative, as users make them
    SettingsStore s;
    s.open(path_);
    EXPECT_EQ(s.getInt("level"), 1);
    s.setInt("level", 5);
    ASSERT_TRUE(s.flush()) << lastLog();
    // Renaming a temp onto the link's own path would replace the link with a regular file, so the
    // write has to go to the file it points to.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(fs::read_symlink(path_), "real/settings-target.json");
    SettingsStore reloaded;
    reloaded.open(target);
    EXPECT_EQ(reloaded.getInt("level"), 5);
    EXPECT_EQ(fq::lockFilePath(path_), dir_ + "/real/.settings-target.json.lock");  // beside the file itself
    // strayFiles() looks only at the top folder, so the folder of the real file is checked here.
    for (const auto& e : fs::directory_iterator(dir_ + "/real")) {
        const std::string name = e.path().filename();
        EXPECT_TRUE(name == "settings-target.json" || name == ".settings-target.json.lock") << name;  // no temp
    }
}

TEST_F(SettingsFlushFailure, SuccessfulFlushLeavesOnlyTheFile) {
    writeBytes(dir_ + "/" + fq::tempPrefix(path_) + "123-0", "left by a crash");
    SettingsStore s;
    s.open(path_);
    EXPECT_TRUE(strayFiles().empty());
    s.setBool("x", true);
    // Only the first flush has something new to write; the other two must succeed as well.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.flush());
    EXPECT_TRUE(strayFiles().empty());
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    // The file must get the mode an ordinary new file would have: with a mask of 027, 0644 becomes
    // 0640. A temp file left with owner-only rights would show up here after the rename.
    EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
}

}  // namespace
