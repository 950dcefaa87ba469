#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/cli/process_run.h"
#include "tests/io/read_all.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::ProcessRun;
using test_support::ReadAll;
using test_support::Started;
using test_support::StartTool;
using test_support::Stdout;
using test_support::WaitTool;

// A long run's output: {IN} is a batch input of `rows` rows, {OUT} the
// target in a folder of its own. A helper's output is written by
// rigel-sheet, started once every row is designed.
struct SignalOutput {
  const char* name;
  std::vector<std::string> args;
  const char* target;
  int rows = 200000;
  bool existed = false; // the target holds an old text before the run
  bool helper = false;
};

const std::vector<std::string> kBigTable = {"table", "--length", "120:1200", "--load",
                                            "1:500", "--grade",  "400",      "--rows",
                                            "1",     "--xlsx",   "{OUT}"};

const SignalOutput kOutputs[] = {
    {"BatchCsv", {"batch", "{IN}", "-o", "{OUT}"}, "rows.csv"},
    {"BatchCsvOverOld", {"batch", "{IN}", "-o", "{OUT}"}, "rows.csv", 200000, true},
    {"BatchXlsx", {"batch", "{IN}", "--xlsx", "{OUT}"}, "rows.xlsx"},
    {"BatchXlsxOverOld", {"batch", "{IN}", "--xlsx", "{OUT}"}, "rows.xlsx", 200000, true},
    {"TableXlsx", kBigTable, "table.xlsx"},
    {"BatchSheets", {"batch", "{IN}", "--sheets", "{OUT}"}, "sheets.pdf", 3000, false, true},
    {"BatchDrawings",
     {"batch", "{IN}", "--drawings", "{OUT}"},
     "drawings.pdf",
     3000,
     true,
     true},
};

struct Signal {
  const char* name;
  int number;
};

const Signal kSignals[] = {{"Int", SIGINT}, {"Term", SIGTERM}, {"Hup", SIGHUP}};

class SignalDuringOutput : public ::testing::TestWithParam<std::tuple<SignalOutput, Signal>> {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-signal-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    fs::create_directory(dir_ / "out");
    fs::create_directory(dir_ / "tmp");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteInput(int rows) const {
    std::ofstream in(dir_ / "in.csv");
    in << "Марка;Пролет, см;Нагрузка, кН/м\n";
    for (int i = 0; i < rows; ++i)
      in << "Б-" << i << ';' << 400 + i * 37 % 500 << ';' << 20 + i * 53 % 180 << '\n';
  }

  std::vector<std::string> Args(const SignalOutput& c) const {
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      a = a == "{IN}" ? (dir_ / "in.csv").string() : a == "{OUT}" ? Target(c).string() : a;
    return args;
  }
  fs::path Target(const SignalOutput& c) const { return dir_ / "out" / c.target; }

  // Polls until ready() or a minute has gone.
  template <typename Ready> static bool WaitFor(Ready ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > end)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  bool TemporaryBeside(const SignalOutput& c) const {
    const std::string prefix = std::string(".") + c.target + ".";
    for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "out"))
      if (e.path().filename().string().starts_with(prefix))
        return true;
    return false;
  }

  // The first child of pid (rigel-sheet), or -1.
  static pid_t ChildOf(pid_t pid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    std::ifstream children(task + "/children");
    pid_t child = -1;
    children >> child;
    return child;
  }

  fs::path dir_;
};

// A run ended by a signal leaves no temporary, its own or the helper's, and
// no helper behind; the target is not made, or keeps its old text; and the
// signal ends the process as it would have without cleaning up.
TEST_P(SignalDuringOutput, LeavesNothingBehind) {
  const auto& [output, signal] = GetParam();
  if (output.helper && !fs::exists(fs::path(RIGEL_CLI_PATH).parent_path() / "rigel-sheet"))
    GTEST_SKIP() << "rigel-sheet is not built";
  WriteInput(output.rows);
  const std::string old = "старый файл\n";
  if (output.existed)
    std::ofstream(Target(output)) << old;

  const Started started = StartTool(Args(output), Stdout::File, dir_ / "stdout", 0,
                                    {"TMPDIR=" + (dir_ / "tmp").string()});
  pid_t helper = -1;
  const bool running = output.helper
                           ? WaitFor([&] { return (helper = ChildOf(started.pid)) > 0; })
                           : WaitFor([&, &o = output] { return TemporaryBeside(o); });
  ::kill(started.pid, signal.number);
  const ProcessRun run = WaitTool(started);
  ASSERT_TRUE(running) << "the run never got to its output: " << run.err;

  EXPECT_TRUE(run.code == -signal.number || run.code == 128 + signal.number)
      << "exit " << run.code << ": " << run.err;
  if (helper > 0) {
    EXPECT_TRUE(::kill(helper, 0) != 0 && errno == ESRCH) << "rigel-sheet outlived rigel-cli";
  }
  std::vector<std::string> left;
  for (const fs::path& folder : {dir_ / "out", dir_ / "tmp"})
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      // Qt's runtime folder, made by rigel-sheet when no session gives one.
      if (name.starts_with("runtime-") || (output.existed && e.path() == Target(output)))
        continue;
      left.push_back(name);
    }
  EXPECT_TRUE(left.empty()) << "left: " << ::testing::PrintToString(left);
  if (output.existed) {
    EXPECT_EQ(ReadAll(Target(output)), old);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, SignalDuringOutput,
                         ::testing::Combine(::testing::ValuesIn(kOutputs),
                                            ::testing::ValuesIn(kSignals)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

} // namespace
} // namespace rigel::cli
