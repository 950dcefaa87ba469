#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/given_section.h"
#include "section/findings.h"

namespace rigel::codecheck {

// One finding a check, in the order the user reads them: bending, the strip
// between inclined cracks, the inclined sections at the support and at the
// quarter point, the stirrup step, the crack width long- and short-term, the
// deflection; then the construction rules: the least reinforcement, the
// bars' detailing, the stirrup steps, the legs and their diameter. Numbers
// in the texts use the given decimal separator.
std::vector<section::Finding> CheckFindings(const GivenSection& s, const CheckFigures& f,
                                            std::string_view separator);

// A finding's figure and its limit as its own line rounds them (a
// reinforcement ratio in per cent), for a line that names the finding.
struct FindingFigures {
  std::string Value, Limit;
};
FindingFigures FiguresOf(const section::Finding& finding, std::string_view separator);

// "✓ выполнено: …" or "✗ НЕ ВЫПОЛНЕНО: …", the tool's line for a finding.
std::string MarkedLine(const section::Finding& finding);

// The one line that sums the findings up.
std::string VerdictLine(const std::vector<section::Finding>& findings);

// The verdict in one line for a window that shows other findings:
// "По СП 63.13330.2018: не удовлетворяет — 4 из 10 проверок" or
// "По СП 63.13330.2018: удовлетворяет".
std::string CodeVerdictSummary(const SectionCheck& check);

// The check as text, as `rigel-cli check` prints it and the window copies it:
// the marked findings, the basis, the verdict, a line each.
std::vector<std::string> CheckLines(const SectionCheck& check);

} // namespace rigel::codecheck
