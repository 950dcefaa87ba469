#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"
#include "report/run.h"

namespace rigel {

inline constexpr std::size_t kReportLineCount = 19;

// The 19 report lines of a successful run, numbers with the given separator.
std::vector<std::string> BuildReport(const TRigelInput& input, const RunResult& result,
                                     std::string_view decimalSeparator);

// The kilogram label's text for a load in kN/m: kgf with one decimal.
std::string KgsText(std::int32_t loadKn, std::string_view decimalSeparator);

} // namespace rigel
