/*
 * Connects a given section's optional slab and compression bars to the check. AddFlangeAndTopBars
 * stores the counted flange and the laid top row in the figures. FlangedSectionOf and
 * ServiceSectionOf copy the bending and serviceability inputs out of those figures, leaving the
 * flange and top-bar fields at zero when they are absent. SlabFaultOf validates the raw input in a
 * fixed order and reports only the first fault found, with a text ready to show.
 */
#include "codecheck/flanged_check.h"

#include "engine/format.h"

namespace rigel::codecheck {

namespace {

// The span is held in cm, while the flange limits work in mm.
constexpr double kMmPerCm = 10;

} // namespace

// An empty optional and a count of zero both mean there are no compression bars.
bool HasTopBars(const GivenSection& s) { return s.TopBars && s.TopBars->Count > 0; }

void AddFlangeAndTopBars(const GivenSection& s, CheckFigures& f) {
  if (s.Slab)
    f.Slab = CountFlange(*s.Slab, s.WidthMm, s.HeightMm, s.LengthCm * kMmPerCm);
  if (HasTopBars(s))
    f.Top = LayTopRow(*s.TopBars, s.BarSteel, s.WidthMm, s.Where, s.StirrupDiameterMm);
}

FlangedSection FlangedSectionOf(const GivenSection& s, const CheckFigures& f) {
  FlangedSection t{s.WidthMm, f.DepthMm, f.AsMm2, f.RbMpa, f.RsMpa};
  if (f.Slab) {
    t.FlangeWidthMm = f.Slab->WidthMm;
    t.FlangeThicknessMm = f.Slab->ThicknessMm;
  }
  if (f.Top) {
    t.TopAsMm2 = f.Top->AsMm2;
    t.RscMpa = f.Top->RscMpa;
    t.TopDepthMm = f.Top->DepthMm;
  }
  return t;
}

ServiceSection ServiceSectionOf(const GivenSection& s, const CheckFigures& f) {
  ServiceSection ss{s.WidthMm, s.HeightMm, f.DepthMm, f.BarsDepthMm, f.AsMm2, s.BarDiameterMm};
  if (f.Slab) {
    // This is both counted overhangs together, b'f,eff − b, not one overhang.
    ss.OverhangsMm = f.Slab->WidthMm - s.WidthMm;
    ss.FlangeThicknessMm = f.Slab->ThicknessMm;
  }
  if (f.Top) {
    ss.TopAsMm2 = f.Top->AsMm2;
    ss.TopDepthMm = f.Top->DepthMm;
  }
  return ss;
}

// Order: flange width, thickness, crossbar spacing, then the top row; a b'f of 150 under a b of
// 200 returns FlangeWidth before the thickness is looked at.
std::optional<SlabFault> SlabFaultOf(const GivenSection& s, std::string_view sep) {
  const auto mm = [sep](double v) { return RoundStr(v, 1, sep) + " мм"; };
  if (s.Slab) {
    const Flange& fl = *s.Slab;
    if (fl.WidthMm < s.WidthMm)
      return SlabFault{SlabField::FlangeWidth, "ширина полки b′f = " + mm(fl.WidthMm) +
                                                   " меньше ширины ребра b = " + mm(s.WidthMm)};
    // Written as !(h'f > 0), so a NaN thickness fails too.
    if (!(fl.ThicknessMm > 0) || fl.ThicknessMm >= s.HeightMm)
      return SlabFault{SlabField::FlangeThickness,
                       "толщина полки h′f должна быть больше 0 и меньше высоты сечения h = " +
                           mm(s.HeightMm)};
    if (fl.CrossbarSpacingMm && *fl.CrossbarSpacingMm < s.WidthMm)
      return SlabFault{SlabField::CrossbarSpacing,
                       "шаг ригелей " + mm(*fl.CrossbarSpacingMm) +
                           " меньше ширины ребра b = " + mm(s.WidthMm)};
  }
  if (HasTopBars(s)) {
    // The row is laid from the section itself, so this test needs no CheckFigures.
    const TopRow r = LayTopRow(*s.TopBars, s.BarSteel, s.WidthMm, s.Where, s.StirrupDiameterMm);
    if (!r.Fits)
      return SlabFault{SlabField::TopBars,
                       "сжатые стержни не помещаются в один ряд у верха сечения шириной " +
                           mm(s.WidthMm) + ": " + std::to_string(s.TopBars->Count) + " ⌀" +
                           std::to_string(s.TopBars->DiameterMm) + " требуют " +
                           mm(r.WidthNeededMm) + " (защитный слой " + mm(r.CoverMm) +
                           ", расстояние в свету " + mm(r.ClearSpacingMm) + ")"};
  }
  return std::nullopt;
}

} // namespace rigel::codecheck
