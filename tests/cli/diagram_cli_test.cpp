/*
 * Runs the diagram subcommand end to end through test_support::Cli and checks its exit code, its
 * stderr text and the files it writes into a temporary directory that belongs to one test. The
 * DiagramCommand fixture creates that directory in SetUp and deletes it in TearDown, so a refused
 * run can be shown to have left it empty. Run puts "diagram" and the fixed kGiven inputs before
 * any extra options. Other tests build their own argument lists to compare the diagram with what
 * check --json or design --json report. Exit code 2 marks a usage error, 1 a failing input or
 * design, and 0 success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::Cli;
using test_support::Outcome;

// A fully specified beam that FiguresAreTheChecks also passes to check, so both commands work from
// the same inputs; the diagram labels this length as "l = 6 м".
const std::vector<std::string> kGiven = {"--length",   "600",     "--load",  "50",
                                         "--section",  "300x600", "--bars",  "4x20",
                                         "--stirrups", "2x8@150", "--class", "B25"};

class DiagramCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // The name joins the process id and the test name, so concurrent test processes and different
    // tests never write into the same directory.
    dir_ = fs::temp_directory_path() /
           ("rigel-diagram-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // remove_all also runs when a test fails, so files from one run cannot make a later is_empty
  // check fail.
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Reads the whole file in binary mode so the bytes compare exactly; a file that cannot be opened
  // yields an empty string instead of throwing.
  static std::string Slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Arguments go in the order subcommand, kGiven, extra, so the options a test adds always follow
  // the fixed inputs.
  Outcome Run(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"diagram"};
    args.insert(args.end(), kGiven.begin(), kGiven.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return Cli(args);
  }
  fs::path dir_;
};

TEST_F(DiagramCommand, AnUnknownExtensionIsAUsageErrorBeforeAnyWork) {
  // The names cover a wrong extension, no extension, a wrong last extension after ".svg", and DXF,
  // which this command does not offer although drawing does.
  for (const char* name : {"m.doc", "m", "m.dxf", "m.svg.txt"}) {
    // The length is out of range too: the name is judged first.
    const Outcome o = Cli({"diagram", "--length", "99999", "-o", Path(name)});
    // Exit 2 together with the list of accepted extensions shows that the name was rejected before
    // the out-of-range length could give exit 1.
    EXPECT_EQ(o.code, 2) << name;
    EXPECT_NE(o.err.find(".pdf, .svg или .png"), std::string::npos) << o.err;
  }
  EXPECT_TRUE(fs::is_empty(dir_));
  // Without -o there is nowhere to write, so the bare command is a usage error.
  EXPECT_EQ(Cli({"diagram"}).code, 2); // -o is required
}

// The figures written on the diagrams are those check --json gives.
TEST_F(DiagramCommand, FiguresAreTheChecks) {
  std::vector<std::string> check = {"check", "--json"};
  check.insert(check.end(), kGiven.begin(), kGiven.end());
  const Outcome c = Cli(check);
  // Parsing fails loudly if check printed anything but JSON, which keeps the comparisons below
  // meaningful.
  const auto j = nlohmann::json::parse(c.out);
  const Outcome o = Run({"-o", Path("m.svg")});
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string svg = Slurp(Path("m.svg"));
  // Rounds a check figure to two decimals with a comma, the default form of the numbers printed on
  // the diagram.
  const auto n = [&](const char* key) { return RoundStr(j.at(key).get<double>(), 2, ","); };
  EXPECT_NE(svg.find("M_max = " + n("moment_kn_m")), std::string::npos);
  EXPECT_NE(svg.find("M_ult = " + n("m_ult_kn_m")), std::string::npos);
  // The "<" that closes the SVG text element ensures the shear label matches exactly and not as
  // the prefix of a longer number.
  EXPECT_NE(svg.find("Q = " + n("shear_kn") + "<"), std::string::npos);
  // The same shear value must also appear with a minus sign (U+2212, not an ASCII hyphen), as the
  // opposite-signed value on the shear diagram.
  EXPECT_NE(svg.find("Q = −" + n("shear_kn")), std::string::npos);
  EXPECT_NE(svg.find("l = 6 м"), std::string::npos);
  EXPECT_NE(svg.find("Эпюра M, кН·м"), std::string::npos);
}

TEST_F(DiagramCommand, TheSeparatorAskedForHoldsWhateverTheLocale) {
  ASSERT_EQ(Run({"--separator", ".", "-o", Path("m.svg")}).code, 0);
  const std::string svg = Slurp(Path("m.svg"));
  // 50 kN/m and 25 kN/m3 x 0.3 x 0.6 of the beam's own weight.
  EXPECT_NE(svg.find("q_n = 54.5 кН/м"), std::string::npos);
  // Once "." has been asked for, the comma form of the same load must not appear anywhere in the
  // file.
  EXPECT_EQ(svg.find("54,5"), std::string::npos);
}

TEST_F(DiagramCommand, PdfAndPngArePaintedBySheetProgram) {
  for (const char* name : {"m.pdf", "m.png"}) {
    const Outcome o = Run({"-o", Path(name)});
    EXPECT_EQ(o.code, 0) << name << ": " << o.err;
    ASSERT_TRUE(fs::exists(Path(name))) << name;
    const std::string data = Slurp(Path(name));
    // Checks only the file signature, "%PDF" for PDF and the "\x89PNG" prefix of the PNG
    // signature, which is enough to tell a real PDF or PNG from an SVG written under the wrong
    // name.
    EXPECT_EQ(data.substr(0, 4), std::string(name).ends_with("pdf") ? "%PDF" : "\x89PNG");
  }
}

TEST_F(DiagramCommand, AnInputOutOfRangeWritesNothing) {
  // The name is valid here, so the length alone is judged: an out-of-range value gives exit 1, not
  // the usage code 2, and nothing is written.
  const Outcome o = Cli({"diagram", "--length", "99999", "-o", Path("m.svg")});
  EXPECT_EQ(o.code, 1);
  EXPECT_FALSE(o.err.empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

// By the code the diagrams are those of the section design chooses in the
// space asked for, with the design's loads: the same picture as that
// section given by hand.
TEST_F(DiagramCommand, ByCodeDrawsTheSectionDesignChooses) {
  // No section is given: design has to choose one from these loads and this concrete class.
  const std::vector<std::string> inputs = {"--length", "720",  "--permanent", "40",
                                           "--live",   "60.5", "--class",     "B25"};
  // Three search spaces: unconstrained, a fixed width of 400, and a height cap of 700 that also
  // allows over-reinforced sections.
  for (const std::vector<std::string>& space :
       {std::vector<std::string>{}, std::vector<std::string>{"--width", "400"},
        std::vector<std::string>{"--max-height", "700", "--allow-over-reinforced"}}) {
    std::vector<std::string> design = {"design", "--json"};
    design.insert(design.end(), inputs.begin(), inputs.end());
    design.insert(design.end(), space.begin(), space.end());
    const Outcome d = Cli(design);
    ASSERT_EQ(d.code, 0) << d.err;
    const auto s = nlohmann::json::parse(d.out).at("design");
    // Rounds a design figure to a whole number with "." so that it can be spliced into the
    // --section, --bars and --stirrups syntax.
    const auto whole = [&](const char* key) {
      return RoundStr(s.at(key).get<double>(), 0, ".");
    };
    std::vector<std::string> byCode = {"diagram", "--by-code"};
    byCode.insert(byCode.end(), inputs.begin(), inputs.end());
    byCode.insert(byCode.end(), space.begin(), space.end());
    byCode.insert(byCode.end(), {"-o", Path("code.svg")});
    ASSERT_EQ(Cli(byCode).code, 0);
    std::vector<std::string> given = {"diagram"};
    given.insert(given.end(), inputs.begin(), inputs.end());
    // The rebuilt options mirror the chosen design: b x h, count x diameter, the number of rows as
    // the length of bars_per_row, and legs x diameter @ step.
    given.insert(given.end(),
                 {"--section", whole("b_mm") + "x" + whole("h_mm"), "--bars",
                  whole("bar_count") + "x" + whole("bar_diameter_mm"), "--bar-rows",
                  std::to_string(s.at("bars_per_row").size()), "--stirrups",
                  whole("stirrup_legs") + "x" + whole("stirrup_diameter_mm") + "@" +
                      whole("stirrup_step_mm"),
                  "-o", Path("given.svg")});
    ASSERT_EQ(Cli(given).code, 0);
    // Requires byte-for-byte identical SVGs; b_mm is printed to show which search space diverged.
    EXPECT_EQ(Slurp(Path("code.svg")), Slurp(Path("given.svg"))) << whole("b_mm");
  }
}

TEST_F(DiagramCommand, ByCodeRefusesASectionOfOnesOwnAndSpaceOptionsWithoutIt) {
  // kGiven already names a section, and --by-code chooses one itself, so the two together are
  // refused.
  EXPECT_EQ(Run({"--by-code", "-o", Path("m.svg")}).code, 2); // kGiven names a section
  // --width is a design search option, so without --by-code it is a usage error.
  EXPECT_EQ(Cli({"diagram", "--width", "400", "-o", Path("m.svg")}).code, 2);
  // A width of 100 is refused as a usage error that names --width, so it is caught before any
  // design search runs.
  const Outcome narrow = Cli({"diagram", "--by-code", "--width", "100", "-o", Path("m.svg")});
  EXPECT_EQ(narrow.code, 2);
  EXPECT_NE(narrow.err.find("--width"), std::string::npos) << narrow.err;
  // No section passes under the cap: the design's line, nothing written.
  const Outcome none =
      Cli({"diagram", "--by-code", "--max-height", "300", "-o", Path("m.svg")});
  // When the search itself finds nothing, the exit code is 1 and stderr carries design's own
  // wording, quoting the cap.
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("«наибольшая высота 300 мм» не пропускает"), std::string::npos)
      << none.err;
  EXPECT_TRUE(fs::is_empty(dir_));
}

} // namespace
} // namespace rigel::cli
