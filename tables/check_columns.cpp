#include "tables/check_columns.h"

#include "section/findings.h"
#include "section/layout.h"

namespace rigel::tables {

CheckValues ChecksOf(const RunResult& result, bool twoRows, section::Exposure where) {
  const section::SectionLayout layout = section::LayoutSection(result, twoRows, where);
  const auto verdict = [](bool ok) { return ResultValue{ok ? 1.0 : 0.0, true, false}; };
  ResultValue rows{0, true, true};
  if (layout.RowsNeeded)
    rows = ResultValue{static_cast<double>(*layout.RowsNeeded), true, false};
  return {verdict(layout.BarsFit), rows, ResultValue{layout.CentroidDepthNeededM, false, false},
          ResultValue{section::ReinforcementRatio(layout, result), false, false},
          verdict(section::StirrupLimitsOf(result).Ok)};
}

} // namespace rigel::tables
