#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"
#include "report/run.h"

namespace rigel::section {

// What the calculation actually assumed, in plain Russian lines: Rb, the
// load factors, the offset a, b = h/2, and a warning when the grade field
// holds text no list item was picked for.
std::vector<std::string> BasisLines(const TRigelInput& input, const RunResult& result,
                                    bool twoRows, std::string_view separator);

} // namespace rigel::section
