#pragma once

#include "codecheck/given_section.h"
#include "section/layout.h"

// The construction rules of SP 63.13330.2018 a checked section must keep
// (10.3.1-10.3.13), with the figures each is judged by; mm.
namespace rigel::codecheck {

using section::kMinReinforcementRatio;                 // mu, 10.3.6
inline constexpr double kSupportStepDepthShare = 0.5;  // s_w <= 0.5 h0 ...
inline constexpr double kSupportStepMaxMm = 300;       // ... and 300 mm near the supports
inline constexpr double kMidspanStepDepthShare = 0.75; // 2 s_w <= 0.75 h0 ...
inline constexpr double kMidspanStepMaxMm = 500;       // ... and 500 mm in the middle half
inline constexpr int kMinStirrupLegs = 2;
inline constexpr int kMinStirrupDiameterMm = 6;
inline constexpr int kStirrupToBarDiameter = 4; // d_w >= d / 4, for welding the cages

// Where the bars stand across the width, as the detailing lays them.
struct BarsAcross {
  int ExposureCoverMm = 0;
  double CoverMm = 0;              // to the bars
  double ClearSpacingNeededMm = 0; // max(d, 25)
  int LowerBars = 0;               // in the lower row, on which the legs stand
  double WidthNeededMm = 0;        // of the lower row
  bool Fits = false;
};

struct ConstructionFigures {
  double ReinforcementRatio = 0; // mu = As / (b h0)
  double CoverMm = 0;
  double CoverNeededMm = 0; // max(c_exp, d)
  double StirrupCoverMm = 0;
  double StirrupCoverNeededMm = 0; // c_exp - 5
  double ClearSpacingMm = 0;       // the lower row spread over the width
  double ClearSpacingNeededMm = 0;
  double WidthNeededMm = 0;
  bool BarsFit = false;
  double SupportStepLimitMm = 0;      // min(0.5 h0, 300)
  double MidspanStepLimitMm = 0;      // min(0.75 h0, 500), for 2 s_w
  int MaxLegs = 0;                    // the lower row's bars
  double StirrupDiameterNeededMm = 0; // max(6, d / 4)

  bool MinReinforcementOk = false; // 7
  bool DetailingOk = false;        // 8
  bool StepsOk = false;            // 9
  bool LegsOk = false;             // 10: the legs and the diameter
};

// s_w <= min(0.5 h0, 300) and 2 s_w <= min(0.75 h0, 500).
bool StepsWithinRules(double stepMm, double depthMm);

ConstructionFigures ConstructionOf(const GivenSection& s, double asMm2, double depthMm,
                                   const BarsAcross& across);

} // namespace rigel::codecheck
