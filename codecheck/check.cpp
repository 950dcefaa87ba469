#include "codecheck/check.h"

#include <bit>
#include <cstdint>

#include "codecheck/basis.h"
#include "codecheck/construction.h"
#include "codecheck/findings.h"
#include "codecheck/flanged_check.h"
#include "codecheck/flanged_strength.h"
#include "codecheck/materials.h"
#include "engine/format.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr int kMmPerCm = 10;

double Round(Extended v) { return static_cast<double>(v); }

// The same moment to the bit: a figure of it is worked out once.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every figure from the bars' area and depth on; f holds those.
void CheckTheBars(const GivenSection& s, const BarsAcross& across, CheckFigures& f) {
  f.AswMm2 = Round(static_cast<Extended>(s.StirrupLegs) * BarAreaMm2(s.StirrupDiameterMm));

  const Concrete& concrete = ConcreteOf(s.Concrete.Class);
  f.RbMpa = Round(kGammaB1 * concrete.RbMpa);
  f.RbtMpa = Round(kGammaB1 * concrete.RbtMpa);
  f.RsMpa = SteelOf(s.BarSteel).RsMpa;
  f.RswMpa = SteelOf(s.StirrupSteel).RswMpa;

  f.Load = LoadsOf(s);
  const Loads& q = f.Load;
  const double b = s.WidthMm;
  const double h0 = f.DepthMm;
  f.SpanMm = static_cast<double>(s.LengthCm) * kMmPerCm;

  AddFlangeAndTopBars(s, f);
  f.Bend = f.Slab || f.Top ? FlangedBendingCapacity(FlangedSectionOf(s, f))
                           : BendingCapacity(b, h0, f.AsMm2, f.RbMpa, f.RsMpa);
  f.BendingUtil = Round(static_cast<Extended>(q.MomentKnM) / f.Bend.MUltKnM);
  f.StripCapacityKn = StripCapacityKn(f.RbMpa, b, h0);
  f.StripUtil = Round(static_cast<Extended>(q.ShearKn) / f.StripCapacityKn);
  // Each zone's sections end before mid-span: l / 2 from the support, l / 4
  // from the quarter point.
  f.Support = InclinedSection(q.ShearKn, q.DesignKnM, s.StirrupStepMm, f.AswMm2, f.RswMpa,
                              f.RbtMpa, b, h0, f.SpanMm / 2);
  // The quarter point: half the support shear, the step doubled.
  f.Midspan = InclinedSection(q.ShearKn / 2, q.DesignKnM, 2 * s.StirrupStepMm, f.AswMm2,
                              f.RswMpa, f.RbtMpa, b, h0, f.SpanMm / 4);
  f.StepMaxMm = StepMaxMm(f.RbtMpa, b, h0, q.ShearKn);

  const ServiceSection ss = ServiceSectionOf(s, f);
  f.Reduced = Reduce(ss, Round(static_cast<Extended>(kEsMpa) / concrete.EbMpa));
  f.PlasticModulusMm3 = PlasticModulusMm3(f.Reduced);
  f.CrackingMomentKnM = CrackingMomentKnM(f.Reduced, concrete.RbtSerMpa);
  const double mcrc = f.CrackingMomentKnM;
  f.CrackAlpha = Round(kEsMpa / (concrete.RbSerMpa / kCrackStrain));
  f.Cracked = Crack(ss, f.CrackAlpha);
  f.Spacing = CrackSpacingOf(ss, f.Reduced);
  f.Crack1 = CrackWidthAt(q.LongTermMomentKnM, 1.4, mcrc, ss, f.Cracked, f.Spacing);
  f.Crack2 = CrackWidthAt(q.ServiceMomentKnM, 1.0, mcrc, ss, f.Cracked, f.Spacing);
  // With all of the load long-term M_l is M_ser.
  f.Crack3 = Same(q.LongTermMomentKnM, q.ServiceMomentKnM)
                 ? f.Crack2
                 : CrackWidthAt(q.LongTermMomentKnM, 1.0, mcrc, ss, f.Cracked, f.Spacing);
  f.CrackLongMm = f.Crack1.WidthMm;
  f.CrackShortMm =
      Round(static_cast<Extended>(f.Crack1.WidthMm) + f.Crack2.WidthMm - f.Crack3.WidthMm);

  const Humidity humidity = HumidityOf(s.Where);
  const CurvatureConcrete cc{concrete.EbMpa, concrete.RbSerMpa, CreepOf(concrete, humidity),
                             LongTermStrain(humidity)};
  f.ShortFull = CurvatureOf(q.ServiceMomentKnM, false, mcrc, ss, cc);
  f.ShortLong = Same(q.LongTermMomentKnM, q.ServiceMomentKnM)
                    ? f.ShortFull
                    : CurvatureOf(q.LongTermMomentKnM, false, mcrc, ss, cc);
  f.LongLong = CurvatureOf(q.LongTermMomentKnM, true, mcrc, ss, cc);
  f.CurvaturePerMm =
      Round(static_cast<Extended>(f.ShortFull.PerMm) - f.ShortLong.PerMm + f.LongLong.PerMm);
  f.DeflectionMm = DeflectionMm(f.CurvaturePerMm, f.SpanMm);
  f.DeflectionLimitMm = DeflectionLimitMm(f.SpanMm);

  f.BendingOk = f.BendingUtil <= 1;
  f.StripOk = f.StripUtil <= 1;
  f.SupportOk = f.Support.Utilisation <= 1;
  f.MidspanOk = f.Midspan.Utilisation <= 1;
  f.StepOk = s.StirrupStepMm <= f.StepMaxMm;
  f.CrackLongOk = f.CrackLongMm <= kCrackLongLimitMm;
  f.CrackShortOk = f.CrackShortMm <= kCrackShortLimitMm;
  f.DeflectionOk = f.DeflectionMm <= f.DeflectionLimitMm;

  f.Rules = ConstructionOf(s, f.AsMm2, h0, across);
  f.MinReinforcementOk = f.Rules.MinReinforcementOk;
  f.DetailingOk = f.Rules.DetailingOk;
  f.StirrupStepsOk = f.Rules.StepsOk;
  f.StirrupLegsOk = f.Rules.LegsOk;
  f.Ok = f.BendingOk && f.StripOk && f.SupportOk && f.MidspanOk && f.StepOk && f.CrackLongOk &&
         f.CrackShortOk && f.DeflectionOk && f.MinReinforcementOk && f.DetailingOk &&
         f.StirrupStepsOk && f.StirrupLegsOk;
}

} // namespace

