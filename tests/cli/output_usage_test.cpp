// The batch's outputs refused before any row is read: the real process, so
// that what rigel-sheet would write to standard output is seen too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/cli/process_run.h"
#include "tests/io/read_all.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::ProcessRun;
using test_support::ReadAll;
using test_support::RunTool;
using test_support::Stdout;

struct OutputUsageCase {
  const char* name;
  std::vector<std::string> args; // after "batch IN"; {DIR} is the scratch folder
  const char* option;            // the one the message names
};

const OutputUsageCase kCases[] = {
    {"SheetsAndCsvOnStdout", {"--sheets", "-", "-o", "-"}, "--sheets"},
    {"CsvAfterSheetsOnStdout", {"-o", "-", "--sheets", "-"}, "--sheets"},
    {"DrawingsAndCsvOnStdout", {"--drawings", "-", "-o", "-"}, "--drawings"},
    {"SheetsAndDrawingsOnStdout",
     {"--xlsx", "{DIR}/rows.xlsx", "--sheets", "-", "--drawings", "-"},
     "--drawings"},
    {"SheetsNotPdf", {"--sheets", "{DIR}/out.txt"}, "--sheets"},
    {"SheetsWithoutExtension", {"-o", "{DIR}/rows.csv", "--sheets", "{DIR}/pdf"}, "--sheets"},
    {"SheetsPdfFolder", {"--sheets", "{DIR}/x.pdf/sheets"}, "--sheets"},
    {"DrawingsSvg", {"--schedule", "-o", "-", "--drawings", "{DIR}/one.svg"}, "--drawings"},
    {"DrawingsEmptyName", {"--drawings", ""}, "--drawings"},
    {"WorkbookOnStdout", {"--xlsx", "-"}, "--xlsx"},
};

class BatchOutputUsage : public ::testing::TestWithParam<OutputUsageCase> {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-usage-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    fs::create_directory(dir_ / "run");
    std::ofstream(dir_ / "in.csv") << "Марка,length_cm,load_kn\nБ-1,720,130\nБ-2,600,200\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A usage error, exit 2 with the option named, before anything is made:
// no bytes on standard output, no file in the folder the outputs name.
TEST_P(BatchOutputUsage, RefusedBeforeAnyWork) {
  std::vector<std::string> args = {"batch", (dir_ / "in.csv").string()};
  for (std::string a : GetParam().args) {
    if (const std::size_t at = a.find("{DIR}"); at != std::string::npos)
      a.replace(at, 5, (dir_ / "run").string());
    args.push_back(a);
  }
  const ProcessRun run = RunTool(args, Stdout::File, dir_ / "stdout");
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_TRUE(run.err.starts_with("rigel-cli: ")) << run.err;
  EXPECT_NE(run.err.find(GetParam().option), std::string::npos) << run.err;
  const std::string out = ReadAll(dir_ / "stdout");
  EXPECT_TRUE(out.empty()) << out.substr(0, 200);
  EXPECT_TRUE(fs::is_empty(dir_ / "run"));
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchOutputUsage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::cli
