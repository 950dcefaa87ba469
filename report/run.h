#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/records.h"
#include "engine/trial.h"
#include "engine/warm_search.h"

namespace rigel {

// The outcome of one calculation: an error text, or the final quantities.
// The one record every output reads: the report, the JSON, the table, the
// section drawing and the calculation sheet.
struct RunResult {
  std::string ErrorText;   // empty on success
  double Moment = 0;       // M, kN*m
  double Height = 0;       // h, m
  double Width = 0;        // b, m
  double Volume = 0;       // V, m3
  double SteelArea = 0;    // As, mm2
  double Shear = 0;        // Q, kN
  double Step = 0;         // final StirrupStep, m
  double StepForce = 0;    // qsw at the final step, kN/m
  double ShearRest = 0;    // Q - Qb, kN
  double StepForceReq = 0; // qsw,req, kN/m

  // What the calculation used and passed through on the way; the report does
  // not print these, the sheet, the section checks and the tools do.
  double Rb = 0;                   // MPa, from ConcreteRb
  double RebarOffset = 0;          // a, m, as SetRows left it
  double HeightAdd = 0;            // final delta, m
  std::int32_t RejectedTrials = 0; // trials the search turned down
  double HeightRoot = 0;           // the cube-root term of h (h - delta), m, for display
  double AlphaM = 0;               // of the accepted trial
  double Xi = 0;
  double ShearConcrete = 0; // Qb, kN
  double StepForceMin = 0;  // qsw,min, kN/m
  double StepForceRef = 0;  // qsw at the 0.25 m reference step, kN/m
  std::int32_t BarRow = -1; // ChooseBarRow of SteelArea, -1 when no row covers it

  bool Ok() const { return ErrorText.empty(); }
};

// The accepted input ranges, inclusive.
inline constexpr int kMinLengthCm = 120;
inline constexpr int kMaxLengthCm = 1200;
inline constexpr int kMinLoadKn = 1;
inline constexpr int kMaxLoadKn = 1000;

// The calculation behind the button: resets HeightAdd and StirrupStep (on
// every call, accepted or not), checks the ranges, sizes the section and
// collects the final quantities. The state is left as the search ended it.
RunResult RunCalculation(const TRigelInput& input, TRigelState& state,
                         const std::function<void()>& onRetry = {});

// The same result for list grade gradeIndex (-1 for none) and the rows
// choice, found by the bisecting search: for the table and the batch, which
// need no onRetry. Out-of-range inputs give the range error.
RunResult CalculateDesign(std::int32_t q, std::int32_t L, std::int32_t gradeIndex,
                          bool twoRows);

// The same from a context the caller keeps (both rows choices of a grade
// share one) and the offset SetRows would set; the ranges are not checked.
RunResult CalculateDesign(const DesignContext& context, double rebarOffset);

// The same, the search warm-started from the hint the same design of the
// previous load left (the result does not depend on it).
RunResult CalculateDesign(const DesignContext& context, double rebarOffset, SearchHint& hint);

} // namespace rigel
