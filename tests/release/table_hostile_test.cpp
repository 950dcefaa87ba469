// rigel-cli table with ranges at the ends of 32 bits and huge texts: a
// defined table or a usage error, never a wrapped range or a runaway loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "commands/run_cli.h"

namespace rigel::cli {
namespace {

struct RangeCase {
  const char* name;
  std::string length;
  std::string load;
  int code;
  long rows; // data rows when code is 0 (one grade, one rows choice)
};

class HostileTableRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HostileTableRanges, GivesTheTableOrAUsageError) {
  const RangeCase& c = GetParam();
  std::ostringstream out, err;
  const int code = RunCli({"table", "--length", c.length, "--load", c.load, "--grade", "400",
                           "--rows", "1", "--threads", "1"},
                          out, err);
  ASSERT_EQ(code, c.code) << err.str();
  const std::string text = out.str();
  if (c.code == 0) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.rows + 1) << "header and rows";
  } else {
    EXPECT_TRUE(text.empty());
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

const std::string kHuge(100000, '1');

INSTANTIATE_TEST_SUITE_P(
    Ranges, HostileTableRanges,
    ::testing::Values(RangeCase{"BackwardsRange", "5:1", "1", 2, 0},
                      RangeCase{"ZeroStep", "1:1200:0", "1", 2, 0},
                      RangeCase{"ColonsOnly", "::", "1", 2, 0},
                      // The stepped end stays inside the bounds even though TO does not.
                      RangeCase{"StepLargerThanTheRange", "120:2147483647:2147483647", "1", 0,
                                1},
                      RangeCase{"Int32EndsAcross", "-2147483648:2147483647", "1", 2, 0},
                      RangeCase{"Int32MinStep", "120:1200:-2147483648", "1", 2, 0},
                      RangeCase{"PastInt32", "120:4294967416", "1", 2, 0},
                      RangeCase{"SignsInEveryPart", "+120:+122:+1", "+1:+2", 0, 6},
                      RangeCase{"PlusMinus", "+-120", "1", 2, 0},
                      RangeCase{"SpacesAroundColon", "120 : 122", "1", 2, 0},
                      RangeCase{"FullwidthColon", "120\uff1a122", "1", 2, 0},
                      RangeCase{"HugeText", kHuge, "1", 2, 0},
                      RangeCase{"HugeColonText", std::string(100000, ':'), "1", 2, 0}),
    [](const auto& info) { return info.param.name; });

struct ThreadsCase {
  const char* name;
  std::string threads;
};

class HostileTableThreads : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(HostileTableThreads, AreAUsageError) {
  std::ostringstream out, err;
  const int code = RunCli(
      {"table", "--length", "720", "--load", "1", "--threads", GetParam().threads}, out, err);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("--threads"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Values, HostileTableThreads,
                         ::testing::Values(ThreadsCase{"Negative", "-1"},
                                           ThreadsCase{"Int32Max", "2147483647"},
                                           ThreadsCase{"PastInt32", "99999999999"},
                                           ThreadsCase{"Empty", ""},
                                           ThreadsCase{"Huge", std::string(100000, '9')}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rigel::cli
