#include "codecheck/strength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "codecheck/materials.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

constexpr long double kUltimateStrain = 0.0035L; // eps_b2 of the concrete
constexpr long double kNmmPerKnm = 1e6L;
constexpr long double kNPerKn = 1e3L;

Extended XiRExtended(double rsMpa) { return 0.8L / (1 + rsMpa / (kEsMpa * kUltimateStrain)); }

// 1 + 2k/200 for each k, worked out once: the same quotients the loop would take.
constexpr std::array<Extended, kInclinedSteps + 1> kDepthFactors = [] {
  std::array<Extended, kInclinedSteps + 1> f{};
  for (int k = 0; k <= kInclinedSteps; ++k)
    f[static_cast<std::size_t>(k)] = 1 + 2 * static_cast<Extended>(k) / kInclinedSteps;
  return f;
}();

// The same in doubles, one more (a repeat of the last) for an even count.
constexpr std::array<double, kInclinedSteps + 2> kDepthFactorsDouble = [] {
  std::array<double, kInclinedSteps + 2> f{};
  for (std::size_t k = 0; k < f.size(); ++k)
    f[k] = static_cast<double>(kDepthFactors[std::min<std::size_t>(k, kInclinedSteps)]);
  return f;
}();

// One zone's terms, and its figures at c = h0 * factor, in extended.
struct ZoneAt {
  Extended C, Qb, Qsw;
};

struct ZoneTerms {
  Extended H0, QbTerm, QbMin, QbMax, QswFactor, ShearN, LoadNMm;

  ZoneAt At(Extended factor) const {
    const Extended c = H0 * factor;
    return {c, std::clamp(QbTerm / c, QbMin, QbMax), QswFactor * std::min(c, 2 * H0)};
  }
};

// The 201 extended quotients cost most of the check, so a pass in doubles
// first marks the c that can hold the largest: those within twice an error
// bound of the doubles' largest. Over c = h0 ... 3 h0, 1.5 Rbt b h0^2 / c
// stays within [0.5, 1.5] Rbt b h0, so the clamp only ever moves the last c
// by a rounding and the pass can take (Q - q c) c / (1.5 Rbt b h0^2 + Qsw c).
// Each of its doubles differs from the extended value by some twenty
// roundings of 2^-53 of (|Q| + |q c| + |Q - q c|) / (Qb + Qsw); the bound,
// with Qb >= 0.5 Rbt b h0, is a thousand times that. False (every c to be
// tried) when a figure is not finite.
bool MayHoldTheLargest(const ZoneTerms& t, std::array<bool, kInclinedSteps + 1>& candidate) {
  const double h0 = static_cast<double>(t.H0);
  const double term = static_cast<double>(t.QbTerm);
  const double lo = static_cast<double>(t.QbMin);
  const double sw = static_cast<double>(t.QswFactor);
  const double shear = static_cast<double>(t.ShearN);
  const double load = static_cast<double>(t.LoadNMm);
  // Element by element, so the compiler may do two at a time (the same
  // operations on each); the padding's last c repeats c at 3 h0.
  std::array<double, kDepthFactorsDouble.size()> u;
  for (std::size_t k = 0; k < u.size(); ++k) {
    const double c = h0 * kDepthFactorsDouble[k];
    const double arm = c < 2 * h0 ? c : 2 * h0;
    u[k] = (shear - load * c) * c / (term + sw * arm * c);
  }
  double largest = -std::numeric_limits<double>::infinity();
  bool finite = true;
  for (std::size_t k = 0; k < candidate.size(); ++k) {
    finite = finite && std::isfinite(u[k]);
    largest = std::max(largest, u[k]);
  }
  const double bound = 2e-12 * (std::fabs(shear) + std::fabs(load) * 3.01 * std::fabs(h0)) / lo;
  if (!finite || !std::isfinite(bound) || !(lo > 0))
    return false;
  for (std::size_t k = 0; k < candidate.size(); ++k)
    candidate[k] = u[k] >= largest - 2 * bound;
  return true;
}

} // namespace

double XiR(double rsMpa) { return static_cast<double>(XiRExtended(rsMpa)); }

