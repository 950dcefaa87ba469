#include "report/run.h"

#include "engine/bars.h"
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
  result.Rb = Rb;
  result.RebarOffset = state.RebarOffset;
  const auto countRetry = [&result, &onRetry] {
    ++result.RejectedTrials;
    if (onRetry)
      onRetry();
  };
  if (SizeSection(q, L, Rb, state, countRetry) != SearchOutcome::Accepted) {
    result.ErrorText = texts::kNoSectionError;
    return result;
  }

  // The same values the accepted trial used, recomputed from the final state.
  result.Moment = CalcMoment(q, L);
  result.Height = CalcHeight(result.Moment, Rb, state);
  result.Width = CalcWidth(result.Height);
  result.HeightAdd = state.HeightAdd;
  TRigelState noDelta = state;
  noDelta.HeightAdd = 0;
  result.HeightRoot = CalcHeight(result.Moment, Rb, noDelta);
  result.AlphaM = CalcAlphaM(result.Moment, result.Height, result.Width, Rb, state);
  result.Xi = CalcXi(result.AlphaM);
  result.SteelArea = CalcAs(Rb, result.Width, result.Xi, result.Height, state);
  result.Volume = CalcVolume(L, result.Height, result.Width);
  result.Shear = CalcShear(q, L);
  result.ShearConcrete = CalcQb(result.Height, result.Width, state);
  result.ShearRest =
      static_cast<double>(static_cast<Extended>(result.Shear) - result.ShearConcrete);
  result.StepForceReq = CalcQswReq(result.ShearRest, result.Height, state);
  result.Step = state.StirrupStep;
  result.StepForce = CalcQsw(state.StirrupStep);
  result.StepForceMin = CalcQswMin(result.Width);
  result.StepForceRef = CalcQsw(kReferenceStepM);
  if (const auto row = ChooseBarRow(result.SteelArea))
    result.BarRow = static_cast<std::int32_t>(*row);
  return result;
}

} // namespace rigel
