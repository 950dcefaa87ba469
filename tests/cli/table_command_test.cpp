#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "commands/run_cli.h"
#include "engine/bars.h"
#include "engine/format.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "report/run.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

constexpr const char* kHeader =
    "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
    "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req";

using test_support::Outcome;

Outcome Table(std::vector<std::string> args) {
  args.insert(args.begin(), "table");
  return test_support::Cli(args);
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos)
      return parts;
    start = at + 1;
  }
}

// The rows after the header; the text must end with a line end.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  EXPECT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  std::vector<std::string> lines = Split(csv.substr(0, csv.size() - 1), '\n');
  EXPECT_EQ(lines.front(), kHeader);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i < lines.size(); ++i)
    rows.push_back(Split(lines[i], ','));
  return rows;
}

TEST(TableCommand, SmallTableText) {
  const Outcome o = Table({"--length", "720", "--load", "130", "--grade", "400"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            std::string(kHeader) +
                "\n"
                "720,130,400,1,0,0.7154009692671812,0.3577004846335906,1.8424747685823206,"
                "840.294,4789.261726585889,32,466.83,0.25,172.02599999999998,"
                "219.43252396797274,171.3243221813609\n"
                "720,130,400,2,0,0.7154009692671812,0.3577004846335906,1.8424747685823206,"
                "840.294,4454.037129171804,32,466.83,0.25,172.02599999999998,"
                "209.77461088286577,157.63022641362738\n");
}

TEST(TableCommand, RowsRunByLengthThenLoadThenGradeThenRows) {
  const auto rows = Rows(Table({"--length", "120:130:5", "--load", "999:1000"}).out);
  std::vector<std::tuple<int, int, int, int>> expected;
  for (const int L : {120, 125, 130})
    for (const int q : {999, 1000})
      for (std::size_t g = 0; g < kGradeItems.size(); ++g)
        for (const int r : {1, 2})
          expected.emplace_back(L, q, static_cast<int>(g), r);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 16u) << i;
    const auto [L, q, g, r] = expected[i];
    EXPECT_EQ(rows[i][0], std::to_string(L)) << i;
    EXPECT_EQ(rows[i][1], std::to_string(q)) << i;
    EXPECT_EQ(rows[i][2], kGradeItems[static_cast<std::size_t>(g)]) << i;
    EXPECT_EQ(rows[i][3], std::to_string(r)) << i;
  }
}

// Every field against the straightforward run of the same design, rendered
// as --json renders numbers; the corners include a steel area no bar covers.
TEST(TableCommand, FieldsAreTheRunsValues) {
  const auto rows =
      Rows(Table({"--length", "120:1200:270", "--load", "1:1000:333", "--threads", "3"}).out);
  ASSERT_EQ(rows.size(), 5u * 4u * 12u);
  bool sawNoBar = false;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 16u);
    TRigelInput input;
    input.LengthCm = std::stoi(row[0]);
    input.LoadKn = std::stoi(row[1]);
    input.GradeIndex = GradeItemIndex(row[2]);
    TRigelState state;
    SetRows(state, row[3] == "2");
    long rejected = 0;
    const RunResult r = RunCalculation(input, state, [&rejected] { ++rejected; });
    ASSERT_TRUE(r.Ok());
    const auto bar = ChooseBarRow(r.SteelArea);
    sawNoBar = sawNoBar || !bar;
    const std::vector<std::string> expected = {
        row[0],
        row[1],
        row[2],
        row[3],
        std::to_string(rejected),
        ShortestText(r.Height),
        ShortestText(r.Width),
        ShortestText(r.Volume),
        ShortestText(r.Moment),
        ShortestText(r.SteelArea),
        bar ? std::to_string(kBarAssortment[*bar].DiameterMm) : "",
        ShortestText(r.Shear),
        ShortestText(r.Step),
        ShortestText(r.StepForce),
        ShortestText(r.ShearRest),
        ShortestText(r.StepForceReq),
    };
    EXPECT_EQ(row, expected);
  }
  EXPECT_TRUE(sawNoBar);
}

