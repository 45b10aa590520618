// The log's terminal threshold: stderr loses the lines below it, the capture keeps all.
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

}  // namespace
}  // namespace fq::test
