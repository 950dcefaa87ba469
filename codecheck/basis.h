#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/given_section.h"

namespace rigel::codecheck {

// What the check assumed, in plain Russian lines: the class and why, the
// steels, gamma_b1, the humidity, the section and its bars, the loads with
// the self-weight and the factor, the long-term share.
std::vector<std::string> CheckBasisLines(const GivenSection& s, const CheckFigures& f,
                                         std::string_view separator);

} // namespace rigel::codecheck
