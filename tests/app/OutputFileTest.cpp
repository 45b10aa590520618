// The runner's output files (dump, shot) replace their target whole or leave it as it was:
// something that is not a regular file is refused unopened, and a write that fails (a full
// disk) keeps the old file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names in `folder` that look like a writer's leftover temp file.
std::vector<std::string> temps(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename();
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    }
    return found;
}

mode_t kindAt(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

using OutputFiles = RunnerTest;

TEST_F(OutputFiles, TargetsThatAreNotRegularFilesAreRefusedUntouched) {
    const fs::path targets = dir() / "targets";
    fs::create_directories(targets);
    struct Case {
        const char* name;
        mode_t kind;       // what is at the path, and must stay there
        const char* says;  // what the message calls it
    };
    const Case cases[] = {{"folder", S_IFDIR, "is a folder"},
                          {"pipe", S_IFIFO, "is a named pipe"},
                          {"link-to-pipe", S_IFLNK, "is a named pipe"},
                          {"link-loop", S_IFLNK, "is a symbolic link that loops"},
                          {"full-device", S_IFCHR, "is a device"}};
    ASSERT_EQ(::mkfifo((targets / "pipe").c_str(), 0600), 0);  // no reader: opening it would wait for ever
    fs::create_directory(targets / "folder");
    fs::create_symlink("pipe", targets / "link-to-pipe");
    fs::create_symlink("link-loop", targets / "link-loop");
    // A private copy of the full device (1, 7): every write fails on it.
    const bool device = ::mknod((targets / "full-device").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;

    for (const Case& c : cases) {
        if (c.kind == S_IFCHR && !device) {
            std::cout << "device node not made (not root?): that case is skipped\n";
            continue;
        }
        for (const char* command : {"dump", "shot"}) {
            SCOPED_TRACE(std::string(command) + " onto a " + c.name);
            const fs::path target = targets / c.name;
            const auto started = std::chrono::steady_clock::now();
            const RunResult r = run(std::string(command) + " " + target.string() + "\n");
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
            EXPECT_EQ(r.status, runner::kExitBadInput);
            EXPECT_EQ(r.err.rfind("t.script:1: cannot write \"" + target.string() + "\": ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(std::string(c.says) + ", not a regular file"), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(kindAt(target), c.kind);
            EXPECT_TRUE(temps(targets).empty());
        }
    }
    EXPECT_TRUE(fs::is_fifo(targets / "pipe"));
}

// Unmounts the file system mounted at `path` when it goes.
struct Mount {
    fs::path path;
    bool mounted = false;
    ~Mount() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
};

TEST_F(OutputFiles, WriteOntoAFullDiskKeepsTheOldFile) {
    Mount disk{dir() / "small"};
    fs::create_directories(disk.path);
    disk.mounted = ::mount("tmpfs", disk.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root outside a locked-down container)";

    options_.out = disk.path.string();
    ASSERT_EQ(run("shot old.png\ndump old.json\n").status, 0);
    const std::string oldShot = readBytes(disk.path / "old.png");
    const std::string oldDump = readBytes(disk.path / "old.json");
    ASSERT_GT(oldShot.size(), 100u);
    {
        std::ofstream filler(disk.path / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

    for (const char* command : {"shot old.png", "dump old.json"}) {
        SCOPED_TRACE(command);
        const RunResult r = run(std::string(command) + "\n");
        EXPECT_EQ(r.status, runner::kExitBadInput);
        EXPECT_NE(r.err.find("cannot write \"" + (disk.path / "old.").string()), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(disk.path / "old.png"), oldShot);
        EXPECT_EQ(readBytes(disk.path / "old.json"), oldDump);
        EXPECT_TRUE(temps(disk.path).empty());
    }
}

}  // namespace
}  // namespace felquist::test
