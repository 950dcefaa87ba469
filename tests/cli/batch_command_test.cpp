// The batch command end to end, in-process: files in, CSV out, exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tables/csv_tokens.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Outcome;

// A scratch folder of the test's own, removed with everything in it.
class BatchCommand : public testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/rigel-batch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files_)
      std::remove(f.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Path(const std::string& name) {
    files_.push_back(dir_ + "/" + name);
    return files_.back();
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

private:
  std::string dir_;
  std::vector<std::string> files_;
};

// Every record as a map from header name to cell.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv,
                                                        char delimiter = ',') {
  tables::CsvTokenizer tokens(csv, delimiter);
  tables::CsvRecord header, r;
  EXPECT_TRUE(tokens.Next(header));
  std::vector<std::map<std::string, std::string>> rows;
  while (tokens.Next(r)) {
    EXPECT_FALSE(r.strayQuote);
    EXPECT_EQ(r.fields.size(), header.fields.size());
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.fields.size() && i < r.fields.size(); ++i)
      row[header.fields[i]] = r.fields[i];
  }
  return rows;
}

class BatchRoundTrip : public BatchCommand, public testing::WithParamInterface<const char*> {};

// The checks too: the batch works them out for the same exposure.
TEST_P(BatchRoundTrip, TableOutputComesBackWithTheSameResultsBitForBit) {
  const Outcome table =
      test_support::Cli({"table", "--length", "120:1200:97", "--load", "1:1000:111",
                         "--no-progress", "--with-checks", "--exposure", GetParam()});
  ASSERT_EQ(table.code, 0);
  const Outcome batch =
      test_support::Cli({"batch", File("table.csv", table.out), "--exposure", GetParam()});
  EXPECT_EQ(batch.code, 0) << batch.err;
  EXPECT_EQ(batch.err, "");
  // Same columns, same order, the error column last and empty.
  const std::string header = table.out.substr(0, table.out.find('\n'));
  EXPECT_EQ(batch.out.substr(0, batch.out.find('\n')), header + ",error");
  const auto want = Records(table.out);
  const auto got = Records(batch.out);
  ASSERT_EQ(got.size(), want.size());
  ASSERT_EQ(want.size(), 12u * 10u * 12u);
  for (std::size_t i = 0; i < want.size(); ++i) {
    for (const auto& [column, cell] : want[i])
      EXPECT_EQ(got[i].at(column), cell) << "row " << i << " column " << column;
    EXPECT_EQ(got[i].at("error"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Exposures, BatchRoundTrip, testing::Values("indoor", "ground"));

TEST_F(BatchCommand, PlainTableGainsTheChecksBeforeTheError) {
  const Outcome table = test_support::Cli({"table", "--length", "720", "--load", "130"});
  const Outcome batch = test_support::Cli({"batch", File("table.csv", table.out)});
  ASSERT_EQ(batch.code, 0) << batch.err;
  const std::string header = table.out.substr(0, table.out.find('\n'));
  EXPECT_EQ(
      batch.out.substr(0, batch.out.find('\n')),
      header +
          ",bars_fit,rows_needed,centroid_depth_needed,reinforcement_ratio,stirrups_ok,error");
}

TEST_F(BatchCommand, MissingColumnsTakeTheDefaultsAndShowThem) {
  const std::string in = File("in.csv", "Марка;Пролет, см;Нагрузка, кН/м\nБ-1;720;130\n");
  const Outcome o =
      test_support::Cli({"batch", in, "--grade-default", "300", "--rows-default", "2"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("Марка"), "Б-1");
  EXPECT_EQ(rows[0].at("grade"), "300");
  EXPECT_EQ(rows[0].at("rows"), "2");
  const Outcome table = test_support::Cli(
      {"table", "--length", "720", "--load", "130", "--grade", "300", "--rows", "2"});
  const auto want = Records(table.out);
  for (const char* column : {"height", "steel_area", "stirrup_step", "step_force_req"})
    EXPECT_EQ(rows[0].at(column), want[0].at(column)) << column;
}

TEST_F(BatchCommand, SomeRowsFailedExitsOneAndKeepsEveryRowInOrder) {
  const std::string in = File(
      "in.csv", "Марка;Пролет, см;Нагрузка, кН/м\nБ-1;720;130\nБ-2;12,5;130\nБ-3;600;500\n");
  const Outcome o = test_support::Cli({"batch", in});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "rigel-cli: batch: не рассчитано строк: 1 из 3 (причины в столбце error)\n");
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("Марка"), "Б-1");
  EXPECT_EQ(rows[1].at("Марка"), "Б-2");
  EXPECT_EQ(rows[1].at("Пролет, см"), "12,5");
  EXPECT_EQ(rows[1].at("height"), "");
  EXPECT_EQ(rows[1].at("error"), "строка 3: длина «12,5» см — не целое число (расчет ведется в "
                                 "целых)");
  EXPECT_EQ(rows[2].at("Марка"), "Б-3");
  EXPECT_EQ(rows[2].at("error"), "");
  EXPECT_NE(rows[2].at("height"), "");
}

TEST_F(BatchCommand, ExcelDialect) {
  const std::string in = File("in.csv", "mark,length_cm,load_kn\n\"Б;1\",720,130\n");
  const Outcome o = test_support::Cli({"batch", in, "--excel"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out,
            "\xEF\xBB\xBFmark;length_cm;load_kn;grade;rows;rejected_trials;height;width;volume;"
            "moment;steel_area;bar_diameter;shear;stirrup_step;step_force;shear_rest;"
            "step_force_req;bars_fit;rows_needed;centroid_depth_needed;reinforcement_ratio;"
            "stirrups_ok;error\r\n"
            "\"Б;1\";720;130;400;1;0;0,7154009692671812;0,3577004846335906;1,8424747685823206;"
            "840,294;4789,261726585889;32;466,83;0,25;172,02599999999998;219,43252396797274;"
            "171,3243221813609;0;2;0,048;0,021066763022777518;0;\r\n");
}

TEST_F(BatchCommand, OutputFileReplacedWholeAndStdoutLeftEmpty) {
  const std::string in = File("in.csv", "length_cm,load_kn\n720,130\n");
  const std::string out = File("out.csv", "old contents");
  const Outcome o = test_support::Cli({"batch", in, "-o", out});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(Read(out).starts_with("length_cm,load_kn,grade,rows,rejected_trials"));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args; // after "batch FILE"
  const char* message;
};

class BatchUsage : public BatchCommand, public testing::WithParamInterface<UsageCase> {};

TEST_P(BatchUsage, ExitsTwoBeforeWritingAnything) {
  const std::string out = Path("out.csv");
  std::vector<std::string> args = {"batch", File("in.csv", "length_cm,load_kn\n720,130\n"),
                                   "-o", out};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Outcome o = test_support::Cli(args);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find(GetParam().message), std::string::npos) << o.err;
  EXPECT_TRUE(o.err.starts_with("rigel-cli: ")) << o.err;
  EXPECT_EQ(Read(out), "");
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchUsage,
    testing::Values(
        UsageCase{
            "GradeDefaultNotInList", {"--grade-default", "500"}, "--grade-default: «500»"},
        UsageCase{"RowsDefault", {"--rows-default", "3"}, "--rows-default: «3»"},
        UsageCase{"Encoding", {"--encoding", "koi8-r"}, "--encoding: «koi8-r»"},
        UsageCase{"Delimiter", {"--delimiter", "|"}, "--delimiter: «|»"},
        UsageCase{"Exposure", {"--exposure", "sea"}, "--exposure: «sea»"},
        UsageCase{"HeaderWithoutLength", {"--delimiter", ";"}, "нет столбца длины"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchCommand, UnreadableFileExitsTwo) {
  const Outcome o = test_support::Cli({"batch", "/nonexistent/crossbars.csv"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(o.err.starts_with("rigel-cli: batch: не удалось открыть "
                                "«/nonexistent/crossbars.csv»: "))
      << o.err;
}

} // namespace
} // namespace rigel::cli