// The bytes do not depend on how many workers share the blocks, with more
// blocks than workers and with more workers than blocks.
class TableThreads : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(TableThreads, SameBytesWhateverTheThreadCount) {
  std::vector<std::string> args = GetParam();
  args.insert(args.end(), {"--threads", "1"});
  const Outcome one = Table(args);
  ASSERT_EQ(one.code, 0);
  for (const char* threads : {"2", "7"}) {
    args.back() = threads;
    const Outcome many = Table(args);
    EXPECT_EQ(many.code, 0);
    EXPECT_TRUE(many.out == one.out) << threads << " threads differ from one";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableThreads,
    testing::Values(std::vector<std::string>{"--length", "120:1200:10", "--load", "1:1000:25"},
                    std::vector<std::string>{"--length", "1200", "--load", "1000:1000",
                                             "--grade", "400", "--rows", "1"},
                    std::vector<std::string>{"--length", "600:700", "--load", "500", "--rows",
                                             "2"}));

// Choices of grades and rows, and range forms that are accepted.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t rows;
  std::set<std::string> grades;
  std::set<std::string> rowsChoices;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class TableChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(TableChoices, GivesTheChosenDesigns) {
  const ChoiceCase& c = GetParam();
  const Outcome o = Table(c.args);
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = Rows(o.out);
  EXPECT_EQ(rows.size(), c.rows);
  std::set<std::string> grades, rowsChoices;
  for (const auto& row : rows) {
    grades.insert(row.at(2));
    rowsChoices.insert(row.at(3));
  }
  EXPECT_EQ(grades, c.grades);
  EXPECT_EQ(rowsChoices, c.rowsChoices);
}

const std::set<std::string> kAllGrades = {"150", "200", "250", "300", "350", "400"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TableChoices,
    testing::Values(
        ChoiceCase{"defaults_all_grades_both_rows",
                   {"--length", "720", "--load", "130"},
                   12,
                   kAllGrades,
                   {"1", "2"}},
        ChoiceCase{"one_grade_one_rows_choice",
                   {"--length", "720", "--load", "130", "--grade", "250", "--rows", "2"},
                   1,
                   {"250"},
                   {"2"}},
        ChoiceCase{"explicit_all",
                   {"--length", "720", "--load", "130", "--grade", "all", "--rows", "all"},
                   12,
                   kAllGrades,
                   {"1", "2"}},
        ChoiceCase{"signed_parts",
                   {"--length", "+120:+121", "--load", "+1", "--grade", "150"},
                   4,
                   {"150"},
                   {"1", "2"}},
        ChoiceCase{"step_past_the_last_value",
                   {"--length", "1190:1205:10", "--load", "1", "--rows", "1"},
                   12,
                   kAllGrades,
                   {"1"}},
        ChoiceCase{"whole_bounds_with_a_step",
                   {"--length", "120:1200:1080", "--load", "1:1000:999", "--grade", "400",
                    "--rows", "1"},
                   4,
                   {"400"},
                   {"1"}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// Bad command lines: exit 2, nothing on stdout, the message names the option
// and what is wrong with it.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> mentions;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class TableUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(TableUsage, FailsBeforeAnyOutput) {
  const UsageCase& c = GetParam();
  const Outcome o = Table(c.args);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  for (const std::string& m : c.mentions)
    EXPECT_NE(o.err.find(m), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, TableUsage,
    testing::Values(
        UsageCase{"workbook_on_stdout",
                  {"--length", "600", "--load", "1", "--xlsx", "-"},
                  {"--xlsx", "стандартный вывод"}},
        UsageCase{
            "from_after_to", {"--length", "500:120", "--load", "1"}, {"--length", "500:120"}},
        UsageCase{
            "zero_step", {"--length", "120:1200:0", "--load", "1"}, {"--length", "120:1200:0"}},
        UsageCase{"negative_step", {"--length", "120:1200:-5", "--load", "1"}, {"--length"}},
        UsageCase{"colons_only", {"--length", "::", "--load", "1"}, {"--length", "::"}},
        UsageCase{"empty", {"--length", "", "--load", "1"}, {"--length"}},
        UsageCase{"empty_part", {"--length", "120:", "--load", "1"}, {"--length", "120:"}},
        UsageCase{
            "four_parts", {"--length", "720", "--load", "1:2:3:4"}, {"--load", "1:2:3:4"}},
        UsageCase{"not_a_number", {"--length", "720", "--load", "1:ten"}, {"--load", "1:ten"}},
        UsageCase{"decimal_point", {"--length", "720.5", "--load", "1"}, {"--length", "720.5"}},
        UsageCase{"overflow",
                  {"--length", "120:99999999999", "--load", "1"},
                  {"--length", "99999999999"}},
        UsageCase{"missing_load", {"--length", "720"}, {"--load"}},
        UsageCase{"unknown_grade",
                  {"--length", "720", "--load", "1", "--grade", "500"},
                  {"--grade", "500"}},
        UsageCase{
            "unknown_rows", {"--length", "720", "--load", "1", "--rows", "3"}, {"--rows", "3"}},
        UsageCase{"zero_threads",
                  {"--length", "720", "--load", "1", "--threads", "0"},
                  {"--threads", "0"}},
        UsageCase{"threads_not_a_number",
                  {"--length", "720", "--load", "1", "--threads", "two"},
                  {"--threads", "two"}},
        UsageCase{"both_progress_flags",
                  {"--length", "720", "--load", "1", "--progress", "--no-progress"},
                  {"--progress"}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, TableUsage,
    testing::Values(
        UsageCase{
            "length_below", {"--length", "119:200", "--load", "1"}, {"--length", "119", "120"}},
        UsageCase{"length_above",
                  {"--length", "1000:1201", "--load", "1"},
                  {"--length", "1201", "1200"}},
        UsageCase{"length_stepped_above",
                  {"--length", "120:1300:100", "--load", "1"},
                  {"--length", "1220", "1200"}},
        UsageCase{"load_zero", {"--length", "720", "--load", "0:10"}, {"--load", "0", "1"}},
        UsageCase{"load_negative", {"--length", "720", "--load", "-5"}, {"--load", "-5", "1"}},
        UsageCase{
            "load_above", {"--length", "720", "--load", "1001"}, {"--load", "1001", "1000"}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(TableCommand, ProgressGoesToStderrAndEndsItsLine) {
  const std::vector<std::string> args = {"--length", "120:1200:100", "--load", "1:1000:100"};
  const Outcome quiet = Table(args);
  EXPECT_EQ(quiet.err, "") << "progress is off when stderr is not the terminal";

  std::vector<std::string> withBar = args;
  withBar.push_back("--progress");
  const Outcome shown = Table(withBar);
  EXPECT_EQ(shown.code, 0);
  EXPECT_TRUE(shown.out == quiet.out);
  ASSERT_FALSE(shown.err.empty());
  EXPECT_EQ(shown.err.front(), '\r');
  EXPECT_EQ(shown.err.back(), '\n');
  EXPECT_NE(shown.err.find("100%"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("/с"), std::string::npos) << shown.err;
}

} // namespace
} // namespace rigel::cli

namespace rigel::cli {
namespace {

// -o names a file that is complete or not made: the bytes stdout would get,
// and no file (nor a temporary beside it) when a value is refused.
TEST(TableCommand, OutputFileHoldsWhatStdoutWouldGet) {
  char pattern[] = "/tmp/rigel-table-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string file = (dir / "t.csv").string();
  const std::vector<std::string> args = {"--length", "300:900:300", "--load", "100", "--excel"};
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"-o", file});
  const Outcome written = Table(toFile);
  EXPECT_EQ(written.code, 0);
  EXPECT_EQ(written.out, "");
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, Table(args).out);
  std::filesystem::remove(file);
  std::vector<std::string> refused = toFile;
  refused.insert(refused.end(), {"--threads", "0"});
  EXPECT_EQ(Table(refused).code, 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rigel::cli
