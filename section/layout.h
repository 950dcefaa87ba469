#pragma once

#include <optional>
#include <vector>

#include "engine/constants.h"
#include "report/run.h"
#include "section/exposure.h"

namespace rigel::section {

// Centre of one tension bar: x from the section's left face, y up from its
// bottom face, mm.
struct BarPosition {
  double XMm = 0;
  double YMm = 0;
};

// One row of bars, lower row first.
struct BarRowLayout {
  int Count = 0;
  double CentreYMm = 0;      // height of the bars' centres above the bottom face
  double WidthNeededMm = 0;  // 2c + k*d + (k - 1)*s
  bool Fits = false;         // WidthNeededMm <= b
  double ClearSpacingMm = 0; // between neighbours as drawn: spread over the width
                             // when they fit, at the minimum s when they do not
};

inline constexpr double kMinReinforcementRatio = 0.001;

// b in mm comes from a double in metres: 0.3 m must not read as 1e-13 mm short.
inline constexpr double kRowFitToleranceMm = 1e-6;

// Where the bars of a design stand under the detailing rules.
struct SectionLayout {
  Exposure Where = Exposure::Indoor;
  bool TwoRows = false;
  double WidthMm = 0;  // b
  double HeightMm = 0; // h
  double OffsetM = 0;  // a, as the calculation used it

  bool Fallback = false; // no row of the assortment covered As: whole 32 mm bars
  int BarCount = 0;      // N
  int BarDiameterMm = 0; // d
  double BarAreaMm2 = 0; // of one bar

  int ExposureCoverMm = 0;   // c_exp
  double StirrupCoverMm = 0; // c_exp - 5, the least cover of the stirrups
  double CoverMm = 0;        // c = max(c_exp, d, c_exp - 5 + d_w), to the bars' surface
  double ClearSpacingMm = 0; // s = max(d, 25), the least clear spacing

  std::vector<BarRowLayout> Rows;
  std::vector<BarPosition> Bars; // lower row first, left to right

  double WidthNeededMm = 0; // of the widest row
  bool BarsFit = false;
  std::optional<int> RowsNeeded;   // none when not even one bar fits across
  double CentroidDepthMm = 0;      // of the bars as laid out, from the bottom face
  double CentroidDepthNeededM = 0; // the same in metres
};

// 2c + k*d + (k - 1)*s, mm.
double RowWidthNeededMm(int bars, double diameterMm, double coverMm, double spacingMm);

// A row needing that width fits across b.
bool RowFitsWidth(double widthNeededMm, double widthMm);

// The bars of a successful run: its row of the assortment, or whole 32 mm
// bars that cover its area when no row did.
struct DesignBars {
  int Count = 0;
  int DiameterMm = 0;
  double AreaMm2 = 0; // of one bar
  bool Fallback = false;
};

DesignBars BarsOf(const RunResult& result);

// Where N bars of d mm stand in height, one row or two (ceil(N/2) below):
// what a layout's figures take without placing each bar.
struct RowsPlan {
  int ExposureCoverMm = 0;
  double CoverMm = 0;
  double ClearSpacingMm = 0;
  int Lower = 0, Upper = 0; // bars in each row, Upper 0 in one row
  double LowerYMm = 0, UpperYMm = 0;
  double CentroidDepthMm = 0;
};

RowsPlan PlanRows(int barCount, int barDiameterMm, bool twoRows, Exposure where,
                  int stirrupDiameterMm);

// Any N bars of d mm in one row or two (ceil(N/2) below) with stirrups of
// the given diameter, by the rules a design's bars follow: cover
// c = max(c_exp, d, c_exp - 5 + d_w), clear spacing max(d, 25).
SectionLayout LayoutBars(double widthMm, double heightMm, int barCount, int barDiameterMm,
                         double barAreaMm2, bool twoRows, Exposure where,
                         int stirrupDiameterMm);

// The layout of a successful run in one or two rows.
SectionLayout LayoutSection(const RunResult& result, bool twoRows, Exposure where);

} // namespace rigel::section
