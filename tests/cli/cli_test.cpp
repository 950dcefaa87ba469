#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_main.h"
#include "cli/json_out.h"
#include "report/texts.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

TEST(ReportCommand, DefaultsGiveTheNineteenLines) {
  const Outcome o = Cli({"report", "--separator", ","});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(o.err.empty());
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Марка бетона балки: 400 кгс ");
  EXPECT_EQ(lines[4], "Максимальный изгибающий момент в середине балки будет: 840,29 кН");
  EXPECT_EQ(o.out.back(), '\n');
}

TEST(ReportCommand, OptionsAloneMeanReport) {
  EXPECT_EQ(Cli({"--load", "130", "--separator", ","}).out,
            Cli({"report", "--separator", ","}).out);
}

TEST(ReportCommand, SignedAndTypedValues) {
  const auto lines = Lines(Cli({"--length", "+720", "--grade-text", "500"}).out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[2], "Длина балки: 720 см ");
  EXPECT_EQ(lines[3], "Марка бетона балки: 500 кгс ");
}

TEST(ReportCommand, EmptyValueAfterEqualsIsAnEmptyText) {
  const Outcome o = Cli({"--grade-text=", "--length=720"});
  EXPECT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Марка бетона балки:  кгс ");
  EXPECT_EQ(Cli({"--separator="}).code, 2); // still the empty-separator usage error
}

TEST(ReportCommand, RangeErrorGoesToStderrWithExitOne) {
  const Outcome o = Cli({"--length", "1201"});
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(o.out.empty());
  EXPECT_EQ(o.err, std::string(texts::kRangeError) + "\n");
}

TEST(ReportCommand, RangeErrorAsJson) {
  const Outcome o = Cli({"--load", "0", "--json"});
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(o.err.empty());
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j, nlohmann::json({{"error", std::string(texts::kRangeError)}}));
}

TEST(ReportCommand, JsonHasExactlyTheKeysInOrder) {
  const Outcome o = Cli({"--load", "500", "--length", "600", "--grade", "300", "--rows", "2",
                         "--json", "--separator", ","});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto j = nlohmann::ordered_json::parse(o.out);
  std::vector<std::string> keys;
  for (const auto& item : j.items())
    keys.push_back(item.key());
  std::vector<std::string> expected = {
      "length_cm",       "load_kn",    "grade_index",    "grade_text",   "rows",
      "rejected_trials", "height_add", "stirrup_step",   "rebar_offset", "moment",
      "height",          "width",      "volume",         "steel_area",   "shear",
      "step_force",      "shear_rest", "step_force_req", "report",       "detailing"};
  expected.push_back("sp63");
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(j["grade_index"], 3);
  EXPECT_EQ(j["rows"], 2);
  EXPECT_EQ(j["rejected_trials"], 65);
  EXPECT_EQ(j["rebar_offset"].get<double>(), 0.05);
  EXPECT_NEAR(j["stirrup_step"].get<double>(), 0.15, 1e-15);
  EXPECT_EQ(j["report"][13], "Шаг поперечной арматуры на приопорных участках = 0,15 м");
}

TEST(ReportCommand, JsonNumbersAreShortestRoundTrip) {
  const Outcome o = Cli({"--json"});
  // 0.25 and 840.294 are written as such, not with 17 digits.
  EXPECT_NE(o.out.find("\"stirrup_step\": 0.25,"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"moment\": 840.294,"), std::string::npos) << o.out;
}

TEST(ReportCommand, InvalidUtf8GradeTextStillGivesValidJson) {
  const Outcome o = Cli({"--grade-text", "\xff\xfe", "--json"});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(nlohmann::json::accept(o.out)) << o.out;
}

