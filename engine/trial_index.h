#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/records.h"
#include "engine/search.h"
#include "engine/trial.h"

// What the searches that jump over the trial index share (the bisecting
// search, the warm-started one): trial n at the state's step, and the rest of
// the search trial by trial from trial n.
namespace rigel::trial_index {

// Accepted or shortens the step: the trial that ends a step's run of trials.
inline bool Ends(const Trial& t) {
  return t.Verdict == TrialVerdict::Accepted || t.Verdict == TrialVerdict::StepFailed;
}

inline Trial TrialAt(const DesignContext& c, const TRigelState& state, std::size_t n) {
  TRigelState at = state;
  at.HeightAdd = HeightAddAfter(n);
  return EvaluateTrial(c, at);
}

inline SearchEnd WalkFrom(const DesignContext& c, TRigelState& state, std::size_t n) {
  state.HeightAdd = HeightAddAfter(n);
  SearchEnd end = WalkSearch(c, state);
  end.RejectedTrials += static_cast<std::int32_t>(n);
  return end;
}

} // namespace rigel::trial_index
