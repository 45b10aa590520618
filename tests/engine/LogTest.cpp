// The log's terminal threshold: stderr loses the lines below it, the capture keeps all;
// and the plain terminal of normal play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace fq::test {
namespace {

TEST(Log, EchoThresholdFiltersStderrButNotTheCapture) {
    // This test runs without the engine fixture, so it has to set every log switch it depends on
    // and put the threshold back itself.
    Log::setEcho(true);
    Log::clearCaptured();
    Log::setCapture(true);
    Log::setEchoThreshold(LogPriority::Info);
    testing::internal::CaptureStderr();
    Log::write(LogPriority::Verbose, "t", "verbose");
    Log::write(LogPriority::Debug, "t", "touch %d", 1);
    Log::write(LogPriority::Info, "t", "info");
    Log::warn("warn");
    Log::error("error");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::setEchoThreshold(LogPriority::Verbose);
    // Ending the capture keeps the lines already taken, which are read below.
    Log::setCapture(false);

    // The threshold is inclusive, so Info passes. Terminal lines carry a priority letter and a
    // tag; the capture holds the bare message.
    EXPECT_EQ(terminal, "I/t: info\nW/engine: warn\nE/engine: error\n");
    EXPECT_EQ(Log::captured(), (std::vector<std::string>{"verbose", "touch 1", "info", "warn", "error"}));
    Log::clearCaptured();

    testing::internal::CaptureStderr();
    Log::write(LogPriority::Debug, "t", "all again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "D/t: all again\n");
}

// What a parent sees: the program's name in place of priority and tag, and a problem that
// recurs (a sound that fails each time it plays) shown once; the capture keeps every line.
TEST(Log, PlainEchoNamesTheProgramAndShowsEachTextOnce) {
    Log::setEcho(true);
    Log::clearCaptured();
    Log::setCapture(true);
    Log::setEchoThreshold(LogPriority::Warn);
    Log::setPlainEcho("felquist");
    testing::internal::CaptureStderr();
    Log::write(LogPriority::Info, "host", "host call a.b()V");
    for (int i = 0; i < 3; ++i) Log::warn("no sound device was found; the game plays without sound");
    Log::error("the picture \"%s\" is missing", "sun.png");
    Log::error("the picture \"%s\" is missing", "moon.png");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::setPlainEcho("");
    testing::internal::CaptureStderr();
    Log::warn("developer format again");
    const std::string after = testing::internal::GetCapturedStderr();
    Log::setEchoThreshold(LogPriority::Verbose);
    Log::setCapture(false);

    EXPECT_EQ(terminal,
              "felquist: no sound device was found; the game plays without sound\n"
              "felquist: the picture \"sun.png\" is missing\n"
              "felquist: the picture \"moon.png\" is missing\n");
    EXPECT_EQ(after, "W/engine: developer format again\n");
    EXPECT_EQ(Log::captured().size(), 7u);
    Log::clearCaptured();
}

}  // namespace
}  // namespace fq::test
