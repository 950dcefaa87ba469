#pragma once

// The second group of limit states of SP 63.13330.2018: the reduced
// section, cracking, crack width and curvature. N, mm, MPa inside, kN*m for
// moments at the edges; extended precision inside, doubles on return.
namespace rigel::codecheck {

// What the second group reads of a section.
struct ServiceSection {
  double WidthMm = 0;     // b
  double HeightMm = 0;    // h
  double DepthMm = 0;     // h0
  double BarsDepthMm = 0; // a_s, the bars' centroid from the bottom face
  double AsMm2 = 0;
  int BarDiameterMm = 0;
  // A flange at the top: both overhangs together, b'f,eff - b, 0 for none.
  double OverhangsMm = 0;
  double FlangeThicknessMm = 0; // h'f
  // Compression bars at the top: 0 for none.
  double TopAsMm2 = 0;
  double TopDepthMm = 0; // a', from the top face
};

// The uncracked section with the bars taken alpha times.
struct ReducedSection {
  double Alpha = 0;
  double AreaMm2 = 0;    // A = b h + (b'f - b) h'f + alpha (As + A's)
  double CentroidMm = 0; // y_t, from the bottom face
  double InertiaMm4 = 0; // I
};

ReducedSection Reduce(const ServiceSection& s, double alpha);

// W_pl = 1.3 I / y_t (8.2.10-8.2.14), mm3, and M_crc = Rbt,ser W_pl, kN*m.
inline constexpr long double kPlasticFactor = 1.3L;
double PlasticModulusMm3(const ReducedSection& r);
double CrackingMomentKnM(const ReducedSection& r, double rbtSerMpa);

// The cracked section with the bars taken alpha' times, the concrete in
// tension left out: x_m and I_cr. The overhangs count over x_m only where
// x_m <= h'f; the compression bars at a'.
struct CrackedSection {
  double Alpha = 0;
  double DepthMm = 0;    // x_m, of the compressed zone
  double InertiaMm4 = 0; // I_cr
};

CrackedSection Crack(const ServiceSection& s, double alpha);

// Crack width at one moment (8.2.15-8.2.17): a_crc = phi1 0.5 1.0 psi_s
// (sigma_s / Es) l_s', no crack below M_crc.
struct CrackAt {
  double MomentKnM = 0;
  double Phi1 = 0;
  bool Cracked = false;
  double SteelStressMpa = 0; // sigma_s
  double PsiS = 0;
  double WidthMm = 0;
};

// y_t' = min(max(y_t, 2 a_s), 0.5 h); l_s = 0.5 (b y_t' / As) d, kept within
// [max(10 d, 100), min(40 d, 400)] mm.
struct CrackSpacing {
  double TensionDepthMm = 0; // y_t'
  double SpacingMm = 0;      // l_s
  double SpacingUsedMm = 0;  // l_s'
};

CrackSpacing CrackSpacingOf(const ServiceSection& s, const ReducedSection& r);

CrackAt CrackWidthAt(double momentKnM, double phi1, double crackingKnM, const ServiceSection& s,
                     const CrackedSection& cracked, const CrackSpacing& spacing);

// The curvature of one moment, short- or long-term (8.2.21-8.2.27).
struct CurvatureAt {
  double MomentKnM = 0;
  bool Cracked = false;
  double ModulusMpa = 0; // E1 = 0.85 Eb or Eb / (1 + phi_b,cr); E_red = Rb,ser / eps
  double Alpha = 0;      // Es / E1, or alpha' = (Es / psi_s) / E_red
  double InertiaMm4 = 0; // of the uncracked or the cracked section with that alpha
  double PerMm = 0;      // 1 / r
};

// The concrete's figures a curvature needs.
struct CurvatureConcrete {
  double EbMpa = 0;
  double RbSerMpa = 0;
  double Creep = 0;           // phi_b,cr for the humidity
  long double LongStrain = 0; // eps_b1,red for the humidity
};

CurvatureAt CurvatureOf(double momentKnM, bool longTerm, double crackingKnM,
                        const ServiceSection& s, const CurvatureConcrete& c);

// f = (5/48) (1/r) l^2, mm.
double DeflectionMm(double curvaturePerMm, double spanMm);

// SP 20.13330.2016, table D.1, item 2a: l/120 at 1 m, l/150 at 3 m, l/200 at
// 6 m, l/250 at 12 m, linear in millimetres between; l/120 below 1 m and
// l/250 above 12 m.
double DeflectionLimitMm(double spanMm);

} // namespace rigel::codecheck
