// rigel-cli with hostile option values: every one ends in a report, the
// range message or a one-line usage error, and --json output always parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/run_cli.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

const std::string kHuge(100000, '7');

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int code; // 0 report, 1 range message, 2 usage error
};

class HostileOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(HostileOptions, EndsWithTheRightExitAndStreams) {
  const OptionCase& c = GetParam();
  const Outcome o = Cli(c.args);
  ASSERT_EQ(o.code, c.code) << o.err;
  switch (c.code) {
  case 0:
    EXPECT_EQ(Lines(o.out).size(), 19u);
    EXPECT_TRUE(o.err.empty()) << o.err;
    break;
  case 1:
    EXPECT_TRUE(o.out.empty());
    EXPECT_FALSE(o.err.empty());
    break;
  default:
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
  }

  // The same line asking for JSON: one valid object on stdout unless the
  // line itself is unusable. (A repeated flag is CLI11's to settle.)
  if (std::find(c.args.begin(), c.args.end(), "--json=maybe") != c.args.end())
    return;
  std::vector<std::string> json = c.args;
  json.push_back("--json");
  const Outcome j = Cli(json);
  EXPECT_EQ(j.code, c.code);
  if (j.code != 2) {
    EXPECT_TRUE(nlohmann::json::accept(j.out)) << j.out.substr(0, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileOptions,
    ::testing::Values(OptionCase{"LengthHuge", {"--length", kHuge}, 2},
                      OptionCase{"LengthNegative", {"--length", "-720"}, 1},
                      OptionCase{"LengthInt32Min", {"--length", "-2147483648"}, 1},
                      OptionCase{"LengthPlusMinus", {"--length", "+-5"}, 2},
                      OptionCase{"LengthWithSpaces", {"--length", " 720 "}, 2},
                      OptionCase{"LengthFullwidth", {"--length", "\uff17\uff12\uff10"}, 2},
                      OptionCase{"LengthTwice", {"--length", "720", "--length", "721"}, 2},
                      OptionCase{"LoadZero", {"--load", "0"}, 1},
                      OptionCase{"LoadNegative", {"--load", "-1"}, 1},
                      OptionCase{"LoadInt32Max", {"--load", "2147483647"}, 1},
                      OptionCase{"LoadHuge", {"--load", kHuge}, 2},
                      OptionCase{"LoadDecimalComma", {"--load", "130,5"}, 2},
                      OptionCase{"LoadLooksLikeAnOption", {"--load", "--json"}, 2},
                      OptionCase{"GradeEmpty", {"--grade", ""}, 2},
                      OptionCase{"GradeNegative", {"--grade", "-150"}, 2},
                      OptionCase{"GradeSigned", {"--grade", "+150"}, 2},
                      OptionCase{"GradeHuge", {"--grade", kHuge}, 2},
                      OptionCase{"GradeLetters", {"--grade", "B25"}, 2},
                      OptionCase{"RowsEmpty", {"--rows", ""}, 2},
                      OptionCase{"RowsNegative", {"--rows", "-1"}, 2},
                      OptionCase{"RowsZero", {"--rows", "0"}, 2},
                      OptionCase{"RowsLeadingZero", {"--rows", "01"}, 2},
                      OptionCase{"RowsHuge", {"--rows", kHuge}, 2},
                      OptionCase{"SeparatorHuge", {"--separator", kHuge}, 2},
                      OptionCase{"SeparatorMinus", {"--separator", "-"}, 2},
                      OptionCase{"GradeTextEmpty", {"--grade-text", ""}, 0},
                      OptionCase{"GradeTextHuge", {"--grade-text", kHuge}, 0},
                      OptionCase{"JsonFlagWithNonsense", {"--json=maybe"}, 2},
                      OptionCase{"StrayValue", {"report", "720"}, 2},
                      OptionCase{"EmptyArgument", {""}, 2}),
    [](const auto& info) { return info.param.name; });

struct GradeTextCase {
  const char* name;
  std::string text;
};

class HostileGradeText : public ::testing::TestWithParam<GradeTextCase> {};

// The report repeats the field's text verbatim, whatever it is, and the JSON
// form carries the same characters (escaped) as valid UTF-8.
TEST_P(HostileGradeText, RepeatedVerbatimAndJsonStaysValid) {
  const std::string& text = GetParam().text;
  const Outcome o = Cli({"--grade-text", text});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("Марка бетона балки: " + text + " кгс \n"), std::string::npos);

  const Outcome j = Cli({"--grade-text", text, "--json"});
  ASSERT_EQ(j.code, 0);
  ASSERT_TRUE(nlohmann::json::accept(j.out)) << j.out.substr(0, 300);
  const auto parsed = nlohmann::json::parse(j.out);
  EXPECT_EQ(parsed.at("grade_text"), text);
  EXPECT_EQ(parsed.at("report").at(3), "Марка бетона балки: " + text + " кгс ");
  EXPECT_EQ(parsed.at("report").size(), 19u);
  EXPECT_EQ(std::count(j.out.begin(), j.out.end(), '\n'), 1) << "one object, one line";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileGradeText,
    ::testing::Values(GradeTextCase{"Empty", ""},
                      GradeTextCase{"HundredThousandCharacters", std::string(100000, 'x')},
                      GradeTextCase{"HundredThousandCyrillic",
                                    [] {
                                      std::string s;
                                      for (int i = 0; i < 50000; ++i)
                                        s += "ж";
                                      return s;
                                    }()},
                      GradeTextCase{"ControlCharacters", "\x01\x02\t\x1b[31m\x7f"},
                      GradeTextCase{"NewlineAndReturn", "40\r\n0"},
                      GradeTextCase{"EmbeddedNul", std::string("40\0"
                                                               "0",
                                                               4)},
                      GradeTextCase{"QuotesAndBackslashes", "\"400\\\""},
                      GradeTextCase{"RightToLeft", "\u05de\u05d5\u05e6\u05e7 \u0661\u0662"},
                      GradeTextCase{"DirectionOverride", "\u202e004\u202c"},
                      GradeTextCase{"Emoji", "\U0001F9F1"}),
    [](const auto& info) { return info.param.name; });

struct BadUtf8Case {
  const char* name;
  std::string bytes;
};

class InvalidUtf8GradeText : public ::testing::TestWithParam<BadUtf8Case> {};

// The text report passes the bytes through; JSON must still be valid UTF-8,
// so they come out replaced, with the rest of the text kept.
TEST_P(InvalidUtf8GradeText, JsonReplacesTheBadBytes) {
  const std::string text = "a" + GetParam().bytes + "z";
  const Outcome o = Cli({"--grade-text", text});
  ASSERT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("Марка бетона балки: " + text + " кгс \n"), std::string::npos);

  const Outcome j = Cli({"--grade-text", text, "--json"});
  ASSERT_EQ(j.code, 0);
  ASSERT_TRUE(nlohmann::json::accept(j.out)) << j.out.substr(0, 300);
  const std::string shown = nlohmann::json::parse(j.out).at("grade_text");
  EXPECT_EQ(shown.front(), 'a');
  EXPECT_EQ(shown.back(), 'z');
  EXPECT_NE(shown.find("\uFFFD"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Bytes, InvalidUtf8GradeText,
                         ::testing::Values(BadUtf8Case{"LoneContinuation", "\x80"},
                                           BadUtf8Case{"TruncatedTwoByte", "\xd0"},
                                           BadUtf8Case{"TruncatedFourByte", "\xf0\x9f\xa7"},
                                           BadUtf8Case{"OverlongSlash", "\xc0\xaf"},
                                           BadUtf8Case{"Surrogate", "\xed\xa0\x80"},
                                           BadUtf8Case{"PastUnicode", "\xf4\x90\x80\x80"},
                                           BadUtf8Case{"Latin1", "\xe9t\xe9"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rigel::cli