Bending BendingCapacity(double bMm, double h0Mm, double asMm2, double rbMpa, double rsMpa) {
  Bending r;
  const Extended xiR = XiRExtended(rsMpa);
  const Extended alphaR = xiR * (1 - xiR / 2);
  const Extended x =
      static_cast<Extended>(rsMpa) * asMm2 / (static_cast<Extended>(rbMpa) * bMm);
  const Extended xi = x / h0Mm;
  const Extended h0 = h0Mm;
  r.OverReinforced = xi > xiR;
  const Extended mUlt = r.OverReinforced
                            ? alphaR * rbMpa * bMm * h0 * h0
                            : static_cast<Extended>(rbMpa) * bMm * x * (h0 - x / 2);
  r.XiR = static_cast<double>(xiR);
  r.AlphaR = static_cast<double>(alphaR);
  r.XMm = static_cast<double>(x);
  r.Xi = static_cast<double>(xi);
  r.MUltKnM = static_cast<double>(mUlt / kNmmPerKnm);
  return r;
}

SteelDemand RequiredSteel(double momentKnM, double bMm, double h0Mm, double rbMpa,
                          double rsMpa) {
  SteelDemand r;
  const Extended h0 = h0Mm;
  const Extended alphaM =
      momentKnM * kNmmPerKnm / (static_cast<Extended>(rbMpa) * bMm * h0 * h0);
  const Extended xi = 1 - std::sqrt(1 - 2 * alphaM);
  r.AlphaM = static_cast<double>(alphaM);
  r.Xi = static_cast<double>(xi);
  r.AsMm2 = static_cast<double>(xi * rbMpa * bMm * h0 / rsMpa);
  r.WithinXiR = xi <= XiRExtended(rsMpa);
  return r;
}

double StripCapacityKn(double rbMpa, double bMm, double h0Mm) {
  return static_cast<double>(kStripFactor * rbMpa * bMm * h0Mm / kNPerKn);
}

InclinedZone InclinedSection(double shearKn, double designLoadKnM, double stepMm, double aswMm2,
                             double rswMpa, double rbtMpa, double bMm, double h0Mm) {
  InclinedZone z;
  z.ShearKn = shearKn;
  z.StepMm = stepMm;
  const Extended h0 = h0Mm;
  const Extended rbtB = static_cast<Extended>(rbtMpa) * bMm;
  const Extended qsw = static_cast<Extended>(rswMpa) * aswMm2 / stepMm;
  const Extended qswMin = 0.25L * rbtB;
  z.StirrupsCount = qsw >= qswMin;

  // Qb = 1.5 Rbt b h0^2 / c within [0.5, 2.5] Rbt b h0; Qsw = 0.75 q_sw min(c, 2 h0).
  const ZoneTerms t{h0,
                    1.5L * rbtB * h0 * h0,
                    0.5L * rbtB * h0,
                    2.5L * rbtB * h0,
                    0.75L * (z.StirrupsCount ? qsw : 0),
                    shearKn * kNPerKn,
                    designLoadKnM};
  std::array<bool, kInclinedSteps + 1> candidate;
  if (!MayHoldTheLargest(t, candidate))
    candidate.fill(true);
  Extended best = -std::numeric_limits<Extended>::infinity();
  ZoneAt at{h0, 0, 0};
  for (std::size_t k = 0; k < kDepthFactors.size(); ++k) {
    if (!candidate[k])
      continue;
    const ZoneAt here = t.At(kDepthFactors[k]);
    const Extended u = (t.ShearN - t.LoadNMm * here.C) / (here.Qb + here.Qsw);
    if (u > best) {
      best = u;
      at = here;
    }
  }
  z.StirrupForceNMm = static_cast<double>(qsw);
  z.StirrupForceMinNMm = static_cast<double>(qswMin);
  z.Utilisation = static_cast<double>(best);
  z.GoverningCMm = static_cast<double>(at.C);
  z.ConcreteKn = static_cast<double>(at.Qb / kNPerKn);
  z.StirrupsKn = static_cast<double>(at.Qsw / kNPerKn);
  return z;
}

double StepMaxMm(double rbtMpa, double bMm, double h0Mm, double shearKn) {
  const Extended h0 = h0Mm;
  return static_cast<double>(static_cast<Extended>(rbtMpa) * bMm * h0 * h0 /
                             (shearKn * kNPerKn));
}

} // namespace rigel::codecheck
