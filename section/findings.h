#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/run.h"
#include "section/layout.h"

namespace rigel::section {

// One detailing rule applied to one design.
struct Finding {
  std::string Rule;   // "cover", "clear_spacing", ... : stable, for machines
  std::string Clause; // of SP 63.13330.2018, e.g. "10.3.2, табл. 10.1"
  double Value = 0;   // in the rule's own unit (mm, m or a fraction)
  double Limit = 0;
  bool Ok = false;
  std::string Text; // one Russian line with the figures
};

// The stirrup step limits of a design, m.
struct StirrupLimits {
  double SupportM = 0; // near the supports
  double MidspanM = 0;
  bool Ok = false; // both steps within them
};

StirrupLimits StirrupLimitsOf(const RunResult& result);

// As / (b * h0), h0 = h - a with the offset the calculation used.
double ReinforcementRatio(const SectionLayout& layout, const RunResult& result);

// Every rule in the order the user reads them: cover, clear spacing, fit,
// centroid depth, reinforcement ratio, stirrups near the supports and at
// mid-span. Numbers in the texts use the given decimal separator.
std::vector<Finding> CheckDetailing(const SectionLayout& layout, const RunResult& result,
                                    std::string_view separator);

// "выполнено: …" or "НЕ ВЫПОЛНЕНО: …", the tool's line for a finding.
std::string FindingLine(const Finding& finding);

} // namespace rigel::section