section::SectionLayout LayoutOf(const GivenSection& s) {
  const auto lay = [&s](bool twoRows) {
    return section::LayoutBars(s.WidthMm, s.HeightMm, s.BarCount, s.BarDiameterMm,
                               BarAreaMm2(s.BarDiameterMm), twoRows, s.Where,
                               s.StirrupDiameterMm);
  };
  if (s.Rows != BarRows::Auto)
    return lay(s.Rows == BarRows::Two);
  section::SectionLayout one = lay(false);
  if (one.BarsFit || s.BarCount < 2)
    return one;
  return lay(true);
}

CheckFigures ComputeCheck(const GivenSection& s) {
  CheckFigures f;
  const section::SectionLayout l = LayoutOf(s);
  f.BarAreaMm2 = l.BarAreaMm2;
  f.AsMm2 = Round(static_cast<Extended>(s.BarCount) * l.BarAreaMm2);
  f.BarsDepthMm = l.CentroidDepthMm;
  f.DepthMm = Round(static_cast<Extended>(s.HeightMm) - l.CentroidDepthMm);
  f.CoverMm = l.CoverMm;
  f.RowCount = static_cast<int>(l.Rows.size());
  for (std::size_t i = 0; i < l.Rows.size() && i < f.BarsPerRow.size(); ++i)
    f.BarsPerRow[i] = l.Rows[i].Count;
  f.WidthNeededMm = l.WidthNeededMm;
  f.BarsFit = l.BarsFit;
  CheckTheBars(s,
               {l.ExposureCoverMm, l.CoverMm, l.ClearSpacingMm, f.BarsPerRow[0],
                l.WidthNeededMm, l.BarsFit},
               f);
  return f;
}

CheckFigures ComputeCheckFigures(const GivenSection& s) {
  if (s.Rows == BarRows::Auto)
    return ComputeCheck(s);
  CheckFigures f;
  const section::RowsPlan p = section::PlanRows(
      s.BarCount, s.BarDiameterMm, s.Rows == BarRows::Two, s.Where, s.StirrupDiameterMm);
  f.BarAreaMm2 = BarAreaMm2(s.BarDiameterMm);
  f.AsMm2 = Round(static_cast<Extended>(s.BarCount) * f.BarAreaMm2);
  f.BarsDepthMm = p.CentroidDepthMm;
  f.DepthMm = Round(static_cast<Extended>(s.HeightMm) - p.CentroidDepthMm);
  // The rows across as the layout would lay them, without placing each bar.
  f.CoverMm = p.CoverMm;
  f.RowCount = p.Upper > 0 ? 2 : 1;
  f.BarsPerRow = {p.Lower, p.Upper};
  f.WidthNeededMm =
      section::RowWidthNeededMm(p.Lower, s.BarDiameterMm, p.CoverMm, p.ClearSpacingMm);
  f.BarsFit = section::RowFitsWidth(f.WidthNeededMm, s.WidthMm);
  CheckTheBars(
      s, {p.ExposureCoverMm, p.CoverMm, p.ClearSpacingMm, p.Lower, f.WidthNeededMm, f.BarsFit},
      f);
  return f;
}

SectionCheck CheckSection(const GivenSection& s, std::string_view separator) {
  SectionCheck c;
  c.Figures = ComputeCheck(s);
  c.Findings = CheckFindings(s, c.Figures, separator);
  c.Basis = CheckBasisLines(s, c.Figures, separator);
  c.Verdict = VerdictLine(c.Findings);
  c.Ok = c.Figures.Ok;
  return c;
}

std::string FitError(const GivenSection& s, std::string_view sep) {
  const section::SectionLayout l = LayoutOf(s);
  if (l.BarsFit)
    return {};
  const bool oneRowAsked = s.Rows == BarRows::One;
  return "стержни не помещаются в сечение шириной " + RoundStr(s.WidthMm, 1, sep) + " мм " +
         (oneRowAsked ? "в один ряд" : "даже в два ряда") + ": " +
         std::to_string(l.Rows.front().Count) + " ⌀" + std::to_string(s.BarDiameterMm) +
         " в ряду требуют " + RoundStr(l.WidthNeededMm, 1, sep) + " мм (защитный слой " +
         RoundStr(l.CoverMm, 1, sep) + " мм, расстояние в свету " +
         RoundStr(l.ClearSpacingMm, 1, sep) + " мм)";
}

} // namespace rigel::codecheck
