// check with a slab as a flange and compression bars: the options reach the
// core's figures, the JSON tells the case, bad input is one Russian line.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codecheck/check.h"
#include "tests/cli/cli_outcome.h"
#include "tests/codecheck/section_of.h"

namespace rigel::cli {
namespace {

using test_support::Cli;
using test_support::Json;
using test_support::Lines;
using test_support::Outcome;

// Builds a check command line: span 600, load 20, B20, A500, a 200x450 section, 4x14 bars and
// 2x8@150 stirrups. The caller's options are appended after these.
std::vector<std::string> Tee(std::vector<std::string> more) {
  std::vector<std::string> args = {"check",   "--length", "600",     "--load",     "20",
                                   "--class", "B20",      "--steel", "A500",       "--section",
                                   "200x450", "--bars",   "4x14",    "--stirrups", "2x8@150"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The section of Tee as the core takes it.
codecheck::GivenSection CoreTee() {
  // Must stay in step with Tee's options, or the figures compared below would differ for that
  // reason alone.
  codecheck::GivenSection s =
      codecheck::test_support::SectionOf({200, 450}, {4, 14}, {2, 8, 150});
  s.Concrete.Class = codecheck::ConcreteClass::B20;
  s.BarSteel = codecheck::Steel::A500;
  // `LoadKnM` matches Tee's `--load 20`.
  s.Loads.LoadKnM = 20;
  return s;
}

// The core is run on the same section with the same slab and bars. Exact equality means the
// options reach `ComputeCheck` with unchanged values.
TEST(FlangedCheckCommand, FiguresAreTheCoresWithTheSlabAndTheTopBars) {
  const auto j = Json(Tee({"--json", "--flange", "3000x80", "--crossbar-spacing", "1400",
                           "--top-bars", "2x12", "--top-steel", "A240"}));
  codecheck::GivenSection s = CoreTee();
  s.Slab = codecheck::Flange{3000, 80, 1400};
  s.TopBars = codecheck::CompressionBars{2, 12, codecheck::Steel::A240};
  const codecheck::CheckFigures f = codecheck::ComputeCheck(s);
  EXPECT_EQ(j["m_ult_kn_m"], f.Bend.MUltKnM);
  EXPECT_EQ(j["m_crc_kn_m"], f.CrackingMomentKnM);
  EXPECT_EQ(j["deflection_mm"], f.DeflectionMm);
  // Only 1400 of the 3000 mm given is counted, and "governs" names the rule that set that width.
  EXPECT_EQ(j["flange"]["counted_width_mm"], 1400);
  EXPECT_EQ(j["flange"]["governs"], "half_clear_spacing");
  EXPECT_EQ(j["top_bars"]["steel"], "A240");
  // 210 MPa is the compression design strength the JSON reports for the A240 bars.
  EXPECT_EQ(j["top_bars"]["rsc_mpa"], 210);
  EXPECT_EQ(j["top_bars"]["counted"], false); // x < 2a'
  EXPECT_EQ(j["bending_zone"], "flange");
}

// Without slab or top-bar options the JSON has none of their keys. With a flange, the text output
// names the compressed-zone case and its clauses on the first line.
TEST(FlangedCheckCommand, RectangleHasNoneOfTheKeysAndTheCaseIsNamedInText) {
  const auto plain = Json(Tee({"--json"}));
  EXPECT_FALSE(plain.contains("flange"));
  EXPECT_FALSE(plain.contains("top_bars"));
  EXPECT_FALSE(plain.contains("bending_zone"));
  const Outcome o = Cli(Tee({"--flange", "1800x80", "--separator", ","}));
  const std::vector<std::string> lines = Lines(o.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("сжатая зона в полке"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("п. 8.1.8–8.1.14"), std::string::npos) << lines[0];
}

// No `--section` is given, so the check runs on the design's own section, and the flange and top
// bars still reach it.
TEST(FlangedCheckCommand, TopBarsGoOnTheDesignsOwnSectionToo) {
  const auto j = Json({"check", "--json", "--top-bars", "2x16", "--flange", "2000x160"});
  EXPECT_EQ(j["top_bars"]["count"], 2);
  EXPECT_TRUE(j.contains("flange"));
}

// `args` are appended to Tee's options. `err` is the start of the single stderr line expected.
struct Bad {
  std::vector<std::string> args;
  const char* err;
};

// Prints the arguments so that a failing case is named by its options in the test output.
void PrintTo(const Bad& b, std::ostream* os) {
  for (const std::string& a : b.args)
    *os << a << ' ';
}

class FlangedCheckUsageError : public ::testing::TestWithParam<Bad> {};

// A usage error means exit 2, nothing on stdout, and exactly one stderr line beginning with the
// expected text.
TEST_P(FlangedCheckUsageError, OneRussianLineNamingTheOption) {
  const Outcome o = Cli(Tee(GetParam().args));
  EXPECT_EQ(o.code, 2);
  EXPECT_TRUE(o.out.empty()) << o.out;
  EXPECT_TRUE(o.err.starts_with(GetParam().err)) << o.err;
  EXPECT_EQ(Lines(o.err).size(), 1u) << o.err;
}

// Cases given only the "rigel-cli: " prefix check just the exit code, the empty stdout and the
// single line. These are `--crossbar-spacing` without `--flange` and `--top-steel` without
// `--top-bars`.
INSTANTIATE_TEST_SUITE_P(
    EachInput, FlangedCheckUsageError,
    ::testing::Values(
        Bad{{"--flange", "150x80"},
            "rigel-cli: --flange: «150x80» — ширина полки b′f = 150 мм "
            "меньше ширины ребра b = 200 мм"},
        Bad{{"--flange", "1800x450"}, "rigel-cli: --flange: «1800x450» — толщина полки h′f"},
        Bad{{"--flange", "1800x0"}, "rigel-cli: --flange: «1800x0» — толщина полки h′f"},
        Bad{{"--flange", "1800"}, "rigel-cli: --flange: «1800» — нужны ширина b′f и толщина"},
        Bad{{"--flange", "1800x80", "--crossbar-spacing", "199"},
            "rigel-cli: --crossbar-spacing: «199» — шаг ригелей 199 мм меньше ширины ребра"},
        Bad{{"--flange", "1800x80", "--crossbar-spacing", "-5"},
            "rigel-cli: --crossbar-spacing: «-5» — нужно целое число мм"},
        Bad{{"--crossbar-spacing", "1500"}, "rigel-cli: "},
        Bad{{"--top-bars", "4x25"},
            "rigel-cli: --top-bars: «4x25» — сжатые стержни не помещаются в один ряд у верха "
            "сечения шириной 200 мм: 4 ⌀25 требуют 240 мм"},
        Bad{{"--top-bars", "2x23"}, "rigel-cli: --top-bars: «2x23» — диаметра 23 мм нет"},
        Bad{{"--top-steel", "A400"}, "rigel-cli: "},
        Bad{{"--top-bars", "2x12", "--top-steel", "A300"},
            "rigel-cli: --top-steel: «A300» — допустимо только"}));

} // namespace
} // namespace rigel::cli
