// The commands that hand their pages to the sheet program (diagram and
// drawing as PDF or PNG, batch --sheets and --drawings): a copy of rigel-cli
// beside a stand-in that records what it was given and exits as told. Its
// arguments, its standard input and its exit code are the command's; a
// missing or unstartable program is one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;

struct Handover {
  const char* name;
  std::string command;                // after rigel-cli, in the folder
  std::vector<std::string> arguments; // what the program is given
  std::size_t inputLines;             // of JSON on its standard input
  // The command's exit when the program exits 7, and its last line then.
  int failedExit;
  const char* failedLine;
};

void PrintTo(const Handover& h, std::ostream* os) { *os << h.name; }

class SheetProgram : public ::testing::TestWithParam<Handover> {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rigel-sheet-program-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(RIGEL_CLI_PATH, dir_ / "rigel-cli");
    fs::permissions(dir_ / "rigel-cli", fs::perms::owner_all);
    std::ofstream(dir_ / "list.csv") << "length_cm;load_kn\n720;130\n600;60\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stand-in: its arguments a line each, its input kept, exit `code`.
  void StandIn(int code, const std::string& interpreter = "/bin/sh") const {
    const fs::path p = dir_ / "rigel-sheet";
    std::ofstream(p) << "#!" << interpreter << "\nprintf '%s\\n' \"$@\" > \"" << Path("args")
                     << "\"\ncat > \"" << Path("stdin") << "\"\nexit " << code << "\n";
    fs::permissions(p, fs::perms::owner_all);
  }

  struct Run {
    int code;
    std::string err;
  };
  Run Cli(const std::string& command) const {
    const std::string line = "cd '" + dir_.string() + "' && ./rigel-cli " + command +
                             " >/dev/null 2>'" + Path("err") + "' </dev/null";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(Path("err"))};
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
      lines.push_back(l);
    return lines;
  }

  fs::path dir_;
};

TEST_P(SheetProgram, GetsItsArgumentsAndRequestAndGivesItsExit) {
  const Handover& h = GetParam();
  StandIn(0);
  const Run ok = Cli(h.command);
  EXPECT_EQ(ok.code, 0) << ok.err;
  std::vector<std::string> expected = {"--caller", "rigel-cli"};
  expected.insert(expected.end(), h.arguments.begin(), h.arguments.end());
  EXPECT_EQ(Lines(Slurp(Path("args"))), expected);
  const std::vector<std::string> input = Lines(Slurp(Path("stdin")));
  ASSERT_EQ(input.size(), h.inputLines);
  for (const std::string& l : input)
    EXPECT_TRUE(l.starts_with("{") && l.ends_with("}")) << l;

  StandIn(7);
  const Run failed = Cli(h.command);
  EXPECT_EQ(failed.code, h.failedExit);
  if (h.failedLine) {
    EXPECT_NE(failed.err.find(h.failedLine), std::string::npos) << failed.err;
  }
}

TEST_P(SheetProgram, MissingOrUnstartableIsOneLine) {
  const Handover& h = GetParam();
  const bool batch = h.command.starts_with("batch");
  const Run missing = Cli(h.command);
  EXPECT_EQ(missing.code, batch ? 2 : 3);
  EXPECT_EQ(Lines(missing.err).size(), 1u) << missing.err;
  EXPECT_NE(missing.err.find("не найдена программа rigel-sheet"), std::string::npos)
      << missing.err;

  StandIn(0, "/nonexistent/interpreter");
  const Run broken = Cli(h.command);
  EXPECT_NE(broken.code, 0);
  EXPECT_NE(broken.err.find("rigel-cli: не удалось запустить"), std::string::npos)
      << broken.err;
}

INSTANTIATE_TEST_SUITE_P(
    EachCommand, SheetProgram,
    ::testing::Values(
        Handover{
            "Diagram", "diagram -o m.png", {"--diagram", "-", "-o", "m.png"}, 1, 7, nullptr},
        Handover{"DiagramByCode",
                 "diagram --by-code --width 400 -o m.pdf",
                 {"--diagram", "-", "-o", "m.pdf"},
                 1,
                 7,
                 nullptr},
        Handover{"Drawing",
                 "drawing --separator . -o d.pdf",
                 {"--drawings", "-", "--separator", ".", "-o", "d.pdf"},
                 1,
                 7,
                 nullptr},
        Handover{"BatchSheets",
                 "batch list.csv --sheets s.pdf",
                 {"--designs", "-", "-o", "s.pdf"},
                 2,
                 1,
                 "rigel-cli: batch: расчетные листы не записаны\n"},
        Handover{"BatchDrawings",
                 "batch list.csv --by-code --drawings d.pdf",
                 {"--drawings", "-", "-o", "d.pdf"},
                 2,
                 1,
                 "rigel-cli: batch: чертежи не записаны\n"}),
    [](const ::testing::TestParamInfo<Handover>& i) { return std::string(i.param.name); });

} // namespace
} // namespace rigel::cli
