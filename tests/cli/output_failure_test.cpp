#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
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

// One message line: "rigel-cli: …" in Russian, nothing else.
void ExpectOneRussianLine(const std::string& err) {
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.starts_with("rigel-cli: ")) << err;
  EXPECT_NE(err.find("\xD0"), std::string::npos) << err; // Cyrillic
  EXPECT_EQ(err.find("No space"), std::string::npos) << err;
  EXPECT_EQ(err.find("Bad file"), std::string::npos) << err;
}

// Every line of a CSV table has all sixteen fields and the text ends in a
// newline: a reader never sees a cut row.
void ExpectWholeRows(const std::string& csv) {
  if (csv.empty())
    return;
  EXPECT_EQ(csv.back(), '\n');
  std::istringstream in(csv);
  int line = 0;
  for (std::string row; std::getline(in, row); ++line)
    ASSERT_EQ(std::count(row.begin(), row.end(), ','), 15) << "line " << line << ": " << row;
}

class ScratchDir : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-output-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// What a command writes to: standard output (a report or a table, which
// keeps whole rows), or a file it is given by name ({FILE}); {IN} is a
// small batch input.
enum class Into { Stdout, TableStdout, NamedFile };

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  Into into = Into::Stdout;
  const char* ext = ""; // a named file's, which may choose its format
  int failCode = 1;
};

const OutputCase kOutputs[] = {
    {"Report", {}},
    {"Json", {"--json"}},
    {"Help", {"--help"}},
    {"Version", {"--version"}},
    {"SmallTable", {"table", "--length", "120:130", "--load", "1:3"}, Into::TableStdout},
    {"Batch", {"batch", "{IN}"}},
    {"BatchFile", {"batch", "{IN}", "-o", "{FILE}"}, Into::NamedFile, ".csv"},
    {"BatchXlsx", {"batch", "{IN}", "--xlsx", "{FILE}"}, Into::NamedFile, ".xlsx"},
    {"TableXlsx",
     {"table", "--length", "120:130", "--load", "1:3", "--xlsx", "{FILE}"},
     Into::NamedFile,
     ".xlsx"},
    {"SheetPdf", {"sheet", "-o", "{FILE}"}, Into::NamedFile, ".pdf"},
};

struct FailureCase {
  const char* name;
  Stdout how;
};

const FailureCase kFailures[] = {
    {"DevFull", Stdout::DevFull},
    {"ClosedStdout", Stdout::Closed},
    {"FileSizeLimit", Stdout::SizeLimit},
};

class OutputFailure
    : public ScratchDir,
      public ::testing::WithParamInterface<std::tuple<OutputCase, FailureCase>> {
protected:
  std::vector<std::string> Args(const OutputCase& c, const std::string& file) const {
    std::ofstream(dir_ / "in.csv") << "length_cm,load_kn\n720,130\n600,200\n";
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "{IN}")
        a = dir_ / "in.csv";
      else if (a == "{FILE}")
        a = file;
    }
    return args;
  }
};

// A failed output is never a success: exit 1 with one Russian line. Under a
// size limit (10 bytes, inside the first line of every output) standard
// output is left empty or with whole rows, and a named file keeps its old
// text with no temporary beside it. A named file is written whole when only
// standard output is closed.
TEST_P(OutputFailure, ExitsOneWithOneRussianLine) {
  const auto& [output, failure] = GetParam();
  const fs::path out = dir_ / "out";
  if (output.into != Into::NamedFile) {
    const ProcessRun run = RunTool(Args(output, ""), failure.how, out, 10);
    EXPECT_EQ(run.code, 1) << run.err;
    ExpectOneRussianLine(run.err);
    if (failure.how == Stdout::SizeLimit) {
      const std::string text = ReadAll(out);
      if (output.into == Into::TableStdout)
        ExpectWholeRows(text);
      else
        EXPECT_EQ(text, "") << "a half output is left in the file";
    }
    return;
  }

  // The sheet is drawn by a Qt program of its own, built with the window.
  if (output.args.front() == "sheet" &&
      !fs::exists(fs::path(RIGEL_CLI_PATH).parent_path() / "rigel-sheet"))
    GTEST_SKIP() << "rigel-sheet is not built";
  const fs::path named = dir_ / (std::string("out") + output.ext);
  std::ofstream(named) << "old";
  switch (failure.how) {
  case Stdout::DevFull: {
    // A link, so the name still tells the format.
    const fs::path full = dir_ / (std::string("full") + output.ext);
    fs::create_symlink("/dev/full", full);
    const ProcessRun run = RunTool(Args(output, full), Stdout::File, "/dev/null");
    EXPECT_EQ(run.code, output.failCode) << run.err;
    ExpectOneRussianLine(run.err);
    break;
  }
  case Stdout::Closed: {
    const ProcessRun run = RunTool(Args(output, named), Stdout::Closed);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_GT(ReadAll(named).size(), 10u);
    break;
  }
  default: {
    const ProcessRun run = RunTool(Args(output, named), Stdout::SizeLimit, "/dev/null", 10);
    EXPECT_EQ(run.code, output.failCode) << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_EQ(ReadAll(named), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << "a temporary is left";
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputFailure,
                         ::testing::Combine(::testing::ValuesIn(kOutputs),
                                            ::testing::ValuesIn(kFailures)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class ReaderGone : public ::testing::TestWithParam<OutputCase> {};

// A reader that went away is not shouted about; only the table, which is
// read by the line, counts it as done.
TEST_P(ReaderGone, QuietAndNotASuccessUnlessTable) {
  const ProcessRun run = RunTool(GetParam().args, Stdout::ReaderGone);
  EXPECT_EQ(run.code, GetParam().into == Into::TableStdout ? 0 : 1);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReaderGone, ::testing::ValuesIn(kOutputs, kOutputs + 5),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<std::string> kBigTable = {"table", "--length",  "120:1200", "--load",
                                            "1:5",   "--threads", "2"};

TEST_F(ScratchDir, TableUnderAFileSizeLimitKeepsWholeRows) {
  const fs::path file = dir_ / "table.csv";
  const ProcessRun run = RunTool(kBigTable, Stdout::SizeLimit, file, 64 * 1024);
  EXPECT_EQ(run.code, 1);
  ExpectOneRussianLine(run.err);
  const std::string csv = ReadAll(file);
  EXPECT_GT(csv.size(), 60'000u); // cut back to the last row, not to nothing
  EXPECT_LE(csv.size(), 64u * 1024);
  ExpectWholeRows(csv);
}

// A tiny file system of its own; needs root (CAP_SYS_ADMIN), else skipped.
TEST_F(ScratchDir, TableIntoAFullFileSystemKeepsWholeRows) {
  const fs::path mnt = dir_ / "mnt";
  fs::create_directory(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const ProcessRun run = RunTool(kBigTable, Stdout::File, mnt / "table.csv");
  const std::string csv = ReadAll(mnt / "table.csv");
  ::umount(mnt.c_str());
  EXPECT_EQ(run.code, 1);
  ExpectOneRussianLine(run.err);
  EXPECT_NE(run.err.find("нет места на устройстве"), std::string::npos) << run.err;
  EXPECT_GT(csv.size(), 30'000u);
  ExpectWholeRows(csv);
}

} // namespace
} // namespace rigel::cli
