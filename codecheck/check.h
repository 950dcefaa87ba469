#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/construction.h"
#include "codecheck/given_section.h"
#include "codecheck/loads.h"
#include "codecheck/serviceability.h"
#include "codecheck/strength.h"
#include "section/findings.h"
#include "section/layout.h"

namespace rigel::codecheck {

inline constexpr double kCrackLongLimitMm = 0.3;  // a_crc1, 8.2.6
inline constexpr double kCrackShortLimitMm = 0.4; // a_crc1 + a_crc2 - a_crc3
// Rb,ser / E_b,red of alpha_s1, the cracked section's bars.
inline constexpr long double kCrackStrain = 0.0015L;

// Every figure of the check of one section; units in the names.
struct CheckFigures {
  // The bars as laid out.
  double BarAreaMm2 = 0;             // of one bar
  double AsMm2 = 0;                  // N times it
  double BarsDepthMm = 0;            // a_s, the layout's centroid
  double DepthMm = 0;                // h0 = h - a_s
  double CoverMm = 0;                // to the bars
  int RowCount = 0;                  // 1 or 2
  std::array<int, 2> BarsPerRow{};   // lower row first
  double WidthNeededMm = 0;          // of the lower row
  bool BarsFit = false;              // the lower row fits across
  double AswMm2 = 0;                 // legs times the stirrup bar's area
  std::optional<CountedFlange> Slab; // the flange counted, where the section has one
  std::optional<TopRow> Top;         // the compression bars, where it has them

  // Materials as the checks use them.
  double RbMpa = 0;  // gamma_b1 Rb
  double RbtMpa = 0; // gamma_b1 Rbt
  double RsMpa = 0;
  double RswMpa = 0;

  Loads Load;

  // 1-4, the first group.
  Bending Bend;
  double BendingUtil = 0; // M / M_ult
  double StripCapacityKn = 0;
  double StripUtil = 0;
  InclinedZone Support; // Q at the support, s_w
  InclinedZone Midspan; // Q / 2 at the quarter point, 2 s_w
  double StepMaxMm = 0;

  // The second group.
  ReducedSection Reduced; // alpha = Es / Eb
  double PlasticModulusMm3 = 0;
  double CrackingMomentKnM = 0; // M_crc
  double CrackAlpha = 0;        // alpha_s1 = Es / (Rb,ser / 0.0015)
  CrackedSection Cracked;       // with alpha_s1
  CrackSpacing Spacing;
  CrackAt Crack1;          // at M_l, phi1 = 1.4
  CrackAt Crack2;          // at M_ser, phi1 = 1.0
  CrackAt Crack3;          // at M_l, phi1 = 1.0
  double CrackLongMm = 0;  // a_crc1
  double CrackShortMm = 0; // a_crc1 + a_crc2 - a_crc3
  CurvatureAt ShortFull;   // M_ser, short-term
  CurvatureAt ShortLong;   // M_l, short-term
  CurvatureAt LongLong;    // M_l, long-term
  double CurvaturePerMm = 0;
  double SpanMm = 0;
  double DeflectionMm = 0;
  double DeflectionLimitMm = 0;

  // The construction rules.
  ConstructionFigures Rules;

  // The verdict of each check, in reading order, and of all.
  bool BendingOk = false;
  bool StripOk = false;
  bool SupportOk = false;
  bool MidspanOk = false;
  bool StepOk = false;
  bool CrackLongOk = false;
  bool CrackShortOk = false;
  bool DeflectionOk = false;
  bool MinReinforcementOk = false; // 7-10, the construction rules
  bool DetailingOk = false;
  bool StirrupStepsOk = false;
  bool StirrupLegsOk = false;
  bool Ok = false;
};

// The bars of the section laid out by the detailing's rules in the rows it
// asks for (Auto: one row when they fit across, otherwise two).
section::SectionLayout LayoutOf(const GivenSection& s);

// Every figure of the check, no texts: what a design search calls. The bars
// are laid out by the detailing's rules as the section asks, whether they
// fit or not (FitError says).
CheckFigures ComputeCheck(const GivenSection& s);

// The same figures for a section whose rows are One or Two, the bars not
// placed one by one. What a table of many checks calls.
CheckFigures ComputeCheckFigures(const GivenSection& s);

// The whole check as every output shows it: the figures, one finding a
// check in reading order, the basis lines and the verdict line.
struct SectionCheck {
  CheckFigures Figures;
  std::vector<section::Finding> Findings;
  std::vector<std::string> Basis;
  std::string Verdict;
  bool Ok = false;
};

SectionCheck CheckSection(const GivenSection& s, std::string_view separator);

// Empty when the bars fit across the section in the rows asked for (with
// Auto: in one row or two); otherwise one Russian line saying why, for a
// section the user gave (a design is checked as it is laid).
std::string FitError(const GivenSection& s, std::string_view separator);

} // namespace rigel::codecheck
