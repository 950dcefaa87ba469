/*
 * Checks the design formulas for the default design against a worked example, each quantity to the
 * decimals it is quoted with. Every call after the bending moment feeds on earlier results: height
 * from the moment, width from the height, then alphaM and xi, while the shear terms use the
 * height, width and state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/formulas.h"
#include "engine/grades.h"

namespace rigel {
namespace {

// The default design: q = 130 kN/m, L = 720 cm, no grade item, one row.
class DefaultDesign : public ::testing::Test {
protected:
  // State starts at one row before each test; the two-row test switches it itself.
  void SetUp() override { SetRows(state, false); }
  TRigelState state;
  const double Rb = ConcreteRb(-1);
};

// To the decimals the value is quoted with.
#define EXPECT_DP(value, expected, decimals) \
  EXPECT_NEAR(value, expected, 0.5 * std::pow(10.0, -(decimals)))

TEST_F(DefaultDesign, EveryQuantityMatchesTheWorkedExample) {
  const double M = CalcMoment(130, 720);
  const double h = CalcHeight(M, Rb, state);
  const double b = CalcWidth(h);
  const double alphaM = CalcAlphaM(M, h, b, Rb, state);
  const double xi = CalcXi(alphaM);
  const double Q = CalcShear(130, 720);
  const double Qb = CalcQb(h, b, state);
  // Shear left to the stirrups is 466.83 − 247.397 = 219.433 kN, the input to CalcQswReq.
  const double rest = Q - Qb;
  EXPECT_DP(M, 840.294, 3);
  EXPECT_DP(Q, 466.83, 2);
  EXPECT_DP(h, 0.715401, 6);
  EXPECT_DP(b, 0.357700, 6);
  EXPECT_DP(alphaM, 0.374383, 6);
  EXPECT_DP(xi, 0.498768, 6);
  EXPECT_DP(CalcAs(Rb, b, xi, h, state), 4789.262, 3);
  EXPECT_DP(CalcQsw(0.25), 172.026, 3);
  EXPECT_DP(CalcQswMin(b), 115.895, 3);
  EXPECT_DP(Qb, 247.397, 3);
  EXPECT_DP(rest, 219.433, 3);
  EXPECT_DP(CalcQswReq(rest, h, state), 171.324, 3);
  EXPECT_DP(CalcVolume(720, h, b), 1.842475, 6);
}

TEST_F(DefaultDesign, TwoRowsChangeOnlyTheOffset) {
  SetRows(state, true);
  const double M = CalcMoment(130, 720);
  const double h = CalcHeight(M, Rb, state);
  // Only the row setting differs from the default design, and alphaM drops from 0.374383 there to
  // 0.346780.
  EXPECT_DP(CalcAlphaM(M, h, CalcWidth(h), Rb, state), 0.346780, 6);
}

} // namespace
} // namespace rigel
