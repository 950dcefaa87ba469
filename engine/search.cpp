#include "engine/search.h"

#include <cmath>

#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/precision.h"

namespace rigel {

namespace {

enum class Trial { Accepted, Rejected, StepExhausted, NoSection };

// A step below half a decrement means the exact arithmetic would have hit zero.
constexpr long double kSmallestStepM = kStepDecrementM / 2;

Trial RunTrial(std::int32_t q, std::int32_t L, double Rb, TRigelState& state) {
  const double M = CalcMoment(q, L);
  const double h = CalcHeight(M, Rb, state);
  if (!std::isfinite(h))
    return Trial::NoSection;
  const double b = CalcWidth(h);
  const double alphaM = CalcAlphaM(M, h, b, Rb, state);
  // The limit is compared in extended: the double alphaM against 0.433L.
  if (!(static_cast<Extended>(alphaM) < kAlphaMLimit))
    return std::isnan(alphaM) ? Trial::NoSection : Trial::Rejected;

  if (!(CalcQsw(state.StirrupStep) >= CalcQswMin(b))) {
    const Extended next = state.StirrupStep - kStepDecrementM;
    if (next < kSmallestStepM)
      return Trial::StepExhausted;
    state.StirrupStep = static_cast<double>(next);
    return Trial::Rejected;
  }

  const double Q = CalcShear(q, L);
  const double Qb = CalcQb(h, b, state);
  const double rest = static_cast<double>(static_cast<Extended>(Q) - Qb);
  // Capacity at the fixed reference step, never at the current one.
  return CalcQsw(kReferenceStepM) > CalcQswReq(rest, h, state) ? Trial::Accepted
                                                               : Trial::Rejected;
}

} // namespace

bool CheckSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state) {
  return RunTrial(q, L, Rb, state) == Trial::Accepted;
}

SearchOutcome SizeSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state,
                          const std::function<void()>& onRetry) {
  for (;;) {
    switch (RunTrial(q, L, Rb, state)) {
    case Trial::Accepted:
      return SearchOutcome::Accepted;
    case Trial::StepExhausted:
      return SearchOutcome::StepExhausted;
    case Trial::NoSection:
      return SearchOutcome::NoSection;
    case Trial::Rejected:
      break;
    }
    state.HeightAdd = static_cast<double>(state.HeightAdd + kHeightIncrementM);
    if (onRetry)
      onRetry();
  }
}

} // namespace rigel
