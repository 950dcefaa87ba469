#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "section/exposure.h"

namespace rigel::tables {

// Everything the table holds, in output order, with the per-choice inputs
// worked out once.
struct TablePlan {
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> loads;
  std::vector<std::int32_t> grades; // list indices
  std::vector<double> strengths;    // Rb of each grade
  std::vector<int> rows;            // 1, 2
  std::vector<double> offsets;      // RebarOffset of each rows choice
  bool withChecks = false;
  section::Exposure where = section::Exposure::Indoor;

  std::size_t Pairs() const { return lengths.size() * loads.size(); }
  std::size_t DesignsPerPair() const { return grades.size() * rows.size(); }
};

} // namespace rigel::tables
