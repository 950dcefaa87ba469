#include "section/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/bars.h"

namespace rigel::section {

namespace {

constexpr double kMinSpacingMm = 25;
// b in mm comes from a double in metres: 0.3 m must not read as 1e-13 mm short.
constexpr double kFitToleranceMm = 1e-6;

int CeilDiv(int n, int d) { return (n + d - 1) / d; }

bool RowFits(int bars, const SectionLayout& l) {
  return RowWidthNeededMm(bars, l.BarDiameterMm, l.CoverMm, l.ClearSpacingMm) <=
         l.WidthMm + kFitToleranceMm;
}

// Spread evenly between the covers when they fit; otherwise at the least
// spacing, centred, so the drawing shows how far they stick out.
BarRowLayout PlaceRow(int count, double centreY, SectionLayout& l) {
  BarRowLayout row;
  row.Count = count;
  row.CentreYMm = centreY;
  row.WidthNeededMm = RowWidthNeededMm(count, l.BarDiameterMm, l.CoverMm, l.ClearSpacingMm);
  row.Fits = RowFits(count, l);
  const double d = l.BarDiameterMm;
  double pitch = 0;
  double firstX = l.WidthMm / 2;
  if (count > 1) {
    if (row.Fits) {
      pitch = (l.WidthMm - 2 * l.CoverMm - d) / (count - 1);
      firstX = l.CoverMm + d / 2;
    } else {
      pitch = d + l.ClearSpacingMm;
      firstX = l.WidthMm / 2 - pitch * (count - 1) / 2;
    }
    row.ClearSpacingMm = pitch - d;
  }
  for (int i = 0; i < count; ++i)
    l.Bars.push_back({firstX + pitch * i, centreY});
  return row;
}

} // namespace

double RowWidthNeededMm(int bars, double diameterMm, double coverMm, double spacingMm) {
  return 2 * coverMm + bars * diameterMm + (bars - 1) * spacingMm;
}

SectionLayout LayoutSection(const RunResult& result, bool twoRows, Exposure where) {
  SectionLayout l;
  l.Where = where;
  l.TwoRows = twoRows;
  l.WidthMm = result.Width * 1000;
  l.HeightMm = result.Height * 1000;
  l.OffsetM = result.RebarOffset;

  if (result.BarRow >= 0 && result.BarRow < static_cast<int>(kBarAssortment.size())) {
    const BarRow& row = kBarAssortment[static_cast<std::size_t>(result.BarRow)];
    l.BarCount = kBarCount;
    l.BarDiameterMm = row.DiameterMm;
    l.BarAreaMm2 = row.AreaMm2;
  } else {
    // The report names a fractional count of 32 mm bars; whole bars must
    // still cover the area, so the exact quotient is rounded up.
    l.Fallback = true;
    l.BarCount = static_cast<int>(
        std::ceil(static_cast<long double>(result.SteelArea) / kFallbackBar.AreaMm2));
    l.BarCount = std::max(l.BarCount, 1);
    l.BarDiameterMm = kFallbackBar.DiameterMm;
    l.BarAreaMm2 = kFallbackBar.AreaMm2;
  }

  const double d = l.BarDiameterMm;
  l.ExposureCoverMm = ExposureCoverMm(where);
  l.StirrupCoverMm = l.ExposureCoverMm - 5;
  l.CoverMm = std::max(
      {static_cast<double>(l.ExposureCoverMm), d, l.StirrupCoverMm + kStirrupDiameterMm});
  l.ClearSpacingMm = std::max(d, kMinSpacingMm);

  const double lowerY = l.CoverMm + d / 2;
  if (twoRows && l.BarCount > 1) {
    const int lower = CeilDiv(l.BarCount, 2);
    const int upper = l.BarCount - lower;
    const double upperY = l.CoverMm + 1.5 * d + l.ClearSpacingMm;
    l.Rows.push_back(PlaceRow(lower, lowerY, l));
    l.Rows.push_back(PlaceRow(upper, upperY, l));
    l.CentroidDepthNeededM = (lower * lowerY + upper * upperY) / l.BarCount / 1000;
  } else {
    l.Rows.push_back(PlaceRow(l.BarCount, lowerY, l));
    l.CentroidDepthNeededM = lowerY / 1000;
  }

  l.WidthNeededMm = l.Rows.front().WidthNeededMm; // the lower row is the widest
  l.BarsFit = l.Rows.front().Fits;
  for (int r = 1; r <= l.BarCount; ++r) {
    if (RowFits(CeilDiv(l.BarCount, r), l)) {
      l.RowsNeeded = r;
      break;
    }
  }
  return l;
}

} // namespace rigel::section
