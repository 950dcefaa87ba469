#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "section/layout.h"

namespace rigel::section {
namespace {

// A design cut to the figures under test; only what the layout reads.
RunResult Design(int barRow, double steelArea, double widthM, bool twoRows) {
  RunResult r;
  r.BarRow = barRow;
  r.SteelArea = steelArea;
  r.Width = widthM;
  r.Height = widthM * 2;
  r.RebarOffset = twoRows ? 0.05 : 0.075;
  return r;
}

struct LayoutCase {
  const char* name;
  int barRow; // -1: no row covers the area
  double steelArea;
  double widthM;
  bool twoRows;
  Exposure where;
  // Worked by hand:
  int count, diameter;
  double cover, spacing;
  std::vector<int> perRow;
  double firstX;      // centre of the lower row's first bar
  double rowClear;    // lower row, as drawn
  double widthNeeded; // of the lower row
  bool fits;
  std::optional<int> rowsNeeded;
  double centroidMm;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, MatchesTheHandWorkedFigures) {
  const LayoutCase& c = GetParam();
  const SectionLayout l =
      LayoutSection(Design(c.barRow, c.steelArea, c.widthM, c.twoRows), c.twoRows, c.where);
  EXPECT_EQ(l.BarCount, c.count);
  EXPECT_EQ(l.BarDiameterMm, c.diameter);
  EXPECT_EQ(l.Fallback, c.barRow < 0);
  EXPECT_DOUBLE_EQ(l.CoverMm, c.cover);
  EXPECT_DOUBLE_EQ(l.ClearSpacingMm, c.spacing);
  ASSERT_EQ(l.Rows.size(), c.perRow.size());
  for (std::size_t i = 0; i < c.perRow.size(); ++i)
    EXPECT_EQ(l.Rows[i].Count, c.perRow[i]) << "row " << i;
  ASSERT_EQ(l.Bars.size(), static_cast<std::size_t>(c.count));
  EXPECT_NEAR(l.Bars.front().XMm, c.firstX, 1e-9);
  EXPECT_NEAR(l.Bars.front().YMm, c.cover + c.diameter / 2.0, 1e-9);
  EXPECT_NEAR(l.Rows.front().ClearSpacingMm, c.rowClear, 1e-9);
  EXPECT_NEAR(l.WidthNeededMm, c.widthNeeded, 1e-9);
  EXPECT_EQ(l.BarsFit, c.fits);
  EXPECT_EQ(l.RowsNeeded, c.rowsNeeded);
  EXPECT_NEAR(l.CentroidDepthNeededM * 1000, c.centroidMm, 1e-9);

  // Neighbours in a row stand a pitch apart, all at the row's height.
  std::size_t bar = 0;
  for (const BarRowLayout& row : l.Rows) {
    for (int i = 0; i < row.Count; ++i, ++bar) {
      EXPECT_DOUBLE_EQ(l.Bars[bar].YMm, row.CentreYMm);
      if (i > 0) {
        EXPECT_NEAR(l.Bars[bar].XMm - l.Bars[bar - 1].XMm, row.ClearSpacingMm + c.diameter,
                    1e-9);
      }
    }
  }
}

// c = max(c_exp, d, c_exp + 3), s = max(d, 25), need = 2c + k*d + (k - 1)*s.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Layout,
    ::testing::Values(
        // d 20: c 23, s 25, need 46 + 120 + 125 = 291; spread pitch (291 - 46 - 20) / 5 = 45.
        LayoutCase{"ExactlyFits",
                   7,
                   1800,
                   0.291,
                   false,
                   Exposure::Indoor,
                   6,
                   20,
                   23,
                   25,
                   {6},
                   33,
                   25,
                   291,
                   true,
                   1,
                   33},
        // One mm short: drawn at the least pitch 45 about the middle, 145 - 2.5 * 45.
        LayoutCase{"OneMillimetreShort",
                   7,
                   1800,
                   0.290,
                   false,
                   Exposure::Indoor,
                   6,
                   20,
                   23,
                   25,
                   {6},
                   32.5,
                   25,
                   291,
                   false,
                   2,
                   33},
        // d 22 < 25: s stays 25; need 46 + 132 + 125 = 303 > 300; three a row need 162.
        LayoutCase{"DiameterBelow25",
                   8,
                   2200,
                   0.300,
                   false,
                   Exposure::Indoor,
                   6,
                   22,
                   23,
                   25,
                   {6},
                   150 - 2.5 * 47,
                   25,
                   303,
                   false,
                   2,
                   34},
        // d 28 > 25: c 28, s 28, need 56 + 168 + 140 = 364, pitch (364 - 56 - 28) / 5 = 56.
        LayoutCase{"DiameterAbove25",
                   10,
                   3600,
                   0.364,
                   false,
                   Exposure::Indoor,
                   6,
                   28,
                   28,
                   28,
                   {6},
                   42,
                   28,
                   364,
                   true,
                   1,
                   42},
        // Two rows of three: lower at 28 + 14, upper at 28 + 42 + 28; mean 70 mm.
        LayoutCase{"TwoRowsOfThree",
                   10,
                   3600,
                   0.364,
                   true,
                   Exposure::Indoor,
                   6,
                   28,
                   28,
                   28,
                   {3, 3},
                   42,
                   (364 - 56 - 84) / 2.0,
                   196,
                   true,
                   1,
                   70},
        // Outdoors the stirrup sets the cover: max(30, 12, 33) = 33; need 66 + 72 + 125 = 263.
        LayoutCase{"OutdoorStirrupGoverns",
                   3,
                   600,
                   0.263,
                   false,
                   Exposure::Outdoor,
                   6,
                   12,
                   33,
                   25,
                   {6},
                   39,
                   25,
                   263,
                   true,
                   1,
                   39},
        // In the ground d 40: c 43, s 40; need 86 + 240 + 200 = 526; three rows of two: 206.
        LayoutCase{"GroundWideBars",
                   13,
                   7000,
                   0.25,
                   false,
                   Exposure::Ground,
                   6,
                   40,
                   43,
                   40,
                   {6},
                   125 - 2.5 * 80,
                   40,
                   526,
                   false,
                   3,
                   63},
        // No row covers 17190.237: ceil(21.37) = 22 bars of 32, c 32, s 32,
        // need 64 + 704 + 672 = 1440 within 1535.
        LayoutCase{"FallbackOneRow",
                   -1,
                   17190.237,
                   1.535,
                   false,
                   Exposure::Indoor,
                   22,
                   32,
                   32,
                   32,
                   {22},
                   48,
                   (1535 - 64 - 32) / 21.0 - 32,
                   1440,
                   true,
                   1,
                   48},
        // Ten bars and a little more need 11: 6 below at 48, 5 above at 112, mean
        // 848 / 11; in one row they would need 736.
        LayoutCase{"FallbackTwoRowsOdd",
                   -1,
                   8044,
                   0.5,
                   true,
                   Exposure::Indoor,
                   11,
                   32,
                   32,
                   32,
                   {6, 5},
                   48,
                   (500 - 64 - 32) / 5.0 - 32,
                   64 + 192 + 160,
                   true,
                   2,
                   848 / 11.0},
        // Not even one bar: 64 + 32 = 96 > 90.
        LayoutCase{"NoSingleBarFits",
                   11,
                   4000,
                   0.09,
                   false,
                   Exposure::Indoor,
                   6,
                   32,
                   32,
                   32,
                   {6},
                   45 - 2.5 * 64,
                   32,
                   416,
                   false,
                   std::nullopt,
                   48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exposure, NamesReadBack) {
  for (Exposure e : kAllExposures)
    EXPECT_EQ(ParseExposure(ExposureName(e)), e);
  EXPECT_EQ(ParseExposure("Indoor"), std::nullopt);
  EXPECT_EQ(ParseExposure(""), std::nullopt);
}

} // namespace
} // namespace rigel::section
