#include <gtest/gtest.h>

#include "tests/cli/process_run.h"

namespace rigel::cli {
namespace {

using test_support::ProcessRun;
using test_support::RunTool;
using test_support::Stdout;

// The whole input space at the most threads allowed: the rows waiting to be
// written are bounded by memory, not by the thread count.
TEST(ThreadMemory, WholeSpaceAtTwoHundredFiftySixThreadsStaysFlat) {
  const ProcessRun run = RunTool({"table", "--length", "120:1200", "--load", "1:1000",
                                  "--threads", "256", "--no-progress"},
                                 Stdout::File, "/dev/null");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_LT(run.peakKb, 100u * 1024) << "peak " << run.peakKb << " KB";
  RecordProperty("peak_kb", static_cast<int>(run.peakKb));
}

} // namespace
} // namespace rigel::cli
