/*
 * Computes the ultimate bending moment of a T-section with optional compression bars, and the bars
 * a moment needs. Capacity decides whether the compressed zone stays in the flange and finds x
 * from the force balance. It caps x at xi_R h0 when the section is over-reinforced, then sums the
 * concrete, overhang and compression-bar moments. When x falls short of 2 a', it calls itself once
 * with the top bars removed and takes the larger result. RequiredSteelFlanged goes the other way,
 * from moment to alpha_m, xi and As. All arithmetic runs in Extended and is narrowed to double
 * only at the end.
 */
#include "codecheck/flanged_strength.h"

#include <cmath>

#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr long double kNmmPerKnm = 1e6L;

Bending Capacity(const FlangedSection& s) {
  Bending r;
  const Extended xiR = XiRExtended(s.RsMpa);
  const Extended alphaR = xiR * (1 - xiR / 2);
  const Extended h0 = s.DepthMm;
  const Extended rb = s.RbMpa;
  const bool flanged = s.FlangeWidthMm > 0;
  const bool top = s.TopAsMm2 > 0;
  const Extended b = s.WebMm;
  const Extended bf = flanged ? s.FlangeWidthMm : s.WebMm;
  const Extended hf = flanged ? s.FlangeThicknessMm : 0;
  const Extended tension = static_cast<Extended>(s.RsMpa) * s.AsMm2;
  const Extended compressionBars = static_cast<Extended>(s.RscMpa) * s.TopAsMm2;

  // The terms keep BendingCapacity's order, so that zeros leave its bits.
  const bool inFlange = !flanged || tension <= rb * bf * hf + compressionBars;
  // In the flange the zone is a b'f rectangle with no separate overhang force; in the web the
  // overhangs carry Rb (b'f − b) h'f and only the remainder falls on the web width b.
  const Extended bx = inFlange ? bf : b;
  const Extended overhangs = inFlange ? 0 : rb * (bf - b) * hf;
  // From the balance Rs As = Rb bx x + Rsc A's + overhang force.
  const Extended x = (tension - compressionBars - overhangs) / (rb * bx);
  const Extended xi = x / h0;
  r.OverReinforced = xi > xiR;
  r.Zone = !flanged   ? BendingZone::Rectangle
           : inFlange ? BendingZone::Flange
                      : BendingZone::Web;
  const Extended xUsed = r.OverReinforced ? xiR * h0 : x;
  // Capped within the flange, the zone is the flange's rectangle: the whole
  // h'f of the overhangs would count concrete the zone does not reach.
  const bool capInFlange = r.OverReinforced && !inFlange && xUsed <= hf;
  const Extended bCap = capInFlange ? bf : bx;
  // alpha_R Rb b h0^2 is Rb b x (h0 - x / 2) at x = xi_R h0.
  const Extended concrete =
      r.OverReinforced ? alphaR * rb * bCap * h0 * h0 : rb * bx * x * (h0 - x / 2);
  const Extended flangeTerm = inFlange || capInFlange ? 0 : overhangs * (h0 - hf / 2);

  Extended mUlt = 0;
  // Example: with a' = 45 mm the top bars count only once x reaches 90 mm; an x of 60 takes the
  // other branch.
  if (!top || xUsed >= 2 * static_cast<Extended>(s.TopDepthMm)) {
    r.TopBarsCounted = top;
    mUlt = concrete + flangeTerm + compressionBars * (h0 - s.TopDepthMm);
  } else {
    // The concrete's strain does not reach the compression bars.
    FlangedSection without = s;
    without.TopAsMm2 = 0;
    // The recursion stops after one level: the copy has no top bars, so it takes the first branch.
    const Bending plain = Capacity(without);
    const Extended arm = tension * (h0 - s.TopDepthMm);
    // Ties go to the section without the top bars.
    r.TopArmGoverns = arm > plain.MUltKnM * kNmmPerKnm;
    mUlt = r.TopArmGoverns ? arm : plain.MUltKnM * kNmmPerKnm;
  }
  r.XiR = static_cast<double>(xiR);
  r.AlphaR = static_cast<double>(alphaR);
  r.XMm = static_cast<double>(x);
  r.Xi = static_cast<double>(xi);
  r.MUltKnM = static_cast<double>(mUlt / kNmmPerKnm);
  return r;
}

// Inverts alpha_m = xi (1 − xi / 2), taking the smaller root.
Extended XiOf(Extended alphaM) { return 1 - std::sqrt(1 - 2 * alphaM); }

} // namespace

Bending FlangedBendingCapacity(const FlangedSection& s) { return Capacity(s); }

FlangedSteelDemand RequiredSteelFlanged(double momentKnM, double webMm, double flangeWidthMm,
                                        double flangeThicknessMm, double h0Mm, double rbMpa,
                                        double rsMpa) {
  FlangedSteelDemand r;
  const Extended m = momentKnM * kNmmPerKnm;
  const Extended h0 = h0Mm;
  const Extended rb = rbMpa;
  const Extended hf = flangeThicknessMm;
  const Extended flange = rb * flangeWidthMm * hf * (h0 - hf / 2);
  r.FlangeMomentKnM = static_cast<double>(flange / kNmmPerKnm);
  // A flange moment equal to M still counts as the zone in the flange.
  r.InFlange = flange >= m;
  const Extended overhangs =
      r.InFlange ? 0 : rb * (flangeWidthMm - static_cast<Extended>(webMm)) * hf;
  const Extended bx = r.InFlange ? flangeWidthMm : webMm;
  const Extended alphaM = (m - overhangs * (h0 - hf / 2)) / (rb * bx * h0 * h0);
  const Extended xi = XiOf(alphaM);
  r.Demand.AlphaM = static_cast<double>(alphaM);
  r.Demand.Xi = static_cast<double>(xi);
  // The overhang force is zero in the flange, which leaves As = xi Rb b'f h0 / Rs.
  r.Demand.AsMm2 = static_cast<double>((xi * rb * bx * h0 + overhangs) / rsMpa);
  r.Demand.WithinXiR = xi <= XiRExtended(rsMpa);
  return r;
}

double SteelForAlphaM(double alphaM, double bMm, double h0Mm, double rbMpa, double rsMpa) {
  return static_cast<double>(XiOf(alphaM) * rbMpa * bMm * h0Mm / rsMpa);
}

} // namespace rigel::codecheck
