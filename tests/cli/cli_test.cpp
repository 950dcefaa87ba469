/*
 * Runs the command-line front end in-process through Cli, which hands back the exit code, stdout
 * and stderr as strings, and asserts on all three. The report tests pin the text lines, the JSON
 * keys and number format, and where errors go: range errors exit 1, on stderr as text or on stdout
 * as an {"error": ...} object under --json, and usage errors exit 2. Parameterized suites cover
 * usage errors and the Russian wording that replaces CLI11's English messages, each case named
 * through PrintTo and a name generator. The help tests measure width in characters rather than
 * bytes and stop measuring at the examples. The second anonymous namespace checks that a grade
 * written with a Latin or Cyrillic mark gives the same result as the bare number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/json_out.h"
#include "commands/run_cli.h"
#include "report/texts.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Lines;
using test_support::Outcome;

// With only the separator set, report runs on its defaults; the comma separator is why the moment
// reads "840,29", and the grade line keeps the trailing space of its template.
TEST(ReportCommand, DefaultsGiveTheNineteenLines) {
  const Outcome o = Cli({"report", "--separator", ","});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(o.err.empty());
  const auto lines = Lines(o.out);
  // ASSERT rather than EXPECT, so the indexing below never reads past the end of the vector.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Марка бетона балки: 400 кгс ");
  EXPECT_EQ(lines[4], "Максимальный изгибающий момент в середине балки будет: 840,29 кН");
  // Lines drops the final newline through getline, so the trailing '\n' is checked on the raw
  // text.
  EXPECT_EQ(o.out.back(), '\n');
}

TEST(ReportCommand, OptionsAloneMeanReport) {
  // No command name means report, and an explicit load of 130 must print exactly what the defaults
  // print.
  EXPECT_EQ(Cli({"--load", "130", "--separator", ","}).out,
            Cli({"report", "--separator", ","}).out);
}

TEST(ReportCommand, SignedAndTypedValues) {
  // A leading plus sign is read as part of the integer, and --grade-text puts its text into the
  // grade line unchanged.
  const auto lines = Lines(Cli({"--length", "+720", "--grade-text", "500"}).out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[2], "Длина балки: 720 см ");
  EXPECT_EQ(lines[3], "Марка бетона балки: 500 кгс ");
}

TEST(ReportCommand, EmptyValueAfterEqualsIsAnEmptyText) {
  // "--grade-text=" is an empty value, not a missing one, so the grade line gets two spaces with
  // nothing between them.
  const Outcome o = Cli({"--grade-text=", "--length=720"});
  EXPECT_EQ(o.code, 0) << o.err;
  const auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Марка бетона балки:  кгс ");
  EXPECT_EQ(Cli({"--separator="}).code, 2); // still the empty-separator usage error
}

TEST(ReportCommand, RangeErrorGoesToStderrWithExitOne) {
  // A length of 1201 fails the range check: exit 1, stdout empty, and stderr is exactly
  // kRangeError plus one newline.
  const Outcome o = Cli({"--length", "1201"});
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(o.out.empty());
  EXPECT_EQ(o.err, std::string(texts::kRangeError) + "\n");
}

TEST(ReportCommand, RangeErrorAsJson) {
  // Under --json the range error goes to stdout as a one-key object and stderr stays empty;
  // comparing as nlohmann::json ignores key order.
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
  // Parsing as ordered_json keeps keys in printed order, and the whole list is compared, so an
  // added, dropped or reordered key fails.
  const auto j = nlohmann::ordered_json::parse(o.out);
  std::vector<std::string> keys;
  for (const auto& item : j.items())
    keys.push_back(item.key());
  std::vector<std::string> expected = {
      "length_cm",       "load_kn",    "grade_index",    "grade_text",   "rows",
      "rejected_trials", "height_add", "stirrup_step",   "rebar_offset", "moment",
      "height",          "width",      "volume",         "steel_area",   "shear",
      "step_force",      "shear_rest", "step_force_req", "report",       "detailing"};
  // sp63 must be the last key, after detailing.
  expected.push_back("sp63");
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(j["grade_index"], 3);
  EXPECT_EQ(j["rows"], 2);
  EXPECT_EQ(j["rejected_trials"], 65);
  // Exact equality on 0.05 only holds if the printed digits round-trip to the same double;
  // stirrup_step is given a tolerance instead.
  EXPECT_EQ(j["rebar_offset"].get<double>(), 0.05);
  EXPECT_NEAR(j["stirrup_step"].get<double>(), 0.15, 1e-15);
  // Element 13 of the report array is the text line for the stirrup step, with the comma separator
  // applied.
  EXPECT_EQ(j["report"][13], "Шаг поперечной арматуры на приопорных участках = 0,15 м");
}

TEST(ReportCommand, JsonNumbersAreShortestRoundTrip) {
  const Outcome o = Cli({"--json"});
  // 0.25 and 840.294 are written as such, not with 17 digits.
  EXPECT_NE(o.out.find("\"stirrup_step\": 0.25,"), std::string::npos) << o.out;
  // Each search includes the following comma, so a longer digit string that merely starts with
  // these digits does not match.
  EXPECT_NE(o.out.find("\"moment\": 840.294,"), std::string::npos) << o.out;
}

TEST(ReportCommand, InvalidUtf8GradeTextStillGivesValidJson) {
  // This grade text is not valid UTF-8, yet the command must succeed and print text that a JSON
  // parser accepts.
  const Outcome o = Cli({"--grade-text", "\xff\xfe", "--json"});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(nlohmann::json::accept(o.out)) << o.out;
}

TEST(JsonText, NonFiniteNumbersBecomeNullSoTheTextStaysJson) {
  const nlohmann::ordered_json j = {{"a", std::numeric_limits<double>::infinity()},
                                    {"b", std::numeric_limits<double>::quiet_NaN()},
                                    {"c", 0.1}};
  const std::string text = JsonText(j);
  // Infinity and NaN have no JSON number form, so JsonText writes null; the expected string also
  // pins ": " and ", " as separators with no line breaks.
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

// Every usage error exits 2, leaves stdout empty and writes exactly one newline-terminated line
// that names the option or value.
TEST_P(UsageErrors, ExitTwoWithOneLineNamingTheProblemAndNoOutput) {
  const UsageCase& c = GetParam();
  const Outcome o = Cli(c.args);
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty()) << o.out;
  EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

// The generator uses each case's name, so failures show as, for example,
// Lines/UsageErrors.ExitTwo…/PastInt32 rather than an index.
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
  // The full message after the "rigel-cli: " prefix.
  const char* message;
};

void PrintTo(const Cli11Case& c, std::ostream* os) { *os << c.name; }

class Cli11Messages : public ::testing::TestWithParam<Cli11Case> {};

TEST_P(Cli11Messages, AreWhollyRussian) {
  const Cli11Case& c = GetParam();
  const Outcome o = Cli(c.args);
  EXPECT_EQ(o.code, 2);
  // stderr is compared whole, so any English left over from CLI11, or a second line, fails.
  EXPECT_EQ(o.err, std::string("rigel-cli: ") + c.message + "\n");
}

// "-V" shows that bare options go to report, "Required" that table needs --length, and "Excludes"
// that --progress and --no-progress conflict.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Cli11Messages,
    ::testing::Values(
        Cli11Case{
            "NotExpected",
            {"-V"},
            "неизвестный параметр -V команды report (параметры: rigel-cli report --help)"},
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

// Counts UTF-8 characters by skipping continuation bytes (top bits 10): a two-byte Cyrillic letter
// adds 1, as an ASCII byte does.
std::size_t Chars(const std::string& s) {
  std::size_t n = 0;
  for (const unsigned char c : s)
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The examples are command lines to copy: they are not wrapped.
std::size_t Widest(const std::string& text) {
  // Lines after "Примеры:" are not measured; with no such line the whole text is.
  std::size_t widest = 0;
  for (const std::string& line : Lines(text)) {
    if (line == "Примеры:")
      break;
    widest = std::max(widest, Chars(line));
  }
  return widest;
}

// The nine commands, each of which must appear once in the program help and have a help of its
// own.
const char* const kCommands[] = {"report", "section", "table",   "batch",  "sheet",
                                 "check",  "design",  "drawing", "diagram"};

// The program's help is a list of the commands, one line each, not every
// command's options.
TEST(Cli, ProgramHelpListsTheCommandsOneLineEach) {
  const Outcome help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  const std::vector<std::string> lines = Lines(help.out);
  for (const char* command : kCommands) {
    // Two spaces of indent, the name, then a space, so a longer word that begins with the name
    // does not count.
    const std::string start = std::string("  ") + command + " ";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&start](const std::string& l) { return l.starts_with(start); }),
              1)
        << command;
  }
  // Options of single commands must not leak into the program help.
  for (const char* option : {"--grade-text", "--threads", "--no-self-weight"})
    EXPECT_EQ(help.out.find(option), std::string::npos) << option;
  EXPECT_LE(Widest(help.out), 80u);
  // "help" with no command prints the same text as --help.
  EXPECT_EQ(Cli({"help"}).out, help.out);
}

class CommandHelp : public ::testing::TestWithParam<const char*> {};

// Wrapped to 80 columns, the constraints on lines of their own, the
// positional by its value name alone, examples at the end; "help COMMAND"
// says the same.
TEST_P(CommandHelp, WrappedWithItsConstraintsApartAndExamplesLast) {
  const std::string command = GetParam();
  const Outcome help = Cli({command, "--help"});
  ASSERT_EQ(help.code, 0);
  EXPECT_LE(Widest(help.out), 80u);
  for (const std::string& line : Lines(help.out)) {
    for (const char* label : {"Несовместим с:", "Требует:"}) {
      // A constraint label must be the first non-space text of its line, not a tail after a
      // description.
      if (const std::size_t at = line.find(label); at != std::string::npos) {
        EXPECT_EQ(line.find_first_not_of(' '), at) << line;
      }
    }
  }
  // The positional is shown by its value name once, not doubled.
  EXPECT_EQ(help.out.find("ФАЙЛ ФАЙЛ"), std::string::npos);
  const std::vector<std::string> lines = Lines(help.out);
  const auto examples = std::find(lines.begin(), lines.end(), "Примеры:");
  ASSERT_NE(examples, lines.end());
  // Lines after the "Примеры:" heading; there must be two or three, each a command line starting
  // with "  rigel-cli ".
  const auto count = lines.end() - examples - 1;
  EXPECT_GE(count, 2);
  EXPECT_LE(count, 3);
  for (auto it = examples + 1; it != lines.end(); ++it)
    EXPECT_TRUE(it->starts_with("  rigel-cli ")) << *it;
  // "help COMMAND" must print exactly what "COMMAND --help" prints.
  EXPECT_EQ(Cli({"help", command}).out, help.out);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp, ::testing::ValuesIn(kCommands));

// The width is the terminal's: narrower wraps narrower, wider lets the
// texts run on.
TEST(Cli, HelpFollowsTheWidthItIsGiven) {
  std::ostringstream narrow, wide, err;
  // The fourth argument of RunCli is the width; Cli calls it with three, and that output is held
  // to 80 columns above.
  ASSERT_EQ(RunCli({"check", "--help"}, narrow, err, 60), 0);
  ASSERT_EQ(RunCli({"check", "--help"}, wide, err, 200), 0);
  EXPECT_LE(Widest(narrow.str()), 60u);
  // Above 80 at width 200 shows the width is not clamped to 80, and the wider text takes fewer
  // lines.
  EXPECT_GT(Widest(wide.str()), 80u);
  EXPECT_LT(Lines(wide.str()).size(), Lines(narrow.str()).size());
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
      // The name column ends at the first double space after the two-space indent, hence the
      // search from index 2.
      const std::size_t gap = line.find("  ", 2);
      if (gap == std::string::npos)
        continue; // a name too long for the column: its text is on the next line
      const std::size_t text = line.find_first_not_of(' ', gap);
      std::size_t column = 0;
      // The column is counted in characters, and every option line of these four commands must put
      // its text at column 34.
      for (std::size_t i = 0; i < text; ++i)
        column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_EQ(column, 34u) << line;
      ++checked;
    }
    // Requiring more than three checked lines keeps the test from passing vacuously if the layout
    // changes.
    EXPECT_GT(checked, 3);
  }
}

} // namespace
} // namespace rigel::cli

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Outcome;

// The parameter is a command together with the options it needs to run.
class MarkedGrade : public ::testing::TestWithParam<std::vector<std::string>> {};

// A grade written as drawings and lists write it, «М300» (Cyrillic) or
// «M300» (Latin), is the list item, as batch reads it; the report names
// the item, not the mark.
TEST_P(MarkedGrade, IsTheListItem) {
  std::vector<std::string> args = GetParam();
  // The grade value is appended last, so args.back() is the slot the marked forms replace.
  args.insert(args.end(), {"--grade", "300"});
  const Outcome plain = Cli(args);
  // A plain run that failed on usage would make the comparison prove nothing, so it must get past
  // parsing.
  ASSERT_NE(plain.code, 2) << plain.err;
  for (const char* marked : {"М300", "M300"}) {
    args.back() = marked;
    const Outcome o = Cli(args);
    // Exit code and stdout must both match the bare number's.
    EXPECT_EQ(o.code, plain.code) << o.err;
    EXPECT_EQ(o.out, plain.out) << marked;
  }
}

// table is given --length and --load because it requires them, as the Required case shows.
INSTANTIATE_TEST_SUITE_P(
    Commands, MarkedGrade,
    ::testing::Values(std::vector<std::string>{"report"}, std::vector<std::string>{"design"},
                      std::vector<std::string>{"table", "--length", "600", "--load", "100"},
                      std::vector<std::string>{"check", "--json"}));

} // namespace
} // namespace rigel::cli
