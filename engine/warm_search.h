#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/records.h"
#include "engine/search.h"
#include "engine/trial.h"

// A series of searches that start where the one before ended: a table walks
// the loads of each span, grade and rows choice in order, and the accepted
// trial of one load is a close first probe for the next.
namespace rigel {

// Where a search ended each stirrup step: the trial that shortened the step,
// for each step the search cut, then the accepted trial. Empty, the next
// search starts cold.
struct SearchHint {
  static constexpr std::size_t kSteps = 8;
  std::array<std::uint16_t, kSteps> Ends{};
  std::uint8_t Count = 0;
};

// The same end as BisectSearch from HeightAdd 0 (and so as WalkSearch), each
// step's gallop starting at the hint's trial for that step; the hint is left
// where this search ended. Any hint gives the same end: a poor one costs
// probes, never a different section.
SearchEnd WarmSearch(const DesignContext& context, TRigelState& state, SearchHint& hint);

} // namespace rigel
