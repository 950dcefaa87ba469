#pragma once

// The first group of limit states of SP 63.13330.2018 for a rectangular
// section with bottom tension bars: N, mm, MPa inside, kN and kN*m at the
// edges. Each function computes in extended precision and rounds its
// figures to double on return. Rb and Rbt already carry gamma_b1.
namespace rigel::codecheck {

// xi_R = 0.8 / (1 + Rs / (Es * 0.0035)) (8.1.6).
double XiR(double rsMpa);
// The same unrounded, for a formula that goes on with it.
long double XiRExtended(double rsMpa);

// Where the compressed zone of a section lies: a rectangle without a
// flange, within the flange, or reaching down into the web.
enum class BendingZone { Rectangle, Flange, Web };

struct Bending {
  double XiR = 0;
  double AlphaR = 0;           // xi_R (1 - xi_R / 2)
  double XMm = 0;              // Rs As / (Rb b)
  double Xi = 0;               // x / h0
  bool OverReinforced = false; // xi > xi_R: the moment the concrete alone can take
  double MUltKnM = 0;
  // With a flange or compression bars.
  BendingZone Zone = BendingZone::Rectangle;
  bool TopBarsCounted = false; // x >= 2 a': the compression bars in M_ult
  bool TopArmGoverns = false;  // x < 2 a', Rs As (h0 - a') above the section without them
};

// 8.1.8-8.1.12.
Bending BendingCapacity(double bMm, double h0Mm, double asMm2, double rbMpa, double rsMpa);

// The bars a moment needs: alpha_m = M / (Rb b h0^2), xi = 1 - sqrt(1 - 2 alpha_m),
// As = xi Rb b h0 / Rs; WithinXiR false when xi > xi_R (As is then of no use).
struct SteelDemand {
  double AlphaM = 0;
  double Xi = 0;
  double AsMm2 = 0;
  bool WithinXiR = false;
};

SteelDemand RequiredSteel(double momentKnM, double bMm, double h0Mm, double rbMpa,
                          double rsMpa);

// The strip's share of Rb b h0 (8.1.32), which the texts also show.
inline constexpr long double kStripFactor = 0.3L;

// kStripFactor Rb b h0 (8.1.32), kN.
double StripCapacityKn(double rbMpa, double bMm, double h0Mm);

// One zone of inclined sections (8.1.33, 8.1.34): the shear at its start
// against the concrete and the stirrups over c = h0 ... 3 h0, as far as the
// section ends within the zone (the span's half).
struct InclinedZone {
  double ShearKn = 0;
  double StepMm = 0;
  double ZoneMm = 0;             // from the zone's start to mid-span: the largest c
  bool NoneFits = false;         // even c = h0 passes mid-span: utilisation 0
  bool NoPositiveShear = false;  // Q - q_d c <= 0 at every c: utilisation 0
  double StirrupForceNMm = 0;    // q_sw = Rsw Asw / s
  double StirrupForceMinNMm = 0; // 0.25 Rbt b: below it the stirrups do not count
  bool StirrupsCount = false;
  double Utilisation = 0;  // the largest (Q - q_d c) / (Qb + Qsw), at least 0
  double GoverningCMm = 0; // the c it is found at (the first such)
  double ConcreteKn = 0;   // Qb there
  double StirrupsKn = 0;   // Qsw there
};

inline constexpr int kInclinedSteps = 200; // c_k = h0 (1 + 2k / 200), k = 0 ... 200

InclinedZone InclinedSection(double shearKn, double designLoadKnM, double stepMm, double aswMm2,
                             double rswMpa, double rbtMpa, double bMm, double h0Mm,
                             double zoneMm);

// s_w,max = Rbt b h0^2 / Q, mm.
double StepMaxMm(double rbtMpa, double bMm, double h0Mm, double shearKn);

} // namespace rigel::codecheck
