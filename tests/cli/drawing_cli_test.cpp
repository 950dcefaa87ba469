/*
 * Runs the drawing subcommand end to end through test_support::Cli. The tests check the output
 * name rules, the --json records of bar positions, the steel schedule and the concrete volume, the
 * DXF and SVG files, and the refusal of sections that cannot be built. The DrawingCommand fixture
 * gives each test its own temporary directory and deletes it afterwards, so a refused run can be
 * shown to have written nothing. kGiven is a complete hand-worked input that ends with "--json";
 * tests that want a file instead drop that last element and append -o. The parameterized suites
 * repeat refusals across every output format and check that --by-code drawings match what design
 * --json chooses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::Cli;
using test_support::Outcome;

// The first hand-worked section of the drawing's tests: 300 x 600, 4 d20
// in one row, 2 legs d8 A240 @150, l = 6000.
const std::vector<std::string> kGiven = {"drawing", "--length",   "600",     "--load",
                                         "50",      "--section",  "300x600", "--bars",
                                         "4x20",    "--stirrups", "2x8@150", "--stirrup-steel",
                                         "A240",    "--class",    "B25",     "--json"};

// Reads the file in binary mode so that the DXF line endings and the SVG bytes survive unchanged;
// a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DrawingCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests out of each other's
    // directories.
    dir_ = fs::temp_directory_path() /
           ("rigel-drawing-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(DrawingCommand, AnUnknownExtensionIsAUsageErrorBeforeAnyWork) {
  // "dir.pdf/sheet" shows that only the last path component's extension counts, and
  // "sheet.pdf.txt" shows that only the final extension counts.
  for (const char* name : {"sheet.doc", "sheet", "sheet.pdf.txt", "dir.pdf/sheet"}) {
    // The length is out of range too: the name is judged first.
    const Outcome o = Cli({"drawing", "--length", "99999", "-o", Path(name)});
    EXPECT_EQ(o.code, 2) << name;
    // The message quotes the rejected -o value, lists all four accepted formats, and leaves stdout
    // empty.
    EXPECT_NE(o.err.find("-o: «"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(".pdf, .svg, .dxf или .png"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(DrawingCommand, NeedsAnOutputOrJson) {
  const Outcome o = Cli({"drawing"});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find("-o"), std::string::npos) << o.err;
  // --json prints to stdout and "-o -" would as well, so asking for both is a usage error.
  EXPECT_EQ(Cli({"drawing", "--json", "-o", "-"}).code, 2); // both on stdout
}

TEST_F(DrawingCommand, OutOfRangeIsExitOne) {
  // Even on a failure with exit 1, --json still prints a JSON object on stdout, carrying an
  // "error" key.
  const Outcome o = Cli({"drawing", "--length", "99999", "--json"});
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(nlohmann::json::parse(o.out).contains("error"));
}

TEST_F(DrawingCommand, JsonRecordsOfAHandWorkedSection) {
  const Outcome o = Cli(kGiven);
  ASSERT_EQ(o.code, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  const auto& p = j.at("positions");
  // The positions come in a fixed order: bottom bars, top bars, then stirrups. The top d10 A240
  // bars are not in the input, so the tool derives them.
  ASSERT_EQ(p.size(), 3u);
  const struct {
    int pos;
    const char* role;
    int d;
    const char* steel;
    int length, count;
    double unit, total;
  } want[] = {{1, "bottom", 20, "A400", 5960, 4, 14.70, 58.80},
              {2, "top", 10, "A240", 5960, 2, 3.68, 7.36},
              {3, "stirrup", 8, "A240", 570, 60, 0.23, 13.80}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].at("pos"), want[i].pos);
    EXPECT_EQ(p[i].at("role"), want[i].role);
    EXPECT_EQ(p[i].at("diameter_mm"), want[i].d);
    EXPECT_EQ(p[i].at("steel"), want[i].steel);
    EXPECT_EQ(p[i].at("length_mm"), want[i].length);
    EXPECT_EQ(p[i].at("count"), want[i].count);
    EXPECT_DOUBLE_EQ(p[i].at("unit_mass_kg").get<double>(), want[i].unit);
    EXPECT_DOUBLE_EQ(p[i].at("total_mass_kg").get<double>(), want[i].total);
  }
  const auto& s = j.at("schedule");
  // The schedule groups bars by steel with A240 first: 7.36 + 13.80 = 21.16, shown as 21.2; A400
  // gives 58.8; and 21.2 + 58.8 = 80.0.
  ASSERT_EQ(s.at("steels").size(), 2u);
  EXPECT_EQ(s.at("steels")[0].at("steel"), "A240");
  EXPECT_DOUBLE_EQ(s.at("steels")[0].at("total_kg").get<double>(), 21.2);
  EXPECT_DOUBLE_EQ(s.at("steels")[0].at("bars")[0].at("mass_kg").get<double>(), 13.8);
  EXPECT_DOUBLE_EQ(s.at("steels")[1].at("total_kg").get<double>(), 58.8);
  EXPECT_DOUBLE_EQ(s.at("all_kg").get<double>(), 80.0);
  EXPECT_EQ(j.at("concrete_class"), "B25");
  // 0.3 m × 0.6 m × 6.0 m = 1.08 m³ of concrete.
  EXPECT_DOUBLE_EQ(j.at("concrete_m3").get<double>(), 1.08);
}

TEST_F(DrawingCommand, WritesDxfAndSvgItself) {
  // The Cyrillic file names and the upper-case ".SVG" show that the extension is matched without
  // regard to case and that non-ASCII paths are accepted.
  const std::string dxf = Path("р-1.dxf"), svg = Path("Р-1.SVG");
  std::vector<std::string> args = kGiven;
  args.pop_back(); // no --json
  args.insert(args.end(), {"--title", "Ригель Р-1", "-o", dxf});
  ASSERT_EQ(Cli(args).code, 0);
  // The -o value is the last argument, so replacing it reuses the same options for the SVG run.
  args.back() = svg;
  ASSERT_EQ(Cli(args).code, 0);
  const std::string d = Slurp(dxf);
  // The DXF must carry the header version string and the Windows-1251 code page name, and it must
  // end with the EOF marker followed by a newline.
  EXPECT_NE(d.find("AC1015"), std::string::npos);
  EXPECT_NE(d.find("ANSI_1251"), std::string::npos);
  EXPECT_EQ(d.substr(d.size() - 4), "EOF\n");
  const std::string s = Slurp(svg);
  EXPECT_NE(s.find("<svg"), std::string::npos);
  EXPECT_NE(s.find("Ø20 A400, l = 5960 мм"), std::string::npos);
  EXPECT_NE(s.find("Ригель Р-1"), std::string::npos);
  // A sheet of 420 × 297 mm, that is, landscape A3.
  EXPECT_NE(s.find("width=\"420mm\" height=\"297mm\""), std::string::npos);
}

// The original method's smallest section (120 cm, 1 kN/m: about 50 x 100 mm)
// is narrower than a section the check takes from the user; it is still
// drawn, in the formats rigel-sheet paints as in those the tool writes.
// In two rows its bars stand higher than its 78 mm allow a section of the
// user's own: a design is drawn as laid all the same.
TEST_F(DrawingCommand, TheSmallestDesignIsDrawnInEveryFormat) {
  for (const char* rows : {"1", "2"})
    for (const char* name : {"min.pdf", "min.png", "min.svg", "min.dxf"}) {
      const Outcome o =
          Cli({"drawing", "--length", "120", "--load", "1", "--rows", rows, "-o", Path(name)});
      EXPECT_EQ(o.code, 0) << name << ": " << o.err;
      EXPECT_TRUE(fs::exists(Path(name)) && fs::file_size(Path(name)) > 0) << name;
      // Each file is removed after it is checked, so the next iteration checks a fresh write
      // rather than a file left behind.
      fs::remove(Path(name));
    }
}

// One refused case: option/value pairs that overwrite kGiven's values, and the exact stderr line
// expected, without its trailing newline.
struct Unbuildable {
  std::vector<std::string> args; // over kGiven's
  const char* err;               // the one line
};

// Lets gtest print a parameter as its options instead of raw bytes when a case fails.
void PrintTo(const Unbuildable& u, std::ostream* os) {
  for (const std::string& a : u.args)
    *os << a << ' ';
}

// Adds a parameter, a tuple of (case, output extension), to the fixture's temporary directory.
class DrawingOfAnUnbuildableSection
    : public DrawingCommand,
      public ::testing::WithParamInterface<std::tuple<Unbuildable, const char*>> {};

// Judged once, before any work, whatever the format: the user's option in
// the line, and no file.
TEST_P(DrawingOfAnUnbuildableSection, IsRefusedTheSameInEveryFormat) {
  const auto& [bad, ext] = GetParam();
  std::vector<std::string> args(kGiven.begin(), kGiven.end() - 1); // no --json
  // Each option named in bad.args must already be present in kGiven, because the value following
  // its match is overwritten in place.
  for (std::size_t i = 0; i + 1 < bad.args.size(); i += 2)
    *(std::find(args.begin(), args.end(), bad.args[i]) + 1) = bad.args[i + 1];
  args.insert(args.end(), {"-o", Path(std::string("x") + ext)});
  const Outcome o = Cli(args);
  EXPECT_EQ(o.code, 2);
  // The whole of stderr must be that one line: the error is reported once, not once per stage.
  EXPECT_EQ(o.err, std::string(bad.err) + "\n");
  EXPECT_TRUE(o.out.empty());
  // No file may appear for any format, so the refusal comes before anything is written.
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Combine runs each of the four cases in each of the four formats, sixteen tests in all.
INSTANTIATE_TEST_SUITE_P(
    Formats, DrawingOfAnUnbuildableSection,
    ::testing::Combine(
        ::testing::Values(
            Unbuildable{{"--stirrups", "21x8@200"},
                        "rigel-cli: --stirrups: «21x8@200» — по ширине 300 мм помещается не "
                        "больше 8 ветвей ⌀8 (защитный слой хомутов 15 мм, в свету между "
                        "ветвями 25 мм)"},
            Unbuildable{{"--stirrups", "2x8@1001"},
                        "rigel-cli: --stirrups: «2x8@1001» — шаг хомутов от 50 до 1000 мм"},
            Unbuildable{{"--section", "6000x6000"},
                        "rigel-cli: --section: «6000x6000» — высота h не больше 5000 мм"},
            Unbuildable{{"--section", "130x130", "--bars", "2x40", "--stirrups", "2x6@50"},
                        "rigel-cli: --bars: «2x40» — стержни не помещаются по высоте сечения "
                        "130 мм: 2 ряда ⌀40 требуют 200 мм (защитный слой 40 мм снизу и "
                        "сверху, между рядами 40 мм)"}),
        ::testing::Values(".pdf", ".svg", ".dxf", ".png")));

// A support's length is from 0 to a quarter of the beam (6000 mm here),
// judged in every format before anything is written.
TEST_F(DrawingCommand, BearingBeyondAQuarterOrNegativeIsAUsageError) {
  // A quarter of the 6000 mm beam is 1500, so -1 and 1501 fall just outside the allowed range on
  // either side.
  for (const char* bearing : {"--bearing=-1", "--bearing=1501"})
    for (const char* ext : {".pdf", ".svg", ".dxf"}) {
      std::vector<std::string> args = kGiven;
      args.pop_back(); // --json
      args.insert(args.end(), {bearing, "-o", Path(std::string("x") + ext)});
      const Outcome o = Cli(args);
      EXPECT_EQ(o.code, 2) << bearing << ext;
      // bearing + 10 skips the ten characters of "--bearing=", so the message has to quote the
      // bare value.
      EXPECT_EQ(o.err, std::string("rigel-cli: --bearing: «") + (bearing + 10) +
                           "» — длина опирания от 0 до четверти длины ригеля, 1500 мм\n");
    }
  EXPECT_TRUE(fs::is_empty(dir_));
  std::vector<std::string> args = kGiven;
  args.insert(args.end(), {"--bearing", "1500", "-o", Path("x.svg")});
  // The bound itself, 1500, is accepted.
  EXPECT_EQ(Cli(args).code, 0);
}

// The transverse bars are welded cages or tied stirrups, nothing else; the
// choice reaches the records: no cages when tied, the closed stirrup
// counted at every station.
TEST_F(DrawingCommand, CageIsWeldedOrTied) {
  std::vector<std::string> args = kGiven;
  args.pop_back(); // --json
  // Any value other than welded or tied is refused before a file is written.
  args.insert(args.end(), {"--cage", "knitted", "-o", Path("x.svg")});
  const Outcome bad = Cli(args);
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err, "rigel-cli: --cage: «knitted» — допустимо welded или tied\n");
  EXPECT_TRUE(fs::is_empty(dir_));
  for (const char* cage : {"welded", "tied"}) {
    std::vector<std::string> json = kGiven;
    json.insert(json.end(), {"--cage", cage});
    const Outcome o = Cli(json);
    ASSERT_EQ(o.code, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j.at("cage"), cage);
    const bool tied = std::string(cage) == "tied";
    // Welded cages show up as assemblies, so the assembly list is empty exactly when the choice is
    // tied.
    EXPECT_EQ(j.at("assemblies").empty(), tied);
    bool closed = false;
    for (const auto& p : j.at("positions"))
      closed = closed || p.at("role") == "closed_stirrup";
    EXPECT_EQ(closed, tied);
  }
}

TEST_F(DrawingCommand, BadSectionValuesAreUsageErrors) {
  std::vector<std::string> args = kGiven;
  // Index 8 is the value that follows --bars in kGiven.
  args[8] = "4x19"; // no 19 mm bar in the assortment
  const Outcome o = Cli(args);
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find("--bars"), std::string::npos) << o.err;
}

// The drawing by the code shows the section design chooses for the same
// options: its sizes, bars, rows and stirrups.
class DrawingByCode : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DrawingByCode, PositionsAreDesignsSection) {
  std::vector<std::string> design = {"design", "--json"};
  std::vector<std::string> drawing = {"drawing", "--by-code", "--json"};
  // Design and drawing receive identical options, so any difference comes from how the drawing
  // takes over the chosen section.
  design.insert(design.end(), GetParam().begin(), GetParam().end());
  drawing.insert(drawing.end(), GetParam().begin(), GetParam().end());
  const Outcome d = Cli(design), w = Cli(drawing);
  ASSERT_EQ(d.code, 0) << d.err;
  ASSERT_EQ(w.code, 0) << w.err;
  const auto want = nlohmann::json::parse(d.out).at("design");
  const auto got = nlohmann::json::parse(w.out);
  const auto& s = got.at("section");
  // The drawing uses whole millimetres, while design may report fractional sizes, hence the
  // rounding on design's side only.
  EXPECT_EQ(s.at("b_mm").get<double>(), std::round(want.at("b_mm").get<double>()));
  EXPECT_EQ(s.at("h_mm").get<double>(), std::round(want.at("h_mm").get<double>()));
  EXPECT_EQ(s.at("bars_per_row"), want.at("bars_per_row"));
  EXPECT_EQ(s.at("stirrup_legs"), want.at("stirrup_legs"));
  EXPECT_EQ(s.at("stirrup_step_mm"), want.at("stirrup_step_mm"));
  const auto& p = got.at("positions");
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p.front().at("role"), "bottom");
  EXPECT_EQ(p.front().at("count"), want.at("bar_count"));
  EXPECT_EQ(p.front().at("diameter_mm"), want.at("bar_diameter_mm"));
  EXPECT_EQ(p.back().at("role"), "stirrup");
  EXPECT_EQ(p.back().at("diameter_mm"), want.at("stirrup_diameter_mm"));
  // The stirrup count must be a whole multiple of the leg count, so each station holds every leg.
  EXPECT_EQ(p.back().at("count").get<int>() % want.at("stirrup_legs").get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    SomeInputs, DrawingByCode,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"--length", "1200", "--load", "300", "--steel",
                                               "A500", "--steel-price", "30"},
                      std::vector<std::string>{"--length", "300", "--load", "40,5", "--class",
                                               "B20", "--stirrup-steel", "A240",
                                               "--long-term-share", "0,6", "--no-self-weight"},
                      std::vector<std::string>{"--length", "900", "--load", "600", "--grade",
                                               "300", "--exposure", "humid", "--load-factor",
                                               "1,2"}));

TEST_F(DrawingCommand, ByCodeWithoutAPassingSectionGivesDesignsLine) {
  // A load of 1000 on a span of 1200 is more than any section can carry.
  const std::vector<std::string> inputs = {"--length", "1200", "--load", "1000"};
  std::vector<std::string> design = {"design"};
  design.insert(design.end(), inputs.begin(), inputs.end());
  std::vector<std::string> drawing = {"drawing", "--by-code", "-o", Path("none.dxf")};
  drawing.insert(drawing.end(), inputs.begin(), inputs.end());
  const Outcome d = Cli(design), w = Cli(drawing);
  EXPECT_EQ(w.code, 1);
  EXPECT_TRUE(w.out.empty());
  // The drawing repeats design's stderr text exactly, exits with 1, prints nothing to stdout and
  // creates no DXF.
  EXPECT_EQ(w.err, d.err);
  EXPECT_TRUE(w.err.starts_with("ни одно сечение")) << w.err;
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(DrawingCommand, DesignsOptionsOnlyWithByCode) {
  // The first three options belong to design and need --by-code; the rest pair --by-code with a
  // section of the user's own, with a row count, with both a grade and a class, or with a zero
  // steel price.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--steel-price", "20"},
        std::vector<std::string>{"--load-factor", "1,2"},
        std::vector<std::string>{"--no-self-weight"},
        std::vector<std::string>{"--by-code", "--section", "300x600", "--bars", "4x20",
                                 "--stirrups", "2x8@150"},
        std::vector<std::string>{"--by-code", "--rows", "2"},
        std::vector<std::string>{"--by-code", "--grade", "300", "--class", "B25"},
        std::vector<std::string>{"--by-code", "--steel-price", "0"}}) {
    std::vector<std::string> line = {"drawing", "--json"};
    line.insert(line.end(), args.begin(), args.end());
    const Outcome o = Cli(line);
    EXPECT_EQ(o.code, 2) << args[0];
    EXPECT_TRUE(o.out.empty()) << o.out;
    // Every refusal is a usage error that carries the tool's "rigel-cli: " prefix and leaves
    // stdout empty.
    EXPECT_TRUE(o.err.starts_with("rigel-cli: ")) << o.err;
  }
}

} // namespace
} // namespace rigel::cli
