#include "report/run.h"

#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "engine/precision.h"
#include "engine/search.h"
#include "report/texts.h"

namespace rigel {

namespace {

bool InRange(std::int32_t value, int lo, int hi) { return value >= lo && value <= hi; }

} // namespace

RunResult RunCalculation(const TRigelInput& input, TRigelState& state,
                         const std::function<void()>& onRetry) {
  state.HeightAdd = 0;
  state.StirrupStep = kInitialStepM;

  RunResult result;
  if (!InRange(input.LengthCm, kMinLengthCm, kMaxLengthCm) ||
      !InRange(input.LoadKn, kMinLoadKn, kMaxLoadKn)) {
    result.ErrorText = texts::kRangeError;
    return result;
  }

  const std::int32_t q = input.LoadKn;
  const std::int32_t L = input.LengthCm;
  const double Rb = ConcreteRb(input.GradeIndex);
  if (SizeSection(q, L, Rb, state, onRetry) != SearchOutcome::Accepted) {
    result.ErrorText = texts::kNoSectionError;
    return result;
  }

  // The same values the accepted trial used, recomputed from the final state.
  result.Moment = CalcMoment(q, L);
  result.Height = CalcHeight(result.Moment, Rb, state);
  result.Width = CalcWidth(result.Height);
  const double alphaM = CalcAlphaM(result.Moment, result.Height, result.Width, Rb, state);
  const double xi = CalcXi(alphaM);
  result.SteelArea = CalcAs(Rb, result.Width, xi, result.Height, state);
  result.Volume = CalcVolume(L, result.Height, result.Width);
  result.Shear = CalcShear(q, L);
  const double Qb = CalcQb(result.Height, result.Width, state);
  result.ShearRest = static_cast<double>(static_cast<Extended>(result.Shear) - Qb);
  result.StepForceReq = CalcQswReq(result.ShearRest, result.Height, state);
  result.Step = state.StirrupStep;
  result.StepForce = CalcQsw(state.StirrupStep);
  return result;
}

} // namespace rigel
