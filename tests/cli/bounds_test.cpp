#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

struct SeparatorCase {
  const char* name;
  std::string separator;
  bool accepted;
};

class Separator : public ::testing::TestWithParam<SeparatorCase> {};

// A separator that could read as a digit, a sign or a letter, or split a
// line, would make a report that reads as other numbers.
TEST_P(Separator, OneCharacterThatCannotBePartOfANumber) {
  const SeparatorCase& c = GetParam();
  const Outcome o = Cli({"--separator", c.separator});
  if (c.accepted) {
    ASSERT_EQ(o.code, 0) << o.err;
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[4], "Максимальный изгибающий момент в середине балки будет: 840" +
                            c.separator + "29 кН");
  } else {
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Lines(o.err).size(), 1u) << o.err;
    EXPECT_TRUE(o.err.starts_with("rigel-cli: --separator: ")) << o.err;
    EXPECT_LT(o.err.size(), 400u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Separator,
    ::testing::Values(
        SeparatorCase{"Digit", "5", false}, SeparatorCase{"Newline", "\n", false},
        SeparatorCase{"TwoLetters", "ab", false}, SeparatorCase{"Empty", "", false},
        SeparatorCase{"Huge", std::string(128 * 1024, ','), false},
        SeparatorCase{"Minus", "-", false}, SeparatorCase{"Plus", "+", false},
        SeparatorCase{"Space", " ", false}, SeparatorCase{"NoBreakSpace", "\u00a0", false},
        SeparatorCase{"CyrillicLetter", "ж", false},
        SeparatorCase{"CombiningMark", "\u0301", false},
        SeparatorCase{"BrokenUtf8", "\xd0", false}, SeparatorCase{"Comma", ",", true},
        SeparatorCase{"Point", ".", true}, SeparatorCase{"ArabicDecimal", "\u066b", true},
        SeparatorCase{"MiddleDot", "\u00b7", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A usage error quotes what it could not read, cut to a line a person can
// read, with controls shown rather than obeyed.
TEST(UsageErrorEcho, HugeOrControlValuesAreCut) {
  const std::string huge(100'000, '7');
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--length", huge + "x"},
                                               {"report", huge},
                                               {"table", "--length", huge, "--load", "1:2"},
                                               {"--grade", huge}}) {
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(Lines(o.err).size(), 1u);
    EXPECT_LT(o.err.size(), 400u) << args.front();
    EXPECT_NE(o.err.find("…"), std::string::npos) << o.err;
  }
  const Outcome o = Cli({"--length", "7\n2\x01"});
  EXPECT_EQ(o.err, "rigel-cli: --length: длина — целое число сантиметров от 120 до 1200: "
                   "«7\\n2\\x01»\n");
}

// Quadratic work over the arguments would take minutes; the bound is in
// CPU time, so a loaded machine does not fail it.
TEST(ArgumentCount, FiftyThousandEmptyValuesInUnderTwoSeconds) {
#ifdef RIGEL_INSTRUMENTED
  constexpr double kSeconds = 10.0;
#else
  constexpr double kSeconds = 2.0;
#endif
  const std::vector<std::string> args(50'000, "--ab=");
  const std::clock_t start = std::clock();
  const Outcome o = Cli(args);
  const double took = double(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_EQ(o.code, 2);
  EXPECT_LT(took, kSeconds);
}

} // namespace
} // namespace rigel::cli
