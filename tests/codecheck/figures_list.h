/*
 * Flatten turns one CheckFigures into a single vector of doubles in a fixed order, so two checks
 * can be compared value by value as plain vectors. Flags and counts go in as numbers: a bool
 * becomes 1 or 0, an int its own value. The position of each value depends only on the order of
 * the inserts, so adding, dropping or moving a member shifts every later index.
 */
#pragma once

#include <vector>

#include "codecheck/check.h"

namespace rigel::codecheck {

// Every figure but those of the bars' placement across, in one list.
inline std::vector<double> Flatten(const CheckFigures& f) {
  std::vector<double> v{f.BarAreaMm2, f.AsMm2,  f.BarsDepthMm, f.DepthMm, f.AswMm2,
                        f.RbMpa,      f.RbtMpa, f.RsMpa,       f.RswMpa};
  // Fourteen load figures follow the nine basic ones, in this order.
  const Loads& q = f.Load;
  v.insert(v.end(),
           {q.SelfWeightKnM, q.PermanentKnM, q.LiveKnM, q.LoadFactor, q.PermanentFactor,
            q.LiveFactor, q.ReliabilityFactor, q.ServiceKnM, q.DesignKnM, q.LongTermKnM,
            q.MomentKnM, q.ShearKn, q.ServiceMomentKnM, q.LongTermMomentKnM});
  const Bending& b = f.Bend;
  v.insert(v.end(), {b.XiR, b.AlphaR, b.XMm, b.Xi, double(b.OverReinforced), b.MUltKnM,
                     f.BendingUtil, f.StripCapacityKn, f.StripUtil});
  // Support first, then midspan, with twelve values each in the same order. Swapping the two zones
  // would leave the length unchanged but pair the wrong values.
  for (const InclinedZone& z : {f.Support, f.Midspan})
    v.insert(v.end(),
             {z.ShearKn, z.StepMm, z.ZoneMm, double(z.NoneFits), double(z.NoPositiveShear),
              z.StirrupForceNMm, z.StirrupForceMinNMm, double(z.StirrupsCount), z.Utilisation,
              z.GoverningCMm, z.ConcreteKn, z.StirrupsKn});
  v.insert(v.end(), {f.StepMaxMm, f.Reduced.Alpha, f.Reduced.AreaMm2, f.Reduced.CentroidMm,
                     f.Reduced.InertiaMm4, f.PlasticModulusMm3, f.CrackingMomentKnM,
                     f.CrackAlpha, f.Cracked.Alpha, f.Cracked.DepthMm, f.Cracked.InertiaMm4,
                     f.Spacing.TensionDepthMm, f.Spacing.SpacingMm, f.Spacing.SpacingUsedMm});
  // The three crack states go in as six values each, in the order 1, 2, 3.
  for (const CrackAt& c : {f.Crack1, f.Crack2, f.Crack3})
    v.insert(v.end(),
             {c.MomentKnM, c.Phi1, double(c.Cracked), c.SteelStressMpa, c.PsiS, c.WidthMm});
  v.insert(v.end(), {f.CrackLongMm, f.CrackShortMm});
  // The curvature cases go in the order ShortFull, ShortLong, LongLong, six values each.
  for (const CurvatureAt& k : {f.ShortFull, f.ShortLong, f.LongLong})
    v.insert(v.end(),
             {k.MomentKnM, double(k.Cracked), k.ModulusMpa, k.Alpha, k.InertiaMm4, k.PerMm});
  v.insert(v.end(), {f.CurvaturePerMm, f.SpanMm, f.DeflectionMm, f.DeflectionLimitMm});
  // The bars across too: the table lays them without placing each bar.
  const ConstructionFigures& k = f.Rules;
  // The cover and bar layout come from f, then the construction rule figures from f.Rules. Both
  // BarsPerRow entries are always read, so a one-row layout still adds two values.
  v.insert(v.end(),
           {f.CoverMm, double(f.RowCount), double(f.BarsPerRow[0]), double(f.BarsPerRow[1]),
            f.WidthNeededMm, double(f.BarsFit), k.ReinforcementRatio, k.CoverMm,
            k.CoverNeededMm, k.StirrupCoverMm, k.StirrupCoverNeededMm, k.ClearSpacingMm,
            k.ClearSpacingNeededMm, k.SupportStepLimitMm, k.MidspanStepLimitMm,
            double(k.MaxLegs), k.StirrupDiameterNeededMm});
  // The thirteen verdict flags go last, each pushed as 1.0 or 0.0 by the bool-to-double
  // conversion, with the overall Ok at the end.
  for (const bool ok : {f.BendingOk, f.StripOk, f.SupportOk, f.MidspanOk, f.StepOk,
                        f.CrackLongOk, f.CrackShortOk, f.DeflectionOk, f.MinReinforcementOk,
                        f.DetailingOk, f.StirrupStepsOk, f.StirrupLegsOk, f.Ok})
    v.push_back(ok);
  return v;
}

} // namespace rigel::codecheck
