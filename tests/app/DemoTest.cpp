// The demo's folder: its screenshots named in play order and the note on its state dump.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Demo.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

TEST(DemoShots, AreNumberedInPlayOrderWithoutTheirStepNumbers) {
    const std::string script =
        "# shot 00-comment.png stays\n"
        "shot 01-title.png\n"
        "wait 1\n"
        "  shot lamp-b.png   # a comment stays\n"
        "shot dress-up-2-cap-on.png\n"
        "shot wash-10-polisher.png\n"
        "dump state.json\n";
    EXPECT_EQ(runner::numberShots(script),
              "# shot 00-comment.png stays\n"
              "shot 01-title.png\n"
              "wait 1\n"
              "  shot 02-lamp-b.png   # a comment stays\n"
              "shot 03-dress-up-cap-on.png\n"
              "shot 04-wash-polisher.png\n"
              "dump state.json\n");
}

// The demo's own walk, played on the test application so it runs quickly: every
// screenshot is written under its play-order name, beside the state dump and its note.
TEST_F(RunnerTest, DemoFolderHoldsNumberedShotsTheStateAndItsNote) {
    options_.demoDir = (dir() / "demo").string();
    std::ostringstream out, err;
    ASSERT_EQ(runner::runDemo(options_, out, err, makeTestApp), 0) << err.str();

    std::vector<std::string> shots;
    const std::regex shot(R"(^\s*shot\s+(\S+))");
    std::istringstream script{runner::numberShots(runner::demoScript())};
    for (std::string line; std::getline(script, line);) {
        std::smatch m;
        if (std::regex_search(line, m, shot)) shots.push_back(m[1].str());
    }
    ASSERT_GT(shots.size(), 60u);
    EXPECT_EQ(shots.front(), "01-title.png");
    EXPECT_TRUE(std::is_sorted(shots.begin(), shots.end()));
    EXPECT_EQ(std::set<std::string>(shots.begin(), shots.end()).size(), shots.size());
    for (const std::string& name : shots) EXPECT_TRUE(fs::exists(dir() / "demo" / name)) << name;

    EXPECT_TRUE(fs::exists(dir() / "demo" / "state.json"));
    std::ifstream note(dir() / "demo" / "README.txt");
    std::string first, second;
    ASSERT_TRUE(std::getline(note, first));
    EXPECT_EQ(first.rfind("state.json: ", 0), 0u) << first;
    EXPECT_FALSE(std::getline(note, second)) << "the note is one line";
}

}  // namespace
}  // namespace felquist::test
