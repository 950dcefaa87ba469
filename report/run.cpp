#include "report/run.h"

#include "engine/bars.h"
#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "engine/search.h"
#include "report/texts.h"

namespace rigel {

namespace {

bool InRange(std::int32_t value, int lo, int hi) { return value >= lo && value <= hi; }

bool InputsInRange(std::int32_t L, std::int32_t q) {
  return InRange(L, kMinLengthCm, kMaxLengthCm) && InRange(q, kMinLoadKn, kMaxLoadKn);
}

RunResult RangeError() {
  RunResult result;
  result.ErrorText = texts::kRangeError;
  return result;
}

// The final quantities are the accepted trial's own; only what no condition
// needs (xi, As, V) is computed here, from that trial.
RunResult ResultOf(const DesignContext& c, const TRigelState& state, const SearchEnd& end) {
  RunResult r;
  r.Rb = c.Rb;
  r.RebarOffset = state.RebarOffset;
  r.RejectedTrials = end.RejectedTrials;
  if (end.Outcome != SearchOutcome::Accepted) {
    r.ErrorText = texts::kNoSectionError;
    return r;
  }
  const Trial& t = end.Last;
  r.HeightAdd = state.HeightAdd;
  r.Moment = c.Moment;
  r.Height = t.Height;
  r.Width = t.Width;
  r.HeightRoot = CalcHeightFromRoot(c.HeightRoot, TRigelState{0, 0, state.RebarOffset});
  r.AlphaM = t.AlphaM;
  r.Xi = CalcXi(t.AlphaM);
  r.SteelArea = CalcAs(c.Rb, t.Width, r.Xi, t.Height, state);
  r.Volume = CalcVolume(c.L, t.Height, t.Width);
  r.Shear = c.Shear;
  r.ShearConcrete = t.ShearConcrete;
  r.ShearRest = t.ShearRest;
  r.StepForceReq = t.StepForceReq;
  r.Step = state.StirrupStep;
  r.StepForce = t.StepForce;
  r.StepForceMin = t.StepForceMin;
  r.StepForceRef = c.StepForceRef;
  if (const auto row = ChooseBarRow(r.SteelArea))
    r.BarRow = static_cast<std::int32_t>(*row);
  return r;
}

} // namespace

RunResult RunCalculation(const TRigelInput& input, TRigelState& state,
                         const std::function<void()>& onRetry) {
  state.HeightAdd = 0;
  state.StirrupStep = kInitialStepM;
  if (!InputsInRange(input.LengthCm, input.LoadKn))
    return RangeError();
  const DesignContext c =
      MakeDesignContext(input.LoadKn, input.LengthCm, ConcreteRb(input.GradeIndex));
  const SearchEnd end = WalkSearch(c, state, onRetry);
  return ResultOf(c, state, end);
}

RunResult CalculateDesign(std::int32_t q, std::int32_t L, std::int32_t gradeIndex,
                          bool twoRows) {
  if (!InputsInRange(L, q))
    return RangeError();
  return CalculateDesign(MakeDesignContext(q, L, ConcreteRb(gradeIndex)),
                         RebarOffsetFor(twoRows));
}

RunResult CalculateDesign(const DesignContext& context, double rebarOffset) {
  TRigelState state{0, kInitialStepM, rebarOffset};
  const SearchEnd end = BisectSearch(context, state);
  return ResultOf(context, state, end);
}

RunResult CalculateDesign(const DesignContext& context, double rebarOffset, SearchHint& hint) {
  TRigelState state{0, kInitialStepM, rebarOffset};
  const SearchEnd end = WarmSearch(context, state, hint);
  return ResultOf(context, state, end);
}

} // namespace rigel
