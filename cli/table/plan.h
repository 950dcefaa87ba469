#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "section/exposure.h"

namespace rigel::cli {

// The "table" command's options as CLI11 leaves them: texts, judged later.
struct TableOptions {
  std::string length;
  std::string load;
  std::string grade = "all";
  std::string rows = "all";
  std::optional<std::string> threads;
  bool progress = false;
  bool noProgress = false;
  bool excel = false;              // CSV as Russian Excel opens it
  std::optional<std::string> xlsx; // a workbook in place of the CSV
  bool withChecks = false;         // the detailing columns after the results
  std::string exposure = "indoor"; // their concrete cover; harmless without them
};

// FROM:TO[:STEP], inclusive, every value inside [lo, hi]; a UsageError
// naming option otherwise.
std::vector<std::int32_t> ParseRange(std::string_view option, const std::string& text, int lo,
                                     int hi);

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

// The plan of the options' ranges and choices, or a UsageError.
TablePlan PlanFrom(const TableOptions& o);

// --threads, or one per core when it is not given.
int ThreadCount(const std::optional<std::string>& text);

} // namespace rigel::cli
