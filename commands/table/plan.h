#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/check/options.h"
#include "tables/plan.h"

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
  bool excel = false;                // CSV as Russian Excel opens it
  std::optional<std::string> output; // the CSV's file; none or "-": standard output
  std::optional<std::string> xlsx;   // a workbook in place of the CSV
  bool withChecks = false;           // the detailing columns after the results
  std::string exposure = "indoor";   // their concrete cover; harmless without them
  bool withSp63 = false;             // the check by SP 63.13330.2018 after them
  codecheck::CheckRequest code;      // its options, as check takes them
};

// FROM:TO[:STEP], inclusive, every value inside [lo, hi]; a UsageError
// naming option otherwise.
std::vector<std::int32_t> ParseRange(std::string_view option, const std::string& text, int lo,
                                     int hi);

// The plan of the options' ranges and choices, or a UsageError.
tables::TablePlan PlanFrom(const TableOptions& o);

// --threads, or one per core when it is not given.
int ThreadCount(const std::optional<std::string>& text);

} // namespace rigel::cli
