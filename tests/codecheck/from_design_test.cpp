#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "codecheck/materials.h"
#include "engine/grades.h"
#include "report/run.h"
#include "section/layout.h"

namespace rigel::codecheck {
namespace {

struct Design {
  TRigelInput input;
  bool twoRows = false;
  RunResult result;
};

Design Calculate(int length, int load, int gradeIndex, bool twoRows) {
  Design d;
  d.input.LengthCm = length;
  d.input.LoadKn = load;
  d.input.GradeIndex = gradeIndex;
  d.twoRows = twoRows;
  TRigelState state;
  SetRows(state, twoRows);
  d.result = RunCalculation(d.input, state);
  return d;
}

TEST(FromDesign, TakesTheDesignsSectionAndBarsExactly) {
  const Design d = Calculate(720, 130, -1, false);
  ASSERT_TRUE(d.result.Ok());
  const GivenSection s = FromDesign(d.input, d.result, false, section::Exposure::Indoor);
  EXPECT_EQ(s.WidthMm, d.result.Width * 1000);
  EXPECT_EQ(s.HeightMm, d.result.Height * 1000);
  EXPECT_EQ(s.BarCount, 6);
  EXPECT_EQ(s.BarDiameterMm, 32);
  EXPECT_EQ(s.Rows, BarRows::One);
  EXPECT_EQ(s.StirrupLegs, 3);
  EXPECT_EQ(s.StirrupDiameterMm, 8);
  EXPECT_EQ(s.StirrupStepMm, 250);
  EXPECT_EQ(s.Concrete.Class, ConcreteClass::B30);
  EXPECT_EQ(s.Concrete.Origin, ClassOrigin::NoGradeItem);
  EXPECT_EQ(s.LengthCm, 720);
  LoadInput loads;
  loads.LoadKnM = 130;
  EXPECT_EQ(s.Loads, loads); // the one figure at the defaults
  // Six 32 mm do not fit across 357.7 mm, but one row was chosen: checked as laid,
  // with the centroid c + d/2 = 32 + 16 (not the a = 75 mm the sizing used).
  const CheckFigures f = ComputeCheck(s);
  EXPECT_FALSE(f.BarsFit);
  EXPECT_EQ(f.RowCount, 1);
  EXPECT_EQ(f.BarsDepthMm, 48);
}

TEST(FromDesign, FallbackBarsAndTheLayoutCentroid) {
  // No row of six covers As: 22 bars of 32 mm, as the detailing lays them.
  const Design d = Calculate(1200, 1000, 5, true);
  ASSERT_TRUE(d.result.Ok());
  const GivenSection s = FromDesign(d.input, d.result, true, section::Exposure::Outdoor);
  const section::SectionLayout l =
      section::LayoutSection(d.result, true, section::Exposure::Outdoor);
  EXPECT_TRUE(l.Fallback);
  EXPECT_EQ(s.BarCount, l.BarCount);
  EXPECT_EQ(s.BarDiameterMm, 32);
  EXPECT_EQ(s.StirrupStepMm, d.result.Step * 1000);
  const CheckFigures f = ComputeCheck(s);
  EXPECT_EQ(f.BarsDepthMm, l.CentroidDepthMm);
  EXPECT_EQ(f.AsMm2, l.BarCount * 804.3);
  EXPECT_EQ(f.RowCount, 2);
}

// The default design (720 cm, 130 kN/m, "400" typed, one row, indoors) at
// the default factors: about 22 % short in bending, 13 % in shear at the
// support, cracks about 0.41 mm, deflects about 35.6 mm against 33.6 mm, and
// its six bars do not fit across.
TEST(FromDesign, DefaultDesignFailsAsReported) {
  const Design d = Calculate(720, 130, -1, false);
  const CheckFigures f =
      ComputeCheck(FromDesign(d.input, d.result, false, section::Exposure::Indoor));
  // g = 25 * 0.3577 * 0.7154 = 6.397; x = 350 * 4825.8 / (15.3 * 357.7) = 308.6,
  // M_ult = 15.3 * 357.7 * 308.6 * (667.4 - 154.3) = 866.62 against
  // M = (1.1 * 6.397 + 1.2 * 130) * 7.2^2 / 8 = 1056.48.
  EXPECT_NEAR(f.Load.SelfWeightKnM, 6.397481835355279, 1e-12);
  EXPECT_NEAR(f.Bend.MUltKnM, 866.6246372261035, 1e-9);
  EXPECT_NEAR(f.BendingUtil, 1.2190759472336292, 1e-12);
  EXPECT_NEAR(f.CrackLongMm, 0.40970768265030477, 1e-12);
  EXPECT_NEAR(f.CrackShortMm, 0.40970768265030477, 1e-12);
  EXPECT_NEAR(f.DeflectionMm, 35.6427228968442, 1e-9);
  EXPECT_NEAR(f.DeflectionLimitMm, 33.6, 1e-12);
  EXPECT_FALSE(f.BendingOk);
  EXPECT_TRUE(f.StripOk && f.MidspanOk && f.StepOk);
  EXPECT_FALSE(f.SupportOk || f.CrackLongOk || f.CrackShortOk || f.DeflectionOk);
  EXPECT_FALSE(f.DetailingOk);
  EXPECT_TRUE(f.MinReinforcementOk && f.StirrupStepsOk && f.StirrupLegsOk);
  EXPECT_FALSE(f.Ok);
}

TEST(FromDesign, AtTheSizingsFactorWithoutSelfWeightTheMomentIsTheReports) {
  for (const bool twoRows : {false, true}) {
    const Design d = Calculate(600, 500, 3, twoRows);
    GivenSection s = FromDesign(d.input, d.result, twoRows, section::Exposure::Indoor);
    s.Loads.SelfWeight = false;
    s.Loads.LoadFactor = 0.95 * 1.05;
    const Loads q = ComputeCheck(s).Load;
    // The sizing applies 0.95 and 1.05 one after the other: a rounding apart.
    EXPECT_NEAR(q.MomentKnM, d.result.Moment, 1e-15 * d.result.Moment);
    EXPECT_NEAR(q.ShearKn, d.result.Shear, 1e-15 * d.result.Shear);
    EXPECT_EQ(q.SelfWeightKnM, 0);
  }
}

struct GradeCase {
  const char* grade; // list item, or "" for none
  ConcreteClass cls;
  ClassOrigin origin;
  bool nextLower;
};

void PrintTo(const GradeCase& g, std::ostream* os) { *os << g.grade; }

class ClassByGrade : public ::testing::TestWithParam<GradeCase> {};

TEST_P(ClassByGrade, ListItemGivesItsClass) {
  const GradeCase& g = GetParam();
  const ClassChoice c = ClassForGrade(GradeItemIndex(g.grade));
  EXPECT_EQ(c.Class, g.cls);
  EXPECT_EQ(c.Origin, g.origin);
  EXPECT_EQ(c.NextLower, g.nextLower);
  EXPECT_EQ(c.GradeKgf, g.grade[0] ? std::stoi(g.grade) : 400);
}

INSTANTIATE_TEST_SUITE_P(
    EveryItem, ClassByGrade,
    ::testing::Values(GradeCase{"150", ConcreteClass::B10, ClassOrigin::GradeItem, true},
                      GradeCase{"200", ConcreteClass::B15, ClassOrigin::GradeItem, false},
                      GradeCase{"250", ConcreteClass::B20, ClassOrigin::GradeItem, false},
                      GradeCase{"300", ConcreteClass::B20, ClassOrigin::GradeItem, true},
                      GradeCase{"350", ConcreteClass::B25, ClassOrigin::GradeItem, false},
                      GradeCase{"400", ConcreteClass::B30, ClassOrigin::GradeItem, false},
                      GradeCase{"", ConcreteClass::B30, ClassOrigin::NoGradeItem, false}),
    [](const auto& info) {
      return info.param.grade[0] ? std::string("Grade") + info.param.grade
                                 : std::string("NoItem");
    });

TEST(ClassByGrade, IndexPastTheListIsNoItem) {
  EXPECT_EQ(ClassForGrade(6).Origin, ClassOrigin::NoGradeItem);
  EXPECT_EQ(ClassForGrade(6).Class, ConcreteClass::B30);
}

} // namespace
} // namespace rigel::codecheck
