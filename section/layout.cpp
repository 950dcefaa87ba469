/*
 * Places a design's longitudinal bars in its cross-section, in mm from the section's bottom-left.
 * BarsOf picks the bar size and count from the run result. PlanRows then fixes the cover, the
 * spacing and how the bars split into rows, and PlaceRow appends the bar centres row by row to the
 * layout's Bars. LayoutBars also records whether the lower row fits and the fewest rows that
 * would.
 */
#include "section/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/bars.h"

namespace rigel::section {

namespace {

constexpr double kMinSpacingMm = 25;

// Rounds up for positive n and d: CeilDiv(5, 2) = 3.
int CeilDiv(int n, int d) { return (n + d - 1) / d; }

bool RowFits(int bars, const SectionLayout& l) {
  return RowFitsWidth(RowWidthNeededMm(bars, l.BarDiameterMm, l.CoverMm, l.ClearSpacingMm),
                      l.WidthMm);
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
    // A single bar keeps the default clear spacing, since it has no neighbour.
    row.ClearSpacingMm = pitch - d;
  }
  for (int i = 0; i < count; ++i)
    l.Bars.push_back({firstX + pitch * i, centreY});
  return row;
}

} // namespace

// For example, three 20 mm bars with a 30 mm cover and a 25 mm spacing need 60 + 60 + 50 = 170 mm.
double RowWidthNeededMm(int bars, double diameterMm, double coverMm, double spacingMm) {
  return 2 * coverMm + bars * diameterMm + (bars - 1) * spacingMm;
}

bool RowFitsWidth(double widthNeededMm, double widthMm) {
  return widthNeededMm <= widthMm + kRowFitToleranceMm;
}

RowsPlan PlanRows(int barCount, int barDiameterMm, bool twoRows, Exposure where,
                  int stirrupDiameterMm) {
  RowsPlan p;
  const double d = barDiameterMm;
  p.ExposureCoverMm = ExposureCoverMm(where);
  // The cover must meet the exposure minimum, the bar diameter, and the stirrup cover plus the
  // stirrup: indoor (20), a 16 mm bar and an 8 mm stirrup give max(20, 16, 23) = 23 mm.
  p.CoverMm = std::max({static_cast<double>(p.ExposureCoverMm), d,
                        static_cast<double>(p.ExposureCoverMm - 5) + stirrupDiameterMm});
  p.ClearSpacingMm = std::max(d, kMinSpacingMm);
  p.LowerYMm = p.CoverMm + d / 2;
  // The lower row takes the larger half, so 5 bars split 3 + 2. The upper centre lies one diameter
  // plus the clear spacing above the lower centre.
  if (twoRows && barCount > 1) {
    p.Lower = CeilDiv(barCount, 2);
    p.Upper = barCount - p.Lower;
    p.UpperYMm = p.CoverMm + 1.5 * d + p.ClearSpacingMm;
    p.CentroidDepthMm = (p.Lower * p.LowerYMm + p.Upper * p.UpperYMm) / barCount;
  } else {
    p.Lower = barCount;
    p.CentroidDepthMm = p.LowerYMm;
  }
  return p;
}

SectionLayout LayoutBars(double widthMm, double heightMm, int barCount, int barDiameterMm,
                         double barAreaMm2, bool twoRows, Exposure where,
                         int stirrupDiameterMm) {
  SectionLayout l;
  l.Where = where;
  l.TwoRows = twoRows;
  l.WidthMm = widthMm;
  l.HeightMm = heightMm;
  l.BarCount = barCount;
  l.BarDiameterMm = barDiameterMm;
  l.BarAreaMm2 = barAreaMm2;
  l.Bars.reserve(static_cast<std::size_t>(std::max(barCount, 0)));

  const RowsPlan p = PlanRows(barCount, barDiameterMm, twoRows, where, stirrupDiameterMm);
  l.ExposureCoverMm = p.ExposureCoverMm;
  // Stirrups take 5 mm less cover than the working bars.
  l.StirrupCoverMm = l.ExposureCoverMm - 5;
  l.CoverMm = p.CoverMm;
  l.ClearSpacingMm = p.ClearSpacingMm;
  l.Rows.push_back(PlaceRow(p.Lower, p.LowerYMm, l));
  if (p.Upper > 0)
    l.Rows.push_back(PlaceRow(p.Upper, p.UpperYMm, l));
  l.CentroidDepthMm = p.CentroidDepthMm;
  l.CentroidDepthNeededM = l.CentroidDepthMm / 1000;

  l.WidthNeededMm = l.Rows.front().WidthNeededMm; // the lower row is the widest
  l.BarsFit = l.Rows.front().Fits;
  // Finds the smallest number of rows whose per-row count, ceil(n / r), fits the width.
  for (int r = 1; r <= l.BarCount; ++r) {
    if (RowFits(CeilDiv(l.BarCount, r), l)) {
      l.RowsNeeded = r;
      break;
    }
  }
  return l;
}

DesignBars BarsOf(const RunResult& result) {
  DesignBars b;
  // Any BarRow outside kBarAssortment selects the fallback bar.
  b.Fallback = !(result.BarRow >= 0 && result.BarRow < static_cast<int>(kBarAssortment.size()));
  if (!b.Fallback) {
    const BarRow& row = kBarAssortment[static_cast<std::size_t>(result.BarRow)];
    b.Count = kBarCount;
    b.DiameterMm = row.DiameterMm;
    b.AreaMm2 = row.AreaMm2;
  } else {
    // The report names a fractional count of 32 mm bars; whole bars must
    // still cover the area, so the exact quotient is rounded up.
    b.Count = static_cast<int>(
        std::ceil(static_cast<long double>(result.SteelArea) / kFallbackBar.AreaMm2));
    // Keeps at least one bar even when the steel area is zero or negative.
    b.Count = std::max(b.Count, 1);
    b.DiameterMm = kFallbackBar.DiameterMm;
    b.AreaMm2 = kFallbackBar.AreaMm2;
  }
  return b;
}

SectionLayout LayoutSection(const RunResult& result, bool twoRows, Exposure where) {
  const DesignBars b = BarsOf(result);
  // The run result gives metres, while the layout works in mm.
  SectionLayout l = LayoutBars(result.Width * 1000, result.Height * 1000, b.Count, b.DiameterMm,
                               b.AreaMm2, twoRows, where, kStirrupDiameterMm);
  l.OffsetM = result.RebarOffset;
  l.Fallback = b.Fallback;
  return l;
}

} // namespace rigel::section
