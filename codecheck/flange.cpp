/*
 * Works out how much of a slab cast with the crossbar counts as a compression flange, and how
 * compression bars lie in one row at the top. CountFlange starts each overhang at its built size
 * and lets every limit that applies shrink it, remembering which limit cut it. LayTopRow takes the
 * top bars' steel, area, cover and depth from the same row planner the bottom bars use, then tests
 * whether the row fits across the web.
 */
#include "codecheck/flange.h"

#include <algorithm>

#include "codecheck/given_section.h"
#include "engine/precision.h"
#include "section/layout.h"

namespace rigel::codecheck {

namespace {

constexpr long double kThinFlangeShare = 0.1L; // h'f below 0.1 h: 6 h'f bounds the overhang
constexpr long double kThicknessesPerOverhang = 6;
constexpr long double kSpanShare = 6; // l / 6

} // namespace

CountedFlange CountFlange(const Flange& flange, double webMm, double heightMm, double spanMm) {
  CountedFlange c;
  c.BuiltWidthMm = flange.WidthMm;
  c.ThicknessMm = flange.ThicknessMm;
  const Extended b = webMm;
  const Extended built = (flange.WidthMm - b) / 2;
  Extended overhang = built;
  // A limit replaces the overhang only when it is strictly smaller, so among equal limits the one
  // tried first keeps Governs; the order of the calls below is the tie-break order.
  const auto cut = [&](Extended limit, FlangeLimit which) {
    if (limit < overhang) {
      overhang = limit;
      c.Governs = which;
    }
  };
  cut(spanMm / kSpanShare, FlangeLimit::SpanSixth);
  if (flange.ThicknessMm < kThinFlangeShare * heightMm)
    cut(kThicknessesPerOverhang * flange.ThicknessMm, FlangeLimit::SixThicknesses);
  if (flange.CrossbarSpacingMm)
    cut((*flange.CrossbarSpacingMm - b) / 2, FlangeLimit::HalfClearSpacing);
  // Example: b'f 1200, b 300, span 6000 mm gives a built overhang of 450 and l/6 of 1000, so
  // nothing cuts, Governs stays AsBuilt and the width is the built one.
  c.OverhangBuiltMm = static_cast<double>(built);
  c.OverhangMm = static_cast<double>(overhang);
  // A flange as wide as the web adds exactly nothing.
  c.WidthMm = c.Governs == FlangeLimit::AsBuilt ? flange.WidthMm
                                                : static_cast<double>(b + 2 * overhang);
  return c;
}

TopRow LayTopRow(const CompressionBars& bars, Steel bottomSteel, double webMm,
                 section::Exposure where, int stirrupDiameterMm) {
  TopRow r;
  r.BarSteel = bars.BarSteel.value_or(bottomSteel);
  r.RscMpa = SteelOf(r.BarSteel).RscMpa;
  r.BarAreaMm2 = BarAreaMm2(bars.DiameterMm);
  r.AsMm2 = static_cast<double>(static_cast<Extended>(bars.Count) * r.BarAreaMm2);
  const section::RowsPlan p =
      section::PlanRows(bars.Count, bars.DiameterMm, false, where, stirrupDiameterMm);
  const double d = bars.DiameterMm;
  r.CoverMm = p.CoverMm;
  r.DepthMm = p.LowerYMm; // c' + d' / 2, from the top as the bottom row from the bottom
  // Clear spacing is the larger of d' and 30 mm: 25 mm bars get 30, 32 mm bars get 32.
  r.ClearSpacingMm = std::max(d, kTopMinSpacingMm);
  r.WidthNeededMm = section::RowWidthNeededMm(bars.Count, d, r.CoverMm, r.ClearSpacingMm);
  // A count of zero never fits; the width is compared with the web plus the planner's tolerance.
  r.Fits = bars.Count >= 1 && r.WidthNeededMm <= webMm + section::kRowFitToleranceMm;
  return r;
}

} // namespace rigel::codecheck
