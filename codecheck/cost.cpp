/*
 * Prices a metre of beam in cubic metres of concrete: the web's concrete and formwork plus the
 * mass of the bottom bars, stirrups and any compression bars, each valued at the given prices. The
 * sums run in Extended and are cast to double only on return.
 */
#include "codecheck/cost.h"

#include "codecheck/check.h"
#include "engine/bars.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr long double kMm2PerM2 = 1e6L;
constexpr long double kMmPerM = 1000;
constexpr long double kKgPerTonne = 1000;
// Stirrups per metre for a step s: 1000 / s over half the span, 500 / s over
// the other half.
constexpr long double kStirrupsTimesStepMm = 750;

} // namespace

// A diameter missing from the assortment yields 0 kg, so such bars add no steel to the cost.
double BarMassKgPerM(int diameterMm) {
  for (const BarRow& row : kBarAssortment)
    if (row.DiameterMm == diameterMm)
      return row.MassKgPerM;
  return 0;
}

SectionCost CostOf(const GivenSection& s, double stirrupCoverMm, const Prices& price) {
  // Cast with its slab, the crossbar's own concrete and formwork are the
  // web's below the slab.
  const Extended web = s.Slab ? static_cast<Extended>(s.HeightMm) - s.Slab->ThicknessMm
                              : static_cast<Extended>(s.HeightMm);
  const Extended concrete = static_cast<Extended>(s.WidthMm) * web / kMm2PerM2;
  const Extended formwork = (static_cast<Extended>(s.WidthMm) + 2 * web) / kMmPerM;
  const Extended stirrupHeightM =
      (static_cast<Extended>(s.HeightMm) - 2 * static_cast<Extended>(stirrupCoverMm)) / kMmPerM;
  // 750 / s_w is the mean count per metre: for s_w = 150, 1000/150 and 500/150 over the two halves
  // average 5 stirrups.
  const Extended stirrups = s.StirrupLegs * stirrupHeightM *
                            BarMassKgPerM(s.StirrupDiameterMm) *
                            (kStirrupsTimesStepMm / s.StirrupStepMm);
  Extended steel =
      static_cast<Extended>(s.BarCount) * BarMassKgPerM(s.BarDiameterMm) + stirrups;
  if (s.TopBars)
    steel += static_cast<Extended>(s.TopBars->Count) * BarMassKgPerM(s.TopBars->DiameterMm);
  // Example with default prices, b 300, h 600 and no slab: 0.18 m³ and 1.5 m² give C = 0.405 +
  // 0.012 G.
  return {static_cast<double>(concrete), static_cast<double>(formwork),
          static_cast<double>(steel),
          static_cast<double>(concrete + price.Formwork * formwork +
                              price.Steel * steel / kKgPerTonne)};
}

SectionCost CostOf(const GivenSection& s, const Prices& price) {
  const double d = s.StirrupDiameterMm;
  return CostOf(s, LayoutOf(s).CoverMm - d, price);
}

} // namespace rigel::codecheck
