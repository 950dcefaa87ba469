/*
 * Runs the section search. CheckSection evaluates one trial and shortens the step on a stirrup
 * failure. WalkSearch repeats trials, raising HeightAdd after each rejection, until a trial is
 * accepted, there is no section, or the step can no longer shrink.
 */
#include "engine/search.h"

#include "engine/constants.h"
#include "engine/precision.h"

namespace rigel {

bool CheckSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state) {
  const Trial t = EvaluateTrial(MakeDesignContext(q, L, Rb), state);
  if (t.Verdict == TrialVerdict::StepFailed)
    ShortenStep(state);
  return t.Verdict == TrialVerdict::Accepted;
}

SearchOutcome SizeSection(std::int32_t q, std::int32_t L, double Rb, TRigelState& state,
                          const std::function<void()>& onRetry) {
  return WalkSearch(MakeDesignContext(q, L, Rb), state, onRetry).Outcome;
}

SearchEnd WalkSearch(const DesignContext& context, TRigelState& state,
                     const std::function<void()>& onRetry) {
  SearchEnd end;
  for (;;) {
    end.Last = EvaluateTrial(context, state);
    switch (end.Last.Verdict) {
    case TrialVerdict::Accepted:
      end.Outcome = SearchOutcome::Accepted;
      return end;
    case TrialVerdict::NoSection:
      end.Outcome = SearchOutcome::NoSection;
      return end;
    case TrialVerdict::StepFailed:
      if (!ShortenStep(state)) {
        end.Outcome = SearchOutcome::StepExhausted;
        return end;
      }
      // A shortened step still counts as a rejection, so the height also rises before the next
      // trial.
      break;
    case TrialVerdict::MomentFailed:
    case TrialVerdict::ShearFailed:
      break;
    }
    ++end.RejectedTrials;
    // The sum is rounded to double after each addition, which is the sequence HeightAddAfter
    // rebuilds from the rejected count.
    state.HeightAdd = static_cast<double>(state.HeightAdd + kHeightIncrementM);
    if (onRetry)
      onRetry();
  }
}

} // namespace rigel
