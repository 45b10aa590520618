/*
 * Turns the command-line arguments into an Options value or a message saying why they are refused,
 * and builds the help text. parseOptions goes through the arguments once, checking each on its
 * own, and tests which options may go together only after the last one, so their order on the
 * command line does not matter. The first problem found ends the parse, and the options read up to
 * then are dropped. The help text calls the same functions that work out the default asset folder
 * and the user's settings file, so it prints the paths that hold on the machine it runs on.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <set>

#include "engine/store/SettingsStore.h"

// The build's asset folder and the build folder itself (absolute), and the installed
// asset folder relative to the installed program's folder.
#ifndef FELQUIST_DEFAULT_ASSETS
#define FELQUIST_DEFAULT_ASSETS "assets"
#endif
#ifndef FELQUIST_BUILD_DIR
#define FELQUIST_BUILD_DIR ""
#endif
#ifndef FELQUIST_INSTALLED_ASSETS
#define FELQUIST_INSTALLED_ASSETS "../share/felquist/assets"
#endif

namespace felquist::runner {
namespace {

// Reads a plain decimal number from 0 to 4294967295; signs, spaces and an empty text give nullopt.
// The limit of ten characters counts leading zeros too, so 00000000001 is refused.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // The value is read into 64 bits so that ten digits cannot overflow: 9999999999 is read whole
    // and then refused by the comparison with UINT32_MAX, where 4294967295 still passes.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Must stay within 32 bits, because --monkey reads its number with parseSeed, which gives nothing
// for larger ones.
constexpr std::uint32_t kMaxMonkeyEvents = 1'000'000'000;

// A refusal holds no options, only the message; a successful parse returns the options with an
// empty message.
ParsedOptions refuse(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Switches that only window play takes, each with the field it sets.
struct PlaySwitch {
    const char* name;
    bool Options::*field;
};
// A row here is all parseOptions needs to accept a switch, set its field, and refuse it when it is
// repeated, given a value or combined with --headless or --demo. The help text in usage() is
// written by hand and needs its own line.
constexpr PlaySwitch kPlaySwitches[] = {
    {"--new-game", &Options::newGame},
    {"--verbose", &Options::verbose},
    {"--host-keys", &Options::hostKeys},
};

// Compares the whole name, dashes included. The pointer returned leads into the constant table, so
// it stays valid; null means the name is not a play switch.
const PlaySwitch* findPlaySwitch(const std::string& name) {
    for (const PlaySwitch& s : kPlaySwitches) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

// The folder of the running program, from the kernel's link to it; empty where there is none.
std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Compares whole path components, not characters: against /b, the path /b/app leaves "app" and is
// inside, while /b2/app leaves "../b2/app" and is not. The folder itself leaves "." and counts as
// inside. Only the folder has its links resolved here, so the path should come already resolved,
// as programFolder() gives it.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec || base.empty()) return false;
    // Empty when no relative path can be formed, for instance between an absolute and a relative
    // path.
    const std::filesystem::path rest = path.lexically_relative(base);
    return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

// Tries the installed folder first, even for a program in the build folder. A program in
// /opt/x/bin with the default setting looks in /opt/x/share/felquist/assets.
std::string defaultAssetDir() {
    const std::filesystem::path folder = programFolder();
    if (folder.empty()) return FELQUIST_DEFAULT_ASSETS;
    const std::filesystem::path installed = (folder / FELQUIST_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    // Only a program of the build folder falls back on the build's assets, so that an
    // installed copy never runs on them unnoticed.
    if (isInside(folder, FELQUIST_BUILD_DIR)) return FELQUIST_DEFAULT_ASSETS;
    // Returned although the folder was not found, so the caller gets the path where the assets
    // were expected and must cope with its absence.
    return installed.string();
}

std::string userStorePath() {
    return fq::SettingsStore::defaultPath("felquist");
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    bool headless = false;
    bool demo = false;
    bool help = false;
    // Holds names after the "=value" part is cut off and -h is spelled out, so "--seed=1 --seed 2"
    // and "-h --help" both count as given twice.
    std::set<std::string> seen;
    std::vector<std::string> playSwitches;  // given, in order

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, and at the first "=", so --out=a=b
        // gives the value "a=b".
        if (name.rfind("--", 0) == 0) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                // The value has to be copied out before the name is shortened, as the resize cuts
                // it off.
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        if (name == "-h") name = "--help";

        if (const PlaySwitch* play = findPlaySwitch(name)) {
            if (!seen.insert(name).second) return refuse(name + " given twice");
            if (inlineValue) return refuse(name + " takes no value");
            o.*(play->field) = true;
            // Kept for the check after the loop, since --headless or --demo may still follow.
            playSwitches.push_back(name);
            continue;
        }

        // The value of an option that needs one: after '=' or the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // Moves the loop's own index on, so the value is not read again as an option. The next
            // argument is taken even if it starts with a dash, and each call takes another one, so
            // this is called once per option.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };

        // Each name here needs a branch below. One without a branch would fall to the last else,
        // take a value and drop it.
        static const std::set<std::string> known = {"--help",   "--headless",      "--script",  "--seed",
                                                    "--store",  "--assets",        "--out",     "--demo",
                                                    "--monkey", "--strict-assets", "--renderer"};
        if (!known.count(name)) {
            // Quotes the argument as typed, with any "=value"; this works because the index has
            // not yet moved on to a value.
            if (name.rfind('-', 0) == 0) return refuse("unknown option \"" + args[i] + "\"");
            return refuse("unexpected argument \"" + args[i] + "\"");
        }
        if (!seen.insert(name).second) return refuse(name + " given twice");

        // The conditional below picks which of the three bools is assigned, so they must all
        // remain plain bools.
        if (name == "--help" || name == "--headless" || name == "--strict-assets") {
            if (inlineValue) return refuse(name + " takes no value");
            (name == "--help" ? help : name == "--headless" ? headless : o.strictAssets) = true;
        } else if (name == "--demo") {
            // The folder is optional, so the next argument is taken only if it does not start with
            // a dash: "--demo shots" uses shots, while "--demo --seed 5" leaves the folder unset.
            // A folder whose name starts with a dash has to be given as --demo=-name.
            demo = true;
            if (inlineValue) {
                o.demoDir = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0) {
                o.demoDir = args[++i];
            }
            if (inlineValue && o.demoDir.empty()) return refuse("--demo: empty folder name");
        } else {
            const std::optional<std::string> v = value();
            if (!v) return refuse(name + " needs a value");
            // Catches both "--seed=" and an empty next argument, so the branches below can rely on
            // a non-empty value.
            if (v->empty()) return refuse(name + ": empty value");
            if (name == "--seed") {
                o.seed = parseSeed(*v);
                // Tests whether a number was read, not its value, so seed 0 is accepted.
                if (!o.seed) return refuse("--seed: \"" + *v + "\" is not a number from 0 to 4294967295");
            } else if (name == "--monkey") {
                const std::optional<std::uint32_t> n = parseSeed(*v);
                // Zero is refused here because the checks after the loop use monkeyEvents as a yes
                // or no.
                if (!n || *n == 0 || *n > kMaxMonkeyEvents) {
                    return refuse("--monkey: \"" + *v + "\" is not a number of events from 1 to " +
                                  std::to_string(kMaxMonkeyEvents));
                }
                o.monkeyEvents = *n;
            } else if (name == "--renderer") {
                if (*v != "gles" && *v != "sdl") return refuse("--renderer: \"" + *v + "\" is not gles or sdl");
                o.renderer = *v == "gles" ? Options::Renderer::Gles : Options::Renderer::Sdl;
            } else if (name == "--script") {
                o.script = *v;
            } else if (name == "--store") {
                std::error_code ec;
                // A path that does not exist yet passes, as the file may be new. --assets is
                // stricter and wants an existing folder, while --out refuses only something that
                // exists and is not a folder.
                if (std::filesystem::is_directory(*v, ec)) return refuse("--store: \"" + *v + "\" is a folder");
                o.store = *v;
            } else if (name == "--assets") {
                std::error_code ec;
                if (!std::filesystem::is_directory(*v, ec)) return refuse("--assets: no folder \"" + *v + "\"");
                o.assets = *v;
            } else if (name == "--out") {
                std::error_code ec;
                if (std::filesystem::exists(*v, ec) && !std::filesystem::is_directory(*v, ec)) {
                    return refuse("--out: \"" + *v + "\" is not a folder");
                }
                o.out = *v;
            }
        }
    }

    // Comes before the combination checks, so "--help --headless" shows the help. An argument
    // refused inside the loop still wins over --help.
    if (help) {
        o.mode = Options::Mode::Help;
        return {o, {}};
    }
    // From here the first rule broken is the one reported. --seed, --store, --assets and
    // --renderer are not tied to a mode, except that --store is refused with --monkey and
    // --new-game.
    if (headless && demo) return refuse("--headless and --demo cannot be combined");
    if (!o.script.empty() && !headless) return refuse("--script needs --headless");
    if (o.monkeyEvents && !headless) return refuse("--monkey needs --headless");
    if (o.monkeyEvents && !o.script.empty()) return refuse("--monkey and --script cannot be combined");
    if (o.monkeyEvents && !o.store.empty()) return refuse("--monkey makes its own stores; drop --store");
    if (o.strictAssets && !headless && !demo) return refuse("--strict-assets needs --headless or --demo");
    if (!o.out.empty() && !headless) return refuse("--out needs --headless");
    // A headless run needs exactly one source of input; having both was refused above.
    if (headless && o.script.empty() && !o.monkeyEvents) return refuse("--headless needs --script FILE or --monkey N");
    if ((headless || demo) && !playSwitches.empty()) return refuse(playSwitches.front() + " is for window play only");
    if (o.newGame && !o.store.empty()) return refuse("--new-game plays in a store of its own; drop --store");
    // Headless and demo cannot both be set here, so the order of the two tests does not matter.
    o.mode = headless ? Options::Mode::Headless : demo ? Options::Mode::Demo : Options::Mode::Play;
    return {o, {}};
}

// Limits, defaults and exit statuses are typed into the text, so a change to them in the code,
// such as to kExitMonkeyFault, has to be repeated here. The settings path and the asset folder are
// worked out on each call.
std::string usage(const std::string& program) {
    return "Usage:\n"
           "  " +
           program +
           " [--new-game] [--verbose] [--host-keys] [--seed N] [--store PATH] [--assets DIR]\n"
           "                   play in a window\n"
           "  " +
           program +
           " --headless --script FILE [--seed N] [--store PATH] [--assets DIR] [--out DIR]\n"
           "  " +
           program +
           " --headless --monkey N [--seed S] [--assets DIR] [--out DIR]\n"
           "  " +
           program +
           " --demo [DIR]    run the demo headless; screenshots go into DIR\n"
           "  " +
           program +
           " --help\n"
           "\n"
           "Controls in the window:\n"
           "  mouse (left button) or finger   touch\n"
           "  Escape or Backspace             back; on the title screen it quits\n"
           "  F11 or Alt+Enter                fullscreen on and off\n"
           "  B, M (with --host-keys)         the host's banner and more-games keys\n"
           "\n"
           "Progress (which activities are open) is kept for each user in the settings file\n"
           "  " +
           userStorePath() +
           "\n"
           "--new-game starts as on a first launch and leaves that file untouched; to forget\n"
           "the progress for good, delete the file.\n"
           "Without a display to open a window on, play runs the demo instead.\n"
           "\n"
           "Options:\n"
           "  --new-game       play from a first launch, in a store of this run only;\n"
           "                   the saved progress is neither read nor changed\n"
           "  --verbose        show every log line: the game's debug lines, the host calls\n"
           "                   and what the sound and display libraries print as they start\n"
           "                   (without it only real problems show, each once)\n"
           "  --host-keys      B and M stand in for the host's banner and more-games keys,\n"
           "                   for this run only\n"
           "  --headless       run without a window or sound device, driven by a script\n"
           "  --script FILE    the scenario script to run (with --headless)\n"
           "  --monkey N       send N random events to the game, checking it as it goes;\n"
           "                   a fault writes the script that reproduces it into --out\n"
           "  --strict-assets  fail the run (status 3) when the game loads a file that is\n"
           "                   missing or cannot be decoded; without it the game plays on\n"
           "  --seed N         seed of the random source, 0 to 4294967295\n"
           "                   (default: 1 headless, the clock in play)\n"
           "  --store PATH     the settings file (default: a new temporary store headless,\n"
           "                   the user's file above in play)\n"
           "  --assets DIR     where pictures, sounds and particle files are found\n"
           "                   (default: " +
           defaultAssetDir() +
           ")\n"
           "  --out DIR        where relative dump and shot paths go (default: the current folder)\n"
           "  --renderer gles|sdl\n"
           "                   how frames are drawn: in a window GL ES 2.0 (default; SDL_Renderer\n"
           "                   when there is no GL) or SDL_Renderer; for shots the software\n"
           "                   renderer (default) or GL ES 2.0 off-screen through EGL\n"
           "  --demo [DIR]     walk through the screens headless and write a screenshot of each\n"
           "                   into DIR (default: a new temporary folder); prints the folder\n"
           "  --help, -h       this text\n"
           "\n"
           "Exit status: 0 done, 2 bad options or a bad script line, 3 a file missing or undecodable\n"
           "(with --strict-assets), 4 the monkey found a fault.\n";
}

}  // namespace felquist::runner
