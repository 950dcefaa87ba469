// The span and the one-figure load of a section of one's own, against the
// real process: outside the range a usage error naming the option (exit 2,
// nothing written); without a section the original method's message, exit 1.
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

constexpr const char* kOriginalRangeError =
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть границы, "
    "соблюдайте их!\n";

struct RangeCase {
  const char* name;
  std::vector<std::string> args; // {S}: a section of one's own
  int code;
  const char* err; // the whole of stderr
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

const RangeCase kCases[] = {
    {"CheckLoadZero",
     {"check", "{S}", "--load", "0"},
     2,
     "rigel-cli: --load: «0» — от 1 до 1000 кН/м\n"},
    {"CheckLoadBelowOne",
     {"check", "{S}", "--load", "0,5"},
     2,
     "rigel-cli: --load: «0,5» — от 1 до 1000 кН/м\n"},
    {"CheckLoadJustOver",
     {"check", "{S}", "--load", "1000,5"},
     2,
     "rigel-cli: --load: «1000,5» — от 1 до 1000 кН/м\n"},
    {"CheckLoadFarOver",
     {"check", "{S}", "--load", "5000", "--json"},
     2,
     "rigel-cli: --load: «5000» — от 1 до 1000 кН/м\n"},
    {"CheckLengthShort",
     {"check", "{S}", "--length", "119"},
     2,
     "rigel-cli: --length: «119» — от 120 до 1200 см\n"},
    {"CheckLengthLong",
     {"check", "{S}", "--length", "1201", "--json"},
     2,
     "rigel-cli: --length: «1201» — от 120 до 1200 см\n"},
    // The span is judged before the load, as the original method does.
    {"CheckBothOut",
     {"check", "{S}", "--length", "100", "--load", "0"},
     2,
     "rigel-cli: --length: «100» — от 120 до 1200 см\n"},
    {"SheetLoad",
     {"sheet", "{S}", "--load", "0,5", "-o", "{DIR}/s.pdf"},
     2,
     "rigel-cli: --load: «0,5» — от 1 до 1000 кН/м\n"},
    {"DiagramLoad",
     {"diagram", "{S}", "--load", "1000,5", "-o", "{DIR}/d.svg"},
     2,
     "rigel-cli: --load: «1000,5» — от 1 до 1000 кН/м\n"},
    {"DrawingLength",
     {"drawing", "{S}", "--length", "1300", "-o", "{DIR}/k.dxf"},
     2,
     "rigel-cli: --length: «1300» — от 120 до 1200 см\n"},
    // Without a section the original method's message stays as it was.
    {"OriginalCheckLength", {"check", "--length", "1300"}, 1, kOriginalRangeError},
    {"OriginalCheckLoad", {"check", "--load", "0"}, 1, kOriginalRangeError},
    {"OriginalReportLoad", {"--load", "1001"}, 1, kOriginalRangeError},
    {"OriginalSheetLength",
     {"sheet", "--length", "119", "-o", "{DIR}/s.pdf"},
     1,
     "rigel-cli: Вы ввели недопустимые значения ввода!, рядом с входными данными есть "
     "границы, соблюдайте их!\n"},
};

class SectionRange : public ::testing::TestWithParam<RangeCase> {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-range-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Placed(const std::vector<std::string>& args) const {
    std::vector<std::string> placed;
    for (std::string a : args) {
      if (a == "{S}") {
        placed.insert(placed.end(),
                      {"--section", "300x600", "--bars", "4x20", "--stirrups", "2x8@200"});
        continue;
      }
      if (const std::size_t at = a.find("{DIR}"); at != std::string::npos)
        a.replace(at, 5, dir_.string());
      placed.push_back(a);
    }
    return placed;
  }
  fs::path dir_;
};

TEST_P(SectionRange, OneLineTheRightExitNothingWritten) {
  const RangeCase& c = GetParam();
  const fs::path out = dir_ / "stdout";
  const ProcessRun run = RunTool(Placed(c.args), Stdout::File, out.string());
  EXPECT_EQ(run.code, c.code);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(fs::file_size(out), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionRange, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The bounds themselves are checked, not refused.
TEST(SectionRangeBounds, EndsAreAccepted) {
  for (const std::vector<std::string>& extra : {std::vector<std::string>{"--load", "1"},
                                                {"--load", "1000"},
                                                {"--length", "120"},
                                                {"--length", "1200", "--load", "1"}}) {
    std::vector<std::string> args = {"check", "--section",  "300x600", "--bars",
                                     "4x20",  "--stirrups", "2x8@200", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessRun run = RunTool(args, Stdout::File, "/dev/null");
    EXPECT_TRUE(run.code == 0 || run.code == 3)
        << extra[0] << ' ' << extra[1] << ": " << run.err;
    EXPECT_EQ(run.err, "");
  }
}

} // namespace
} // namespace rigel::cli
