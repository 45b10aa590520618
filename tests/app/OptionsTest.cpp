/*
 * Checks the way from a command line to run options, the exit status of the built program, and the
 * desktop keys that act on the settings store. Most tests call parseOptions directly: a good line
 * yields options and a bad one yields none, with an error text that is compared word for word, so
 * rewording a message means editing the tables here. The exit status tests start the real binary
 * through the shell. The desktop key test points the process-wide settings store at a file in a
 * temporary folder, and has to close it and remove the folder at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/DesktopKeys.h"
#include "app/Options.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using runner::Options;
using runner::parseOptions;
using Args = std::vector<std::string>;

// Each block parses one line and looks at the fields it should set. ASSERT_TRUE on the options
// comes first where they are used several times, since reading them from a refused line would be
// undefined.
TEST(Options, GoodCommandLines) {
    // --assets is refused unless its folder exists, so the good line needs a real one; the
    // temporary folder will do.
    const std::string tmp = std::filesystem::temp_directory_path().string();
    {
        const auto p = parseOptions({});
        ASSERT_TRUE(p.options);
        EXPECT_EQ(p.options->mode, Options::Mode::Play);
        // The seed is optional, so "not given" stays distinct from a seed of 0, which a later
        // block passes on purpose.
        EXPECT_FALSE(p.options->seed);
    }
    {
        // Covers both spellings, "--name value" and "--name=value", and the largest seed accepted,
        // the top of the 32-bit range.
        const auto p = parseOptions({"--headless", "--script", "s.txt", "--seed", "4294967295", "--store", "x.json",
                                     "--assets", tmp, "--out=o"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->mode, Options::Mode::Headless);
        EXPECT_EQ(p.options->script, "s.txt");
        EXPECT_EQ(p.options->seed, 4294967295u);
        EXPECT_EQ(p.options->store, "x.json");
        EXPECT_EQ(p.options->assets, tmp);
        EXPECT_EQ(p.options->out, "o");
    }
    {
        const auto p = parseOptions({"--demo", "shots", "--seed=0"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->mode, Options::Mode::Demo);
        EXPECT_EQ(p.options->demoDir, "shots");
        EXPECT_EQ(p.options->seed, 0u);
    }
    {
        // The folder after --demo may be left out. The next word here is an option, so it is not
        // taken as the folder: demoDir stays empty and --seed is still read as an option.
        const auto p = parseOptions({"--demo", "--seed", "3"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->demoDir, "");
        EXPECT_EQ(p.options->renderer, Options::Renderer::Default);
    }
    EXPECT_EQ(parseOptions({"--demo", "d", "--renderer", "gles"}).options->renderer, Options::Renderer::Gles);
    EXPECT_EQ(parseOptions({"--renderer=sdl"}).options->renderer, Options::Renderer::Sdl);
    {
        const auto p = parseOptions({"--headless", "--monkey", "20000", "--seed", "4", "--strict-assets"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->mode, Options::Mode::Headless);
        EXPECT_EQ(p.options->monkeyEvents, 20000u);
        EXPECT_TRUE(p.options->strictAssets);
        // The same mode without the switch shows that strictness is off by default and not a
        // result of running headless.
        EXPECT_FALSE(parseOptions({"--headless", "--script", "s"}).options->strictAssets);
    }
    {
        const auto p = parseOptions({"--verbose", "--new-game", "--seed", "2"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->mode, Options::Mode::Play);
        EXPECT_TRUE(p.options->verbose);
        EXPECT_TRUE(p.options->newGame);
        EXPECT_FALSE(parseOptions({}).options->verbose);
        EXPECT_FALSE(parseOptions({}).options->newGame);
    }
    // Neither a store nor a seed selects a mode, so this line still means window play.
    EXPECT_EQ(parseOptions({"--store", "p.json", "--seed", "9"}).options->mode, Options::Mode::Play);
    EXPECT_EQ(parseOptions({"-h"}).options->mode, Options::Mode::Help);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    // Each line is paired with its full error. The bounds are tested from just outside: -1 and
    // 4294967296 for the seed, 0 for the event count. Some options are refused for the company
    // they keep, such as --monkey without --headless or together with --script.
    const std::pair<Args, const char*> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "abc"}, "--seed: \"abc\" is not a number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed: \"4294967296\" is not a number from 0 to 4294967295"},
        {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
        {{"--headless"}, "--headless needs --script FILE or --monkey N"},
        {{"--headless", "--monkey", "0"}, "--monkey: \"0\" is not a number of events from 1 to 1000000000"},
        {{"--headless", "--monkey", "x"}, "--monkey: \"x\" is not a number of events from 1 to 1000000000"},
        {{"--monkey", "5"}, "--monkey needs --headless"},
        {{"--headless", "--monkey", "5", "--script", "s"}, "--monkey and --script cannot be combined"},
        {{"--headless", "--monkey", "5", "--store", "s.json"}, "--monkey makes its own stores; drop --store"},
        {{"--strict-assets"}, "--strict-assets needs --headless or --demo"},
        {{"--strict-assets=1", "--demo"}, "--strict-assets takes no value"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--out", "o"}, "--out needs --headless"},
        {{"--headless", "--script", "s", "--demo"}, "--headless and --demo cannot be combined"},
        {{"--assets", "/no/such/folder"}, "--assets: no folder \"/no/such/folder\""},
        {{"--store="}, "--store: empty value"},
        {{"--headless=yes", "--script", "s"}, "--headless takes no value"},
        {{"--verbose", "--demo"}, "--verbose is for window play only"},
        {{"--headless", "--script", "s", "--new-game"}, "--new-game is for window play only"},
        {{"--new-game", "--store", "s.json"}, "--new-game plays in a store of its own; drop --store"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--new-game", "--new-game"}, "--new-game given twice"},
        {{"--renderer", "gl"}, "--renderer: \"gl\" is not gles or sdl"},
    };
    // The first word labels a failure, so every case needs at least one argument.
    for (const auto& [args, error] : cases) {
        const auto p = parseOptions(args);
        EXPECT_FALSE(p.options) << args[0];
        EXPECT_EQ(p.error, error) << args[0];
    }
}

// The option list is kept by hand: a new option is checked in the help text only once it is added
// here. The store path is asked of the program, since it can differ between machines.
TEST(Options, HelpNamesEveryOptionTheControlsAndWhereProgressIsKept) {
    const std::string text = runner::usage("felquist");
    for (const char* option : {"--headless", "--script", "--seed", "--store", "--assets", "--out", "--demo", "--help",
                               "--monkey", "--strict-assets", "--new-game", "--verbose", "--host-keys", "--renderer"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    for (const char* control : {"Escape or Backspace", "F11 or Alt+Enter"}) {
        EXPECT_NE(text.find(control), std::string::npos) << control;
    }
    EXPECT_NE(text.find(runner::userStorePath()), std::string::npos);
}

// Runs the built program through the shell and returns its exit status. std::system gives a wait
// status, not the exit code, so it has to be unpacked with the macros; -1 stands for a command
// that did not end by a normal exit. The arguments are pasted in unquoted, so the shell splits
// them at spaces, and all output is thrown away.
int exitStatus(const std::string& args) {
    const std::string command = std::string(FELQUIST_BINARY) + " " + args + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The first three fail while the options are parsed. The fourth has valid options and fails later,
// when the script cannot be read, yet must end with the same status 2. Asking for help is no error
// and gives 0.
TEST(Program, ExitStatusTwoForBadOptionsAndScripts) {
    EXPECT_EQ(exitStatus("--bogus"), 2);
    EXPECT_EQ(exitStatus("--seed x"), 2);
    EXPECT_EQ(exitStatus("--headless"), 2);
    EXPECT_EQ(exitStatus("--headless --script /no/such/script"), 2);
    EXPECT_EQ(exitStatus("--help"), 0);
}

// Off by default, and allowed with other window options such as --seed. The refusal does not
// depend on the order: the switch comes before --demo in one case and after --headless in another.
TEST(Options, HostKeysAreForWindowPlayOnly) {
    EXPECT_FALSE(parseOptions({}).options->hostKeys);
    const auto p = parseOptions({"--host-keys", "--seed", "3"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->mode, Options::Mode::Play);
    EXPECT_TRUE(p.options->hostKeys);
    const std::pair<Args, const char*> refused[] = {
        {{"--host-keys", "--demo"}, "--host-keys is for window play only"},
        {{"--headless", "--script", "s", "--host-keys"}, "--host-keys is for window play only"},
        {{"--host-keys=on"}, "--host-keys takes no value"},
        {{"--host-keys", "--host-keys"}, "--host-keys given twice"},
    };
    for (const auto& [args, error] : refused) {
        EXPECT_EQ(parseOptions(args).error, error) << args.back();
    }
}

// The host keys last for the run: a file that holds host keys keeps them, the store's other
// keys are written as ever.
TEST(DesktopKeys, BannerAndMoreButtonToggleForTheRunOnly) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
    // Afterwards tmpl holds the path that is removed at the end.
    char tmpl[] = "/tmp/felquist-desktop-keys-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path path = std::filesystem::path(tmpl) / "settings.json";
    // The file starts with two of the keys that the 'b' key changes, at values other than the
    // run's 0.9 and false. The text is kept because the file is later compared with it byte for
    // byte.
    const std::string saved = "{\n  \"scaleRate\": 0.5,\n  \"viewScale\": true\n}\n";
    { std::ofstream(path) << saved; }
    // The store is shared by the whole process, so opening it here replaces whatever file it used
    // before.
    fq::SettingsStore& store = fq::SettingsStore::shared();
    store.open(path.string());

    // The first press shows the banner state: rate 0.9, view scale off, banner at the top. The
    // second press turns the two switches back.
    EXPECT_TRUE(runner::handleDesktopKey('b', store));
    EXPECT_FLOAT_EQ(store.getFloat(kKeyScaleRate), 0.9f);
    EXPECT_FALSE(store.getBool(kKeyViewScale));
    EXPECT_TRUE(store.getBool(kKeyBannerTop));
    EXPECT_TRUE(runner::handleDesktopKey('b', store));
    EXPECT_TRUE(store.getBool(kKeyViewScale));
    EXPECT_FALSE(store.getBool(kKeyBannerTop));
    EXPECT_TRUE(runner::handleDesktopKey('m', store));
    EXPECT_TRUE(store.getBool(kKeyMoreShow));
    // A key without a meaning reports false, so the caller can tell that it was not handled.
    EXPECT_FALSE(runner::handleDesktopKey('x', store));
    // Flushing has two sides to check: the run's values stay readable in the store, while the file
    // does not change at all.
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.getBool(kKeyMoreShow)) << "a flush keeps the run's values";
    auto fileText = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(fileText(), saved);

    // Changing an ordinary key gives the flush something to write. The new file must then hold
    // level 3 next to the old 0.5 and true, and none of the values the keys set during the run.
    store.setInt(kKeyTotalLevel, 3);
    ASSERT_TRUE(store.flush());
    // Opening the same path again drops the values held in memory, so the checks below see only
    // what reached the file. The two keys that the file never held must be absent, not merely
    // false, which is why has is used.
    store.open(path.string());  // the next launch
    EXPECT_EQ(store.getInt(kKeyTotalLevel), 3);
    EXPECT_FLOAT_EQ(store.getFloat(kKeyScaleRate), 0.5f);
    EXPECT_TRUE(store.getBool(kKeyViewScale));
    EXPECT_FALSE(store.has(kKeyMoreShow));
    EXPECT_FALSE(store.has(kKeyBannerTop));
    // The shared store outlives this test, so it is closed before its folder is deleted.
    store.close();
    std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace felquist::test
