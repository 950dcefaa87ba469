#pragma once

#include <cstdint>
#include <functional>

#include "engine/records.h"
#include "engine/trial.h"

namespace rigel {

// One trial of the section for the current state: the moment condition, the
// minimum-stirrup condition (which shrinks StirrupStep when it fails) and the
// shear condition, in that order, stopping at the first failure.
bool CheckSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state);

enum class SearchOutcome {
  Accepted,      // CheckSection has just returned true for the final state
  StepExhausted, // the stirrup step would have been cut to zero or below
  NoSection,     // the trial section is not a finite number (e.g. a load <= 0)
};

// Raises HeightAdd by 0.005 m after every rejected trial, calling onRetry
// each time, until a trial is accepted. Inside the accepted input ranges the
// search always ends Accepted (at most 217 rejections, the step never below
// 0.05 m). Outside them it stops, rather than divide by a zero step or loop
// for ever, with one of the other outcomes; the state is then as the last
// trial left it and no further step has been taken off.
SearchOutcome SizeSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state,
                          const std::function<void()>& onRetry = {});

// How a search ended: the outcome, the trials it turned down, and the last
// trial it evaluated (the accepted one when Accepted).
struct SearchEnd {
  SearchOutcome Outcome = SearchOutcome::NoSection;
  std::int32_t RejectedTrials = 0;
  Trial Last;
};

// SizeSection over a context, trial by trial from the state as given.
SearchEnd WalkSearch(const DesignContext& context, TRigelState& state,
                     const std::function<void()>& onRetry = {});

// The same end as WalkSearch from HeightAdd 0 (the state's delta is
// ignored), found by bisecting over the trial index instead of trying each
// one; no onRetry, the rejected count is exact all the same.
SearchEnd BisectSearch(const DesignContext& context, TRigelState& state);

} // namespace rigel
