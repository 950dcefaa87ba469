#include <gtest/gtest.h>

#include <cmath>

#include "codecheck/check.h"
#include "diagrams/beam_diagrams.h"
#include "tests/codecheck/section_of.h"

namespace rigel::diagrams {
namespace {

struct Point {
  double q, l, x;
};

class ClosedForms : public ::testing::TestWithParam<Point> {};

// The parabola and the line, against the formulas worked by hand: at the
// supports, the quarter points, mid-span and off the grid.
TEST_P(ClosedForms, MomentAndShearAreTheTextbookOnes) {
  const Point p = GetParam();
  EXPECT_NEAR(MomentAt(p.q, p.l, p.x), p.q * p.x * (p.l - p.x) / 2, 1e-9);
  EXPECT_NEAR(ShearAt(p.q, p.l, p.x), p.q * (p.l / 2 - p.x), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Points, ClosedForms,
                         ::testing::Values(Point{50, 6, 0}, Point{50, 6, 1.5}, Point{50, 6, 3},
                                           Point{50, 6, 4.5}, Point{50, 6, 6},
                                           Point{57.6, 7.2, 2.35}, Point{1.2, 1.2, 0.1},
                                           Point{219.5, 12, 11.9}));

TEST(ClosedForms, TheExtremesAreAtMidSpanAndTheSupports) {
  // 50 kN/m over 6 m: 225 kN·m at mid-span, 150 kN at each support.
  EXPECT_DOUBLE_EQ(MomentAt(50, 6, 3), 225);
  EXPECT_DOUBLE_EQ(ShearAt(50, 6, 0), 150);
  EXPECT_DOUBLE_EQ(ShearAt(50, 6, 6), -150);
  EXPECT_DOUBLE_EQ(ShearAt(50, 6, 3), 0);
}

// 300 x 600 with 4 d20, 2 legs d8 @150, B25, l = 6 m, 50 kN/m.
codecheck::GivenSection Section() {
  return codecheck::test_support::SectionOf({300, 600}, {4, 20}, {2, 8, 150});
}

TEST(FromTheCheck, FiguresAreTheChecksOwn) {
  const codecheck::CheckFigures f = codecheck::ComputeCheck(Section());
  const BeamDiagrams d = DiagramsOf(f);
  EXPECT_EQ(d.SpanM, 6);
  EXPECT_EQ(d.DesignLoadKnM, f.Load.DesignKnM);
  EXPECT_EQ(d.ServiceLoadKnM, f.Load.ServiceKnM);
  EXPECT_EQ(d.MaxMomentKnM, f.Load.MomentKnM);
  EXPECT_EQ(d.MaxServiceMomentKnM, f.Load.ServiceMomentKnM);
  EXPECT_EQ(d.ReactionKn, f.Load.ShearKn);
  EXPECT_EQ(d.MomentCapacityKnM, f.Bend.MUltKnM);
  EXPECT_DOUBLE_EQ(d.SupportCapacityKn, f.Support.ConcreteKn + f.Support.StirrupsKn);
  EXPECT_DOUBLE_EQ(d.MiddleCapacityKn, f.Midspan.ConcreteKn + f.Midspan.StirrupsKn);
  // The curve drawn reaches the figures written on it.
  EXPECT_NEAR(MomentAt(d.DesignLoadKnM, d.SpanM, 3), d.MaxMomentKnM, 1e-9);
  EXPECT_NEAR(MomentAt(d.ServiceLoadKnM, d.SpanM, 3), d.MaxServiceMomentKnM, 1e-9);
  EXPECT_NEAR(ShearAt(d.DesignLoadKnM, d.SpanM, 0), d.ReactionKn, 1e-9);
  // The wider middle step carries less than the support's.
  EXPECT_GT(d.SupportCapacityKn, d.MiddleCapacityKn);
  EXPECT_GT(d.MiddleCapacityKn, 0);
}

// The load given split, in class of consequences 3: q_d is the loads'
// record's, gamma_n times 1.1 g + 1.2 G + 1.2 P with g = 25 * 0.3 * 0.6.
TEST(FromTheCheck, TheLoadGivenSplitCarriesItsFactorsAndGammaN) {
  codecheck::GivenSection s = Section();
  s.Loads.Form = codecheck::LoadForm::Split;
  s.Loads.PermanentKnM = 20;
  s.Loads.LiveKnM = 30;
  s.Loads.ConsequenceClass = 3;
  const BeamDiagrams d = DiagramsOf(codecheck::ComputeCheck(s));
  EXPECT_NEAR(d.DesignLoadKnM, 1.1 * (1.1 * 4.5 + 1.2 * 20 + 1.2 * 30), 1e-9);
  EXPECT_NEAR(d.ServiceLoadKnM, 4.5 + 20 + 30, 1e-9);
  EXPECT_NEAR(d.MaxMomentKnM, d.DesignLoadKnM * 36 / 8, 1e-9);
  EXPECT_NEAR(d.ReactionKn, d.DesignLoadKnM * 3, 1e-9);
}

struct Step {
  double x;
  int zone; // 1 near the supports, 2 in the middle half
  int sign;
};

class CapacitySteps : public ::testing::TestWithParam<Step> {};

TEST_P(CapacitySteps, EachZoneCarriesItsOwnFigureWithTheShearsSign) {
  BeamDiagrams d;
  d.SpanM = 6;
  d.SupportCapacityKn = 300;
  d.MiddleCapacityKn = 200;
  const Step s = GetParam();
  EXPECT_EQ(ShearCapacityAt(d, s.x), s.sign * (s.zone == 1 ? 300 : 200)) << s.x;
}

INSTANTIATE_TEST_SUITE_P(Along, CapacitySteps,
                         ::testing::Values(Step{0, 1, 1}, Step{1.49, 1, 1}, Step{1.5, 2, 1},
                                           Step{2.9, 2, 1}, Step{3, 2, 1}, Step{3.1, 2, -1},
                                           Step{4.5, 2, -1}, Step{4.51, 1, -1},
                                           Step{6, 1, -1}));

} // namespace
} // namespace rigel::diagrams
