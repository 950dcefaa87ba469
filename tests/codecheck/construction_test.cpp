// The construction rules of the verdict, each at its edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "codecheck/strength.h"
#include "report/run.h"

namespace rigel::codecheck {
namespace {

GivenSection Section(double b, double h, int n, int d, int legs, int dw, double step) {
  GivenSection s;
  s.WidthMm = b;
  s.HeightMm = h;
  s.BarCount = n;
  s.BarDiameterMm = d;
  s.StirrupLegs = legs;
  s.StirrupDiameterMm = dw;
  s.StirrupStepMm = step;
  s.Concrete = {ConcreteClass::B25, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = 300;
  s.Loads.LoadKnM = 5;
  return s;
}

struct Edge {
  const char* name;
  GivenSection section;
  const char* rule;
  bool ok;
};

void PrintTo(const Edge& e, std::ostream* os) { *os << e.name; }

class RuleAtItsEdge : public ::testing::TestWithParam<Edge> {};

TEST_P(RuleAtItsEdge, FindingAndVerdict) {
  const Edge& e = GetParam();
  const SectionCheck c = CheckSection(e.section, ",");
  const section::Finding* found = nullptr;
  for (const section::Finding& f : c.Findings)
    if (f.Rule == e.rule)
      found = &f;
  ASSERT_TRUE(found) << e.rule;
  EXPECT_EQ(found->Ok, e.ok) << found->Text;
  if (!e.ok) {
    EXPECT_FALSE(c.Ok);
  }
}

GivenSection InRows(GivenSection s, BarRows rows) {
  s.Rows = rows;
  return s;
}

// 2 d12 (226.2 mm2) in 400 mm with 6 mm stirrups: c = max(20, 12, 15 + 6) = 21,
// a_s = 27; mu = 0.1 % at h0 = 565.5. The steps: 2 s_w <= 0.75 h0 binds
// before s_w <= 0.5 h0 does, and 2 s_w <= 500 mm before 300 mm.
INSTANTIATE_TEST_SUITE_P(
    Edges, RuleAtItsEdge,
    ::testing::Values(
        Edge{"RatioJustOver", Section(400, 592, 2, 12, 2, 6, 200), "min_reinforcement", true},
        Edge{"RatioJustUnder", Section(400, 593, 2, 12, 2, 6, 200), "min_reinforcement", false},
        // h0 = 565: 0.75 h0 = 423.75 for 2 s_w.
        Edge{"StepAtThreeEighthsDepth", Section(400, 592, 2, 12, 2, 6, 211), "stirrup_spacing",
             true},
        Edge{"StepOverThreeEighthsDepth", Section(400, 592, 2, 12, 2, 6, 212),
             "stirrup_spacing", false},
        // h0 = 773: 2 s_w <= 500 mm.
        Edge{"StepAt250", Section(400, 800, 2, 12, 2, 6, 250), "stirrup_spacing", true},
        Edge{"StepOver250", Section(400, 800, 2, 12, 2, 6, 251), "stirrup_spacing", false},
        Edge{"LegsAsManyAsBars", Section(400, 600, 4, 20, 4, 8, 150), "stirrup_legs", true},
        Edge{"OneLegMoreThanBars", Section(400, 600, 4, 20, 5, 8, 150), "stirrup_legs", false},
        // 5 bars in two rows: 3 below, on which the legs stand.
        Edge{"LegsOnTheLowerRowOnly", InRows(Section(400, 600, 5, 20, 4, 8, 150), BarRows::Two),
             "stirrup_legs", false},
        Edge{"OneLeg", Section(400, 600, 4, 20, 1, 8, 150), "stirrup_legs", false},
        Edge{"StirrupAQuarterOfTheBar", Section(400, 800, 4, 32, 2, 8, 150), "stirrup_legs",
             true},
        Edge{"StirrupUnderAQuarter", Section(400, 800, 4, 36, 2, 8, 150), "stirrup_legs",
             false},
        Edge{"StirrupUnderAQuarterOfD25", Section(400, 800, 4, 25, 2, 6, 150), "stirrup_legs",
             false},
        // Checked as laid: 6 d32 asked in one row need 416 mm in 300.
        Edge{"BarsThatDoNotFit", InRows(Section(300, 700, 6, 32, 2, 8, 150), BarRows::One),
             "detailing", false},
        Edge{"BarsThatFit", InRows(Section(300, 700, 6, 32, 2, 8, 150), BarRows::Two),
             "detailing", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConstructionRules, FiguresOfTheLowStirrupCase) {
  // The 2 d12 in 400 x 1000: 0.058 %, a failing verdict, its figure said.
  GivenSection s = Section(400, 1000, 2, 12, 2, 6, 300);
  const SectionCheck c = CheckSection(s, ",");
  EXPECT_FALSE(c.Ok);
  EXPECT_NEAR(c.Figures.Rules.ReinforcementRatio, 226.2 / (400 * 973.0), 1e-15);
  EXPECT_EQ(c.Findings[8].Text, "Процент армирования μ = As/(b·h0) = 0,058 %, требуется не "
                                "менее 0,1 % — СП 63.13330.2018, п. 10.3.6");
}

TEST(InclinedSection, NoPositiveShearIsZeroAndSaysSo) {
  // Q = 100 kN against q_d h0 = 200 * 0.6 = 120 kN at the first c already.
  const InclinedZone z = InclinedSection(100, 200, 150, 100, 280, 1.035, 300, 600, 5000);
  EXPECT_TRUE(z.NoPositiveShear);
  EXPECT_FALSE(z.NoneFits);
  EXPECT_EQ(z.Utilisation, 0);
  // The zone ends before c = h0: nothing fits.
  const InclinedZone none = InclinedSection(100, 20, 150, 100, 280, 1.035, 300, 600, 599);
  EXPECT_TRUE(none.NoneFits);
  EXPECT_EQ(none.Utilisation, 0);
}

TEST(InclinedSection, ShortHeavyDesignShowsNoNegativeFigure) {
  // The case: 167 cm, 699 kN/m, grade 400, two rows.
  TRigelInput input;
  input.LengthCm = 167;
  input.LoadKn = 699;
  input.GradeIndex = 5;
  TRigelState state;
  SetRows(state, true);
  const RunResult r = RunCalculation(input, state);
  ASSERT_TRUE(r.Ok());
  const SectionCheck c =
      CheckSection(FromDesign(input, r, true, section::Exposure::Indoor), ",");
  for (const section::Finding& f : c.Findings) {
    EXPECT_GE(f.Value, 0) << f.Text;
    EXPECT_EQ(f.Text.find("-0,"), std::string::npos) << f.Text;
  }
  const section::Finding& quarter = c.Findings[3];
  EXPECT_EQ(quarter.Value, 0);
  EXPECT_TRUE(quarter.Ok);
  EXPECT_NE(quarter.Text.find("использование 0 — "), std::string::npos) << quarter.Text;
}

TEST(InclinedSection, DeepShortBeamHasNoSectionInTheZone) {
  // l = 1.5 m: l/4 = 375 mm from the quarter point, under h0 = 973 mm.
  GivenSection s = Section(400, 1000, 4, 20, 2, 8, 150);
  s.LengthCm = 150;
  const SectionCheck c = CheckSection(s, ",");
  EXPECT_TRUE(c.Figures.Midspan.NoneFits);
  EXPECT_TRUE(c.Figures.Support.NoneFits); // l/2 = 750 mm
  EXPECT_NE(c.Findings[3].Text.find("ни одно наклонное сечение правила не помещается в зоне"),
            std::string::npos)
      << c.Findings[3].Text;
}

} // namespace
} // namespace rigel::codecheck