TEST(JsonText, NonFiniteNumbersBecomeNullSoTheTextStaysJson) {
  const nlohmann::ordered_json j = {{"a", std::numeric_limits<double>::infinity()},
                                    {"b", std::numeric_limits<double>::quiet_NaN()},
                                    {"c", 0.1}};
  const std::string text = JsonText(j);
  EXPECT_EQ(text, "{\"a\": null, \"b\": null, \"c\": 0.1}");
  EXPECT_TRUE(nlohmann::json::accept(text));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* mentions; // the option or value the message must name
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitTwoWithOneLineNamingTheProblemAndNoOutput) {
  const UsageCase& c = GetParam();
  const Outcome o = Cli(c.args);
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty()) << o.out;
  EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--bogus"}, "--bogus"},
        UsageCase{"UnknownCommand", {"draw"}, "draw"},
        UsageCase{"MissingValue", {"--length"}, "--length"},
        UsageCase{"NotAnInteger", {"--length", "7.5"}, "7.5"},
        UsageCase{"Letters", {"--load", "abc"}, "abc"},
        UsageCase{"Empty", {"--load", ""}, "--load"},
        UsageCase{"PastInt32", {"--length", "2147483648"}, "2147483648"},
        UsageCase{"SignOnly", {"--length", "-"}, "--length"},
        UsageCase{"GradeNotInList", {"--grade", "500"}, "500"},
        UsageCase{"RowsThree", {"--rows", "3"}, "3"},
        UsageCase{"GradeAndGradeText", {"--grade", "300", "--grade-text", "x"}, "--grade"},
        UsageCase{"EmptySeparator", {"--separator", ""}, "--separator"},
        UsageCase{"FlagWithAValue", {"--json=maybe"}, "неверное значение"}),
    [](const auto& info) { return info.param.name; });

// CLI11 words its own errors in English; the tool tells each of them in
// Russian, naming the option or value as given.
struct Cli11Case {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

void PrintTo(const Cli11Case& c, std::ostream* os) { *os << c.name; }

class Cli11Messages : public ::testing::TestWithParam<Cli11Case> {};

TEST_P(Cli11Messages, AreWhollyRussian) {
  const Cli11Case& c = GetParam();
  const Outcome o = Cli(c.args);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, std::string("rigel-cli: ") + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Cli11Messages,
    ::testing::Values(
        Cli11Case{"NotExpected",
                  {"-V"},
                  "неизвестный параметр или лишнее значение (не ожидался аргумент: -V)"},
        Cli11Case{"Required",
                  {"table", "--load", "1:2"},
                  "не задан обязательный параметр (параметр --length обязателен)"},
        Cli11Case{"ArgumentRequired",
                  {"batch"},
                  "не задан обязательный параметр (аргумент ФАЙЛ обязателен)"},
        Cli11Case{
            "ValueMissing",
            {"--length"},
            "у параметра нет значения или их несколько (--length: не задано значение СМ)"},
        Cli11Case{"GivenTwice",
                  {"--length", "300", "--length", "400"},
                  "у параметра нет значения или их несколько (--length: значений 2, допустимо "
                  "не больше 1)"},
        Cli11Case{"Excludes",
                  {"table", "--length", "120", "--load", "1", "--progress", "--no-progress"},
                  "параметры несовместимы (--progress несовместим с --no-progress)"},
        Cli11Case{"FlagValue",
                  {"--json=maybe"},
                  "неверное значение параметра (--json: не удалось прочитать maybe)"}),
    [](const auto& info) { return info.param.name; });

TEST(Cli, ProgramHelpListsEveryCommandsOptions) {
  const Outcome help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--length", "--grade-text", "--separator", "--json", "--threads"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(Cli, HelpIsRussianAndVersionIsPrinted) {
  const Outcome help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Использование"), std::string::npos);
  const Outcome reportHelp = Cli({"report", "--help"});
  EXPECT_NE(reportHelp.out.find("--grade-text"), std::string::npos);
  const Outcome version = Cli({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("rigel-cli ") + RIGEL_TEST_VERSION + "\n");
}

// Cyrillic value names are two bytes a letter: the descriptions must still
// start in one column, counted in characters.
TEST(Cli, HelpColumnsLineUpWithCyrillicNames) {
  for (const char* command : {"report", "table", "batch", "sheet"}) {
    SCOPED_TRACE(command);
    const Outcome help = Cli({command, "--help"});
    ASSERT_EQ(help.code, 0);
    std::istringstream lines(help.out);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("  -"))
        continue;
      const std::size_t gap = line.find("  ", 2);
      if (gap == std::string::npos)
        continue; // a name too long for the column: its text is on the next line
      const std::size_t text = line.find_first_not_of(' ', gap);
      std::size_t column = 0;
      for (std::size_t i = 0; i < text; ++i)
        column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_EQ(column, 34u) << line;
      ++checked;
    }
    EXPECT_GT(checked, 3);
  }
}

} // namespace
} // namespace rigel::cli
