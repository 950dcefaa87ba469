/*
 * Works out the second group of limit states for one section. Reduce gives the uncracked
 * transformed section, from which the cracking moment and the crack spacing follow. Crack gives
 * the compressed depth and inertia of the cracked section. CrackWidthAt and CurvatureOf each
 * compare a moment with M_crc to choose between the two sections. Deflection then follows from
 * curvature, checked against a limit interpolated on span.
 */
#include "codecheck/serviceability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "codecheck/materials.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr long double kNmmPerKnm = 1e6L;
constexpr long double kShortStrain = 0.0015L; // eps_b1,red, short-term
constexpr long double kShortModulusFactor = 0.85L;

// psi_s = 1 - 0.8 M_crc / M, with M in N·mm. For example, M 50 and M_crc 20 kN·m give 1 - 0.32 =
// 0.68. Callers reach this only where M >= M_crc, so for a positive M_crc it lies in [0.2, 1).
Extended PsiS(Extended momentNmm, double crackingKnM) {
  return 1 - 0.8L * (crackingKnM * kNmmPerKnm) / momentNmm;
}

} // namespace

ReducedSection Reduce(const ServiceSection& s, double alpha) {
  const Extended b = s.WidthMm;
  const Extended h = s.HeightMm;
  const Extended alphaAs = static_cast<Extended>(alpha) * s.AsMm2;
  const Extended alphaTop = static_cast<Extended>(alpha) * s.TopAsMm2;
  const Extended hf = s.FlangeThicknessMm;
  const Extended overhangs = static_cast<Extended>(s.OverhangsMm) * hf;
  const Extended flangeY = h - hf / 2; // the overhangs' centre above the bottom face
  const Extended topY = h - s.TopDepthMm;
  // Zero overhangs and compression bars add exact zeros to the rectangle's terms.
  const Extended area =
      b * h + overhangs + static_cast<Extended>(alpha) * (s.AsMm2 + s.TopAsMm2);
  // The centroid is the first moment over the area: the rectangle sits at h/2, the overhangs at
  // flangeY, the bars at a_s and the top bars at topY.
  const Extended yt =
      (b * h * h / 2 + overhangs * flangeY + alphaAs * s.BarsDepthMm + alphaTop * topY) / area;
  const Extended bars = yt - s.BarsDepthMm;
  // Each part adds its own inertia plus area times the squared offset from y_t. The bars are taken
  // as points, so they add only the offset term.
  const Extended inertia = b * h * h * h / 12 + b * h * (h / 2 - yt) * (h / 2 - yt) +
                           overhangs * hf * hf / 12 +
                           overhangs * (flangeY - yt) * (flangeY - yt) + alphaAs * bars * bars +
                           alphaTop * (topY - yt) * (topY - yt);
  return {alpha, static_cast<double>(area), static_cast<double>(yt),
          static_cast<double>(inertia)};
}

double PlasticModulusMm3(const ReducedSection& r) {
  return static_cast<double>(kPlasticFactor * r.InertiaMm4 / r.CentroidMm);
}

double CrackingMomentKnM(const ReducedSection& r, double rbtSerMpa) {
  // Rbt,ser in MPa times W_pl in mm³ gives N·mm, which is divided by 1e6 to give kN·m.
  return static_cast<double>(rbtSerMpa * (kPlasticFactor * r.InertiaMm4 / r.CentroidMm) /
                             kNmmPerKnm);
}

CrackedSection Crack(const ServiceSection& s, double alpha) {
  const Extended h0 = s.DepthMm;
  const Extended a = alpha;
  const Extended hf = s.FlangeThicknessMm;
  const Extended aTop = s.TopDepthMm;
  const Extended alphaTop = a * s.TopAsMm2;
  // b x^2 / 2 + [overhangs] + alpha' A's (x - a') = alpha' As (h0 - x), over
  // b h0^2: xi^2 / 2 + p xi - q = 0 with p = mu alpha' + extra / (b h0), q =
  // mu alpha' + extra' / (b h0^2); the rectangle's closed form where the
  // extras are zero.
  const auto depth = [&](Extended width, Extended overhangs) {
    const Extended mu = s.AsMm2 / (width * h0);
    const Extended ma = mu * a;
    const Extended p = ma + (alphaTop + overhangs * hf) / (width * h0);
    const Extended q = ma + (alphaTop * aTop + overhangs * hf * hf / 2) / (width * h0 * h0);
    // This is the positive root of xi² / 2 + p xi - q = 0, scaled by h0. For a rectangle with mu
    // alpha 0.1, sqrt(0.01 + 0.2) - 0.1 = 0.358, so x = 0.358 h0.
    return h0 * (std::sqrt(p * p + 2 * q) - p);
  };
  const Extended b = s.WidthMm;
  const Extended overhangs = s.OverhangsMm;
  // Within the flange the zone is a rectangle of b'f.
  Extended x = depth(b + overhangs, 0);
  const bool inFlange = overhangs == 0 || x <= hf;
  if (!inFlange)
    x = depth(b, overhangs);
  const Extended arm = h0 - x;
  const Extended zone =
      inFlange
          ? (b + overhangs) * x * x * x / 3
          : b * x * x * x / 3 + overhangs * (x * x * x - (x - hf) * (x - hf) * (x - hf)) / 3;
  const Extended inertia = zone + alphaTop * (x - aTop) * (x - aTop) + a * s.AsMm2 * arm * arm;
  return {alpha, static_cast<double>(x), static_cast<double>(inertia)};
}

