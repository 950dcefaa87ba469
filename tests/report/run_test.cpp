#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/grades.h"
#include "report/run.h"
#include "report/texts.h"

namespace rigel {
namespace {

struct RangeCase {
  std::int32_t length, load;
  bool accepted;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.length << " cm, " << c.load << " kN/m";
}

class RangeCheck : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeCheck, BoundsAreInclusive) {
  const RangeCase& c = GetParam();
  TRigelState state;
  SetRows(state, false);
  TRigelInput input;
  input.LengthCm = c.length;
  input.LoadKn = c.load;
  const RunResult r = RunCalculation(input, state);
  EXPECT_EQ(r.Ok(), c.accepted) << c.length << " cm, " << c.load << " kN/m";
  if (!c.accepted) {
    EXPECT_EQ(r.ErrorText, texts::kRangeError);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RangeCheck,
                         ::testing::Values(RangeCase{119, 130, false},
                                           RangeCase{1201, 130, false},
                                           RangeCase{119, 0, false}, RangeCase{120, 0, false},
                                           RangeCase{120, 1, true}, RangeCase{1200, 1000, true},
                                           RangeCase{1200, 1001, false}, RangeCase{0, 0, false},
                                           RangeCase{-720, 130, false},
                                           RangeCase{720, -130, false},
                                           RangeCase{INT32_MIN, INT32_MAX, false}));

TEST(RunCalculation, ResetsTheSearchStateEvenWhenRejected) {
  TRigelState state{5.0, 0.1, 0.05};
  TRigelInput input;
  input.LengthCm = 0;
  EXPECT_FALSE(RunCalculation(input, state).Ok());
  EXPECT_EQ(state.HeightAdd, 0.0);
  EXPECT_EQ(state.StirrupStep, 0.25);
  EXPECT_EQ(state.RebarOffset, 0.05); // only SetRows changes it
}

TEST(RunCalculation, RepeatedRunsStartAfresh) {
  TRigelState state;
  SetRows(state, true);
  const TRigelInput input{600, 500, 3, "300"};
  const RunResult first = RunCalculation(input, state);
  const RunResult second = RunCalculation(input, state);
  EXPECT_EQ(first.Height, second.Height);
  EXPECT_EQ(first.Step, second.Step);
}

struct RunCase {
  std::string name;
  TRigelInput input;
  bool twoRows;
  double moment, height, width, volume, steelArea, shear, step, stepForce, rest, stepForceReq;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class WorkedRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(WorkedRuns, CollectTheFinalQuantities) {
  const RunCase& c = GetParam();
  TRigelState state;
  SetRows(state, c.twoRows);
  const RunResult r = RunCalculation(c.input, state);
  ASSERT_TRUE(r.Ok()) << r.ErrorText;
  // Each value is checked to the decimals it is quoted with.
  const auto near = [](double actual, double expected) {
    const double scale = std::abs(expected) < 10 ? 5e-7 : 5e-4;
    EXPECT_NEAR(actual, expected, scale);
  };
  near(r.Moment, c.moment);
  near(r.Height, c.height);
  near(r.Width, c.width);
  near(r.Volume, c.volume);
  near(r.SteelArea, c.steelArea);
  near(r.Shear, c.shear);
  EXPECT_NEAR(r.Step, c.step, 1e-12);
  near(r.StepForce, c.stepForce);
  near(r.ShearRest, c.rest);
  near(r.StepForceReq, c.stepForceReq);
  EXPECT_EQ(r.Step, state.StirrupStep);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WorkedRuns,
                         ::testing::Values(RunCase{"Default",
                                                   {720, 130, -1, "400"},
                                                   false,
                                                   840.294,
                                                   0.715401,
                                                   0.357700,
                                                   1.842475,
                                                   4789.262,
                                                   466.83,
                                                   0.25,
                                                   172.026,
                                                   219.433,
                                                   171.324}),
                         [](const auto& info) { return info.param.name; });

TEST(RunCalculation, NegativeShearRestStillSucceeds) {
  TRigelState state;
  SetRows(state, false);
  const RunResult r = RunCalculation({120, 1, 0, "150"}, state);
  ASSERT_TRUE(r.Ok());
  EXPECT_NEAR(r.ShearRest, -1.57, 0.005);
  EXPECT_NEAR(r.StepForceReq, -21.75, 0.005);
}

TEST(RunCalculation, TypedGradeKeepsTheDefaultStrength) {
  TRigelState a, b;
  SetRows(a, false);
  SetRows(b, false);
  const RunResult typed = RunCalculation({720, 130, -1, "150"}, a);
  const RunResult item400 = RunCalculation({720, 130, GradeItemIndex("400"), "400"}, b);
  EXPECT_EQ(typed.Height, item400.Height);
  EXPECT_EQ(typed.SteelArea, item400.SteelArea);
}

} // namespace
} // namespace rigel
