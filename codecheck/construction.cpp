#include "codecheck/construction.h"

#include <algorithm>

#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

// Bars spread over a width that comes from metres must not read 1e-13 mm short.
constexpr double kSpacingToleranceMm = 1e-6;

} // namespace

bool StepsWithinRules(double stepMm, double depthMm) {
  return stepMm <= kSupportStepDepthShare * depthMm && stepMm <= kSupportStepMaxMm &&
         2 * stepMm <= kMidspanStepDepthShare * depthMm && 2 * stepMm <= kMidspanStepMaxMm;
}

ConstructionFigures ConstructionOf(const GivenSection& s, double asMm2, double depthMm,
                                   const BarsAcross& a) {
  ConstructionFigures c;
  c.ReinforcementRatio = static_cast<double>(static_cast<Extended>(asMm2) /
                                             (static_cast<Extended>(s.WidthMm) * depthMm));
  c.CoverMm = a.CoverMm;
  c.CoverNeededMm = std::max<double>(a.ExposureCoverMm, s.BarDiameterMm);
  c.StirrupCoverMm = a.CoverMm - s.StirrupDiameterMm;
  c.StirrupCoverNeededMm = a.ExposureCoverMm - 5;
  const int k = a.LowerBars;
  c.ClearSpacingMm =
      k > 1 ? (s.WidthMm - 2 * a.CoverMm - k * s.BarDiameterMm) / (k - 1) : s.WidthMm;
  c.ClearSpacingNeededMm = a.ClearSpacingNeededMm;
  c.WidthNeededMm = a.WidthNeededMm;
  c.BarsFit = a.Fits;
  c.SupportStepLimitMm = std::min(kSupportStepDepthShare * depthMm, kSupportStepMaxMm);
  c.MidspanStepLimitMm = std::min(kMidspanStepDepthShare * depthMm, kMidspanStepMaxMm);
  c.MaxLegs = k;
  c.StirrupDiameterNeededMm =
      std::max(static_cast<double>(kMinStirrupDiameterMm),
               static_cast<double>(s.BarDiameterMm) / kStirrupToBarDiameter);

  c.MinReinforcementOk = c.ReinforcementRatio >= kMinReinforcementRatio;
  c.DetailingOk = c.CoverMm >= c.CoverNeededMm && c.StirrupCoverMm >= c.StirrupCoverNeededMm &&
                  c.ClearSpacingMm + kSpacingToleranceMm >= c.ClearSpacingNeededMm && c.BarsFit;
  c.StepsOk = StepsWithinRules(s.StirrupStepMm, depthMm);
  c.LegsOk = s.StirrupLegs >= kMinStirrupLegs && s.StirrupLegs <= k &&
             s.StirrupDiameterMm >= kMinStirrupDiameterMm &&
             kStirrupToBarDiameter * s.StirrupDiameterMm >= s.BarDiameterMm;
  return c;
}

} // namespace rigel::codecheck