CrackSpacing CrackSpacingOf(const ServiceSection& s, const ReducedSection& r) {
  const Extended d = s.BarDiameterMm;
  // max is applied before min, so when 2 a_s exceeds 0.5 h, 0.5 h wins.
  const Extended yt =
      std::min(std::max<Extended>(r.CentroidMm, 2 * static_cast<Extended>(s.BarsDepthMm)),
               0.5L * s.HeightMm);
  const Extended ls = 0.5L * (s.WidthMm * yt / s.AsMm2) * d;
  const Extended lo = std::max<Extended>(10 * d, 100);
  const Extended hi = std::min<Extended>(40 * d, 400);
  return {static_cast<double>(yt), static_cast<double>(ls),
          static_cast<double>(std::min(std::max(ls, lo), hi))};
}

CrackAt CrackWidthAt(double momentKnM, double phi1, double crackingKnM, const ServiceSection& s,
                     const CrackedSection& cracked, const CrackSpacing& spacing) {
  CrackAt a;
  a.MomentKnM = momentKnM;
  a.Phi1 = phi1;
  // Below M_crc, the stress, psi_s and width stay 0.
  a.Cracked = momentKnM >= crackingKnM;
  if (!a.Cracked)
    return a;
  const Extended m = momentKnM * kNmmPerKnm;
  // sigma_s = M (h0 - x_m) alpha' / I_cr is the bars' transformed stress at the cracked section.
  const Extended sigma = m * (static_cast<Extended>(s.DepthMm) - cracked.DepthMm) *
                         cracked.Alpha / cracked.InertiaMm4;
  const Extended psi = PsiS(m, crackingKnM);
  // phi2 = 0.5 for ribbed bars, phi3 = 1.0 in bending.
  const Extended width = phi1 * 0.5L * 1.0L * psi * (sigma / kEsMpa) * spacing.SpacingUsedMm;
  a.SteelStressMpa = static_cast<double>(sigma);
  a.PsiS = static_cast<double>(psi);
  a.WidthMm = static_cast<double>(width);
  return a;
}

CurvatureAt CurvatureOf(double momentKnM, bool longTerm, double crackingKnM,
                        const ServiceSection& s, const CurvatureConcrete& c) {
  CurvatureAt k;
  k.MomentKnM = momentKnM;
  k.Cracked = momentKnM >= crackingKnM;
  const Extended m = momentKnM * kNmmPerKnm;
  Extended modulus = 0;
  if (!k.Cracked) {
    // Uncracked: long-term Eb / (1 + phi_b,cr), short-term 0.85 Eb.
    modulus = longTerm ? c.EbMpa / (1 + static_cast<Extended>(c.Creep))
                       : kShortModulusFactor * c.EbMpa;
    k.Alpha = static_cast<double>(kEsMpa / modulus);
    k.InertiaMm4 = Reduce(s, k.Alpha).InertiaMm4;
  } else {
    // Cracked: E_red = Rb,ser / eps, with 0.0015 for short-term and the humidity's strain for
    // long-term.
    modulus = c.RbSerMpa / (longTerm ? c.LongStrain : kShortStrain);
    const Extended psi = PsiS(m, crackingKnM);
    // psi_s reduces the steel's modulus, which raises alpha' and the bars' share of the cracked
    // inertia.
    k.Alpha = static_cast<double>((kEsMpa / psi) / modulus);
    k.InertiaMm4 = Crack(s, k.Alpha).InertiaMm4;
  }
  k.ModulusMpa = static_cast<double>(modulus);
  // 1/r = M / (E I) per mm.
  k.PerMm = static_cast<double>(m / (modulus * k.InertiaMm4));
  return k;
}

double DeflectionMm(double curvaturePerMm, double spanMm) {
  const Extended l = spanMm;
  // For example, 1/r = 1e-6 per mm over l = 6000 gives 5/48 · 1e-6 · 3.6e7 = 3.75 mm.
  return static_cast<double>(5.0L / 48 * curvaturePerMm * l * l);
}

double DeflectionLimitMm(double spanMm) {
  struct Point {
    long double SpanMm, LimitMm;
  };
  static constexpr std::array<Point, 4> kPoints = {{{1000, 1000.0L / 120},
                                                    {3000, 3000.0L / 150},
                                                    {6000, 6000.0L / 200},
                                                    {12000, 12000.0L / 250}}};
  const Extended l = spanMm;
  if (l <= kPoints.front().SpanMm)
    return static_cast<double>(l / 120);
  if (l >= kPoints.back().SpanMm)
    return static_cast<double>(l / 250);
  std::size_t i = 1;
  // The loop stops at the first point whose span is not below l, starting at 1 because l is past
  // the first point. For l = 4500, i = 2 and the limit is 20 + 10 · 1500 / 3000 = 25 mm.
  while (l > kPoints[i].SpanMm)
    ++i;
  const Point& a = kPoints[i - 1];
  const Point& b = kPoints[i];
  return static_cast<double>(a.LimitMm +
                             (b.LimitMm - a.LimitMm) * (l - a.SpanMm) / (b.SpanMm - a.SpanMm));
}

} // namespace rigel::codecheck
