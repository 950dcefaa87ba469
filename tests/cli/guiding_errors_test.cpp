// What the real process prints for a mistyped command line: the word typed,
// the nearest known one, and in a value's error what the field wants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/cli/process_run.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::ProcessRun;
using test_support::RunTool;
using test_support::Stdout;

// `args` may hold {DIR}. `err` may hold {DIR} and {LIST}, and both are filled in by Placed before
// use.
struct GuidingCase {
  const char* name;
  std::vector<std::string> args;
  const char* err; // the whole of stderr, after "rigel-cli: "
};

// Names a failing case by its name instead of by its bytes.
void PrintTo(const GuidingCase& c, std::ostream* os) { *os << c.name; }

// {LIST}: the commands, as every unknown command's line ends.
const char* const kCommandList =
    "Команды: report, section, table, batch, sheet, check, design, drawing, diagram, help "
    "(rigel-cli --help)";

// Where the arguments start with an option, the message names the report command. The "--lenght"
// and "-V" cases show that.
const GuidingCase kCases[] = {
    {"MisspeltOption",
     {"--lenght", "600"},
     "неизвестный параметр --lenght команды report — возможно, --length?"},
    {"MisspeltOptionWithItsValueJoined",
     {"check", "--secton=300x600"},
     "неизвестный параметр --secton команды check — возможно, --section?"},
    {"OptionAfterGoodOnes",
     {"design", "--length", "600", "--stell-price", "20"},
     "неизвестный параметр --stell-price команды design — возможно, --steel-price?"},
    {"OptionOfAnotherCommand",
     {"report", "--section", "300x600"},
     "неизвестный параметр --section команды report (параметры: rigel-cli report --help)"},
    {"OneLetterIsNotGuessed",
     {"-V"},
     "неизвестный параметр -V команды report (параметры: rigel-cli report --help)"},
    {"StrayValue",
     {"report", "600"},
     "лишний аргумент «600»: команда report его не принимает (rigel-cli report --help)"},
    {"MisspeltCommand", {"chek"}, "неизвестная команда «chek» — возможно, check? {LIST}"},
    {"UnknownCommand", {"print"}, "неизвестная команда «print». {LIST}"},
    {"HelpOfAMisspeltCommand",
     {"help", "drawings"},
     "неизвестная команда «drawings» — возможно, drawing? {LIST}"},
    {"LengthNotWhole",
     {"--length", "12,5"},
     "--length: длина — целое число сантиметров от 120 до 1200: «12,5»"},
    {"DesignLengthNotANumber",
     {"design", "--length", "шесть"},
     "--length: длина — целое число сантиметров от 120 до 1200: «шесть»"},
    {"ThreadsNotWhole",
     {"table", "--length", "300", "--load", "100", "--threads", "2.5"},
     "--threads: потоков — целое число от 1 до 256: «2.5»"},
    {"GradeNotInTheList",
     {"--grade", "М500"},
     "--grade: «М500» — нет в списке марок (150, 200, 250, 300, 350, 400)"},
    {"TableWorkbookOldExtension",
     {"table", "--length", "300", "--load", "100", "--xlsx", "{DIR}/out.xls"},
     "--xlsx: «{DIR}/out.xls» — нужен файл .xlsx (книга Excel 2007 и новее)"},
    {"TableCsvAndWorkbook",
     {"table", "--length", "300", "--load", "100", "-o", "{DIR}/t.csv", "--xlsx",
      "{DIR}/t.xlsx"},
     "параметры несовместимы (--xlsx несовместим с --output)"},
};

// Each case runs in a fresh temporary directory, removed with everything in it afterwards.
class GuidingErrors : public ::testing::TestWithParam<GuidingCase> {
protected:
  void SetUp() override {
    // `mkdtemp` rewrites the XXXXXX in place, so the template has to be a writable array.
    char name[] = "/tmp/rigel-guiding-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Placed(std::string s) const {
    // Every {DIR} is replaced, since one case holds two of them.
    for (std::size_t at; (at = s.find("{DIR}")) != std::string::npos;)
      s.replace(at, 5, dir_.string());
    // Only the first {LIST} is replaced; each message ends with at most one.
    if (const std::size_t at = s.find("{LIST}"); at != std::string::npos)
      s.replace(at, 6, kCommandList);
    return s;
  }
  fs::path dir_;
};

// Exit 2, one line, nothing made.
TEST_P(GuidingErrors, NameWhatWasTypedAndWhatIsWanted) {
  const GuidingCase& c = GetParam();
  std::vector<std::string> args;
  for (const std::string& a : c.args)
    args.push_back(Placed(a));
  // Stdout goes to a file inside the directory, so its size shows whether anything was printed.
  const fs::path out = dir_ / "stdout";
  const ProcessRun run = RunTool(args, Stdout::File, out.string());
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "rigel-cli: " + Placed(c.err) + "\n");
  // A usage error prints nothing to stdout.
  EXPECT_EQ(fs::file_size(out), 0u);
  // The only entry in the directory is the stdout file, so no `.xls`, `.csv` or `.xlsx` was
  // created.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Lines, GuidingErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rigel::cli
