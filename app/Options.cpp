#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <set>

#ifndef FELQUIST_DEFAULT_ASSETS
#define FELQUIST_DEFAULT_ASSETS "assets"
#endif

namespace felquist::runner {
namespace {

std::optional<std::uint32_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

constexpr std::uint32_t kMaxMonkeyEvents = 1'000'000'000;

ParsedOptions refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string defaultAssetDir() { return FELQUIST_DEFAULT_ASSETS; }

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    bool headless = false;
    bool demo = false;
    bool help = false;
    std::set<std::string> seen;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        if (name == "-h") name = "--help";

        // The value of an option that needs one: after '=' or the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };

        static const std::set<std::string> known = {"--help",  "--headless", "--script", "--seed",
                                                    "--store", "--assets",   "--out",    "--demo",
                                                    "--monkey", "--strict-assets", "--host-keys"};
        if (!known.count(name)) {
            if (name.rfind("-", 0) == 0) return refuse("unknown option \"" + args[i] + "\"");
            return refuse("unexpected argument \"" + args[i] + "\"");
        }
        if (!seen.insert(name).second) return refuse(name + " given twice");

        if (name == "--host-keys") {
            if (inlineValue) return refuse(name + " takes no value");
            o.hostKeys = true;
        } else if (name == "--help" || name == "--headless" || name == "--strict-assets") {
            if (inlineValue) return refuse(name + " takes no value");
            (name == "--help" ? help : name == "--headless" ? headless : o.strictAssets) = true;
        } else if (name == "--demo") {
            demo = true;
            if (inlineValue) {
                o.demoDir = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) {
                o.demoDir = args[++i];
            }
            if (inlineValue && o.demoDir.empty()) return refuse("--demo: empty folder name");
        } else {
            const std::optional<std::string> v = value();
            if (!v) return refuse(name + " needs a value");
            if (v->empty()) return refuse(name + ": empty value");
            if (name == "--seed") {
                o.seed = parseSeed(*v);
                if (!o.seed) return refuse("--seed: \"" + *v + "\" is not a number from 0 to 4294967295");
            } else if (name == "--monkey") {
                const std::optional<std::uint32_t> n = parseSeed(*v);
                if (!n || *n == 0 || *n > kMaxMonkeyEvents) {
                    return refuse("--monkey: \"" + *v + "\" is not a number of events from 1 to " +
                                  std::to_string(kMaxMonkeyEvents));
                }
                o.monkeyEvents = *n;
            } else if (name == "--script") {
                o.script = *v;
            } else if (name == "--store") {
                std::error_code ec;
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

    if (help) {
        o.mode = Options::Mode::Help;
        return {o, {}};
    }
    if (headless && demo) return refuse("--headless and --demo cannot be combined");
    if (!o.script.empty() && !headless) return refuse("--script needs --headless");
    if (o.monkeyEvents && !headless) return refuse("--monkey needs --headless");
    if (o.monkeyEvents && !o.script.empty()) return refuse("--monkey and --script cannot be combined");
    if (o.monkeyEvents && !o.store.empty()) return refuse("--monkey makes its own stores; drop --store");
    if (o.strictAssets && !headless && !demo) return refuse("--strict-assets needs --headless or --demo");
    if (!o.out.empty() && !headless) return refuse("--out needs --headless");
    if (o.hostKeys && (headless || demo)) return refuse("--host-keys is for window play only");
    if (headless && o.script.empty() && !o.monkeyEvents) return refuse("--headless needs --script FILE or --monkey N");
    o.mode = headless ? Options::Mode::Headless : demo ? Options::Mode::Demo : Options::Mode::Play;
    return {o, {}};
}

std::string usage(const std::string& program) {
    return "Usage:\n"
           "  " + program + "                 play in a window\n"
           "  " + program + " --headless --script FILE [--seed N] [--store PATH] [--assets DIR] [--out DIR]\n"
           "  " + program + " --headless --monkey N [--seed S] [--assets DIR] [--out DIR]\n"
           "  " + program + " --demo [DIR]    run the demo headless; screenshots go into DIR\n"
           "  " + program + " --help\n"
           "\n"
           "Options:\n"
           "  --headless       run without a window or sound device, driven by a script\n"
           "  --script FILE    the scenario script to run (with --headless)\n"
           "  --monkey N       send N random events to the game, checking it as it goes;\n"
           "                   a fault writes the script that reproduces it into --out\n"
           "  --strict-assets  fail the run (status 3) when the game loads a file that is\n"
           "                   missing or cannot be decoded; without it the game plays on\n"
           "  --seed N         seed of the random source, 0 to 4294967295\n"
           "                   (default: 1 headless, the clock in play)\n"
           "  --store PATH     the settings file (default: a new temporary store headless,\n"
           "                   the user's data folder in play)\n"
           "  --assets DIR     where pictures, sounds and particle files are found\n"
           "                   (default: " + defaultAssetDir() + ")\n"
           "  --out DIR        where relative dump and shot paths go (default: the current folder)\n"
           "  --demo [DIR]     walk through the screens headless and write a screenshot of each\n"
           "                   into DIR (default: a new temporary folder); prints the folder\n"
           "  --help, -h       this text\n"
           "\n"
           "Exit status: 0 done, 2 bad options or a bad script line, 3 a file missing or undecodable\n"
           "(with --strict-assets), 4 the monkey found a fault.\n";
}

}  // namespace felquist::runner
