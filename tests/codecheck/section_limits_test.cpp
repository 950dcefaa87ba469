/*
 * Checks MaxStirrupLegs against the fit rule written on LegsCase, and checks that LegsLimitError
 * agrees with it. The height and the bar count are fixed, and only the width, exposure and the two
 * diameters vary.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "codecheck/section_limits.h"

namespace rigel::codecheck {
namespace {

struct LegsCase {
  double widthMm;
  section::Exposure where;
  int stirrupMm, barMm;
  int most; // n d_w + (n - 1) s <= b - 2 c_w, s = max(d, 25), c_w = c_exp - 5
};

void PrintTo(const LegsCase& c, std::ostream* os) {
  *os << c.widthMm << " mm, d_w " << c.stirrupMm << ", d " << c.barMm;
}

class MostLegs : public ::testing::TestWithParam<LegsCase> {};

TEST_P(MostLegs, StandSideBySideWithinTheStirrupsWidth) {
  const LegsCase& c = GetParam();
  GivenSection s;
  s.WidthMm = c.widthMm;
  s.HeightMm = 600;
  s.BarCount = 2;
  s.BarDiameterMm = c.barMm;
  s.StirrupDiameterMm = c.stirrupMm;
  s.Where = c.where;
  // The maximum must be exact from both sides: LegsLimitError is empty at most legs and non-empty
  // at one more.
  EXPECT_EQ(MaxStirrupLegs(s), c.most);
  s.StirrupLegs = c.most;
  EXPECT_EQ(LegsLimitError(s, ","), "");
  s.StirrupLegs = c.most + 1;
  EXPECT_NE(LegsLimitError(s, ","), "");
}

using section::Exposure;
// In the first row, 8 legs take 8·8 + 7·25 = 239 mm of the 270 available, while 9 would take 272.
// In the last row the 4970 available gives 6n + 25(n − 1) ≤ 4970, that is 31n ≤ 4995, so n = 161.
INSTANTIATE_TEST_SUITE_P(
    Widths, MostLegs,
    ::testing::Values(LegsCase{300, Exposure::Indoor, 8, 22, 8},  // 270 mm: 8 * 8 + 7 * 25
                      LegsCase{300, Exposure::Ground, 8, 22, 7},  // 230 mm
                      LegsCase{300, Exposure::Indoor, 8, 32, 7},  // s = d = 32
                      LegsCase{104, Exposure::Indoor, 8, 12, 3},  // 74 mm exactly
                      LegsCase{103, Exposure::Indoor, 8, 12, 2},  // a millimetre short
                      LegsCase{100, Exposure::Ground, 12, 40, 1}, // 30 mm: one leg
                      LegsCase{5000, Exposure::Indoor, 6, 12, 161}));

} // namespace
} // namespace rigel::codecheck
