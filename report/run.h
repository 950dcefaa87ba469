#pragma once

#include <functional>
#include <string>

#include "engine/records.h"

namespace rigel {

// The outcome of one calculation: an error text, or the final quantities.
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

} // namespace rigel
