/*
 * Builds a numbered set of screenshots by playing a script compiled into the program. runDemo
 * settles on a folder, writes a note there, passes the script through numberShots and hands the
 * result to runScript with that folder as its output. The other two functions name a lasting
 * folder and empty one of an earlier demo's files; runDemo calls neither, so choosing and clearing
 * are up to its caller.
 */
#include "app/Demo.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "app/DemoScript.h"  // generated from tests/scenarios/whole_morning.script
#include "engine/store/AtomicFile.h"

namespace felquist::runner {
namespace fs = std::filesystem;

namespace {

// What the demo's last line writes, said in the folder beside it.
constexpr const char* kStateNote =
    "state.json: the game's state when the demo ends, after the closing scene: the scene, shared globals, stored keys, "
    "host calls, sounds, music, log and node tree, as the headless runner's dump command writes it.\n";

}  // namespace

std::string_view demoScript() {
    return kDemoScript;
}

std::string numberShots(std::string_view script) {
    // The groups are the indent with the command, the name without its extension, and whatever
    // follows. A line that does not match as a whole passes through unchanged.
    static const std::regex shot(R"(^(\s*shot\s+)(\S+)\.png(.*)$)");
    // The lazy first group makes the first inner number the one removed, and one number goes per
    // name: "a-1-b-2-c" becomes "a-b-2-c".
    static const std::regex leadingStep(R"(^\d+-(.+)$)"), innerStep(R"(^(.+?)-\d+-(.+)$)");
    std::istringstream in{std::string(script)};
    std::string out, line;
    int count = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) {
            std::string name = m[2].str();
            std::smatch step;
            if (std::regex_match(name, step, leadingStep)) {
                name = step[1].str();
            } else if (std::regex_match(name, step, innerStep)) {
                name = step[1].str() + "-" + step[2].str();
            }
            char number[16];
            std::snprintf(number, sizeof number, "%02d-", ++count);
            line = m[1].str() + number + name + ".png" + m[3].str();
        }
        out += line + "\n";
    }
    return out;
}

std::string playDemoFolder() {
    // The value must be an absolute path; an unset, empty or relative one falls through to the
    // next choice.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return (fs::path(cache) / "felquist" / "demo").string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".cache" / "felquist" / "demo").string();
    std::error_code ec;
    return (fs::temp_directory_path(ec) / ("felquist-demo-" + std::to_string(::getuid()))).string();
}

void clearDemoFolder(const std::string& folder) {
    static const std::regex kDemoFile(R"(\d\d-[a-z0-9-]+\.png|state\.json|README\.txt)");
    std::error_code ec;
    // On an error the iterator equals the end, so a missing folder simply leaves nothing to do.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // is_regular_file follows links, so a link to a plain file passes it and needs the second
        // test.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (std::regex_match(entry.path().filename().string(), kDemoFile)) fs::remove(entry.path(), ec);
    }
}

int runDemo(const Options& options, std::ostream& out, std::ostream& err, const AppFactory& makeApp) {
    fs::path dir = options.demoDir;
    std::error_code ec;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "felquist-demo-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds
        // the real name.
        if (ec || !mkdtemp(pattern.data())) {
            err << "demo: cannot create a folder for the screenshots\n";
            return 1;
        }
        dir = pattern;
    } else {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            err << "demo: cannot use the folder \"" << dir.string() << "\"\n";
            return kExitBadInput;
        }
    }
    // Written as the runner writes its dumps and shots: whole or not at all, and never
    // by opening what is not a regular file (a named pipe there would block the demo).
    if (std::string error; !fq::writeFileAtomic((dir / "README.txt").string(), kStateNote, error)) {
        // Reported but not fatal: the screenshots do not depend on the note.
        err << "demo: cannot write the note on state.json: " << error << "\n";
    }
    Options run = options;
    run.out = dir.string();
    const int status = runScript("demo.script", numberShots(demoScript()), run, err, makeApp);
    if (status == 0) out << "demo screenshots: " << fs::absolute(dir, ec).string() << "\n";
    return status;
}

}  // namespace felquist::runner
