#include "app/Demo.h"

#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/DemoScript.h"  // generated from tests/scenarios/whole_morning.script

namespace felquist::runner {
namespace fs = std::filesystem;

std::string_view demoScript() { return kDemoScript; }

int runDemo(const Options& options, std::ostream& out, std::ostream& err, const AppFactory& makeApp) {
    fs::path dir = options.demoDir;
    std::error_code ec;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "felquist-demo-XXXXXX").string();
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
    Options run = options;
    run.out = dir.string();
    const int status = runScript("demo.script", demoScript(), run, err, makeApp);
    if (status == 0) out << "demo screenshots: " << fs::absolute(dir, ec).string() << "\n";
    return status;
}

}  // namespace felquist::runner
