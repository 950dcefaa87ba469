/*
 * Turns one designed section's detailing into ordered JSON. DetailingJson lays the bars out for
 * the chosen rows and exposure and takes the stirrup limits from the same run. It then writes the
 * layout's figures, the reinforcement ratio, the detailing check's findings (through FindingsJson)
 * and the basis lines. Keys come out in the order they are set, because ordered_json keeps
 * insertion order.
 */
#include "commands/detailing_json.h"

#include "section/basis.h"
#include "section/findings.h"
#include "section/layout.h"

namespace rigel::cli {

nlohmann::ordered_json FindingsJson(const std::vector<section::Finding>& findings) {
  auto list = nlohmann::ordered_json::array();
  // Each finding becomes one object, in the vector's order; an empty vector gives an empty array,
  // not null.
  for (const section::Finding& f : findings) {
    nlohmann::ordered_json o;
    o["rule"] = f.Rule;
    o["clause"] = f.Clause;
    o["value"] = f.Value;
    o["limit"] = f.Limit;
    o["ok"] = f.Ok;
    o["text"] = f.Text;
    list.push_back(o);
  }
  return list;
}

nlohmann::ordered_json DetailingJson(const TRigelInput& input, const RunResult& result,
                                     bool twoRows, section::Exposure where,
                                     std::string_view separator) {
  using namespace rigel::section;
  // The layout is computed once and shared by the ratio and the detailing check below, so every
  // figure judges the same arrangement of bars.
  const SectionLayout l = LayoutSection(result, twoRows, where);
  const StirrupLimits s = StirrupLimitsOf(result);

  nlohmann::ordered_json j;
  j["exposure"] = std::string(ExposureName(where));
  j["cover_mm"] = l.CoverMm;
  j["clear_spacing_mm"] = l.ClearSpacingMm;
  j["bar_count"] = l.BarCount;
  j["bar_diameter_mm"] = l.BarDiameterMm;
  auto perRow = nlohmann::ordered_json::array();
  for (const BarRowLayout& row : l.Rows)
    perRow.push_back(row.Count);
  j["bars_per_row"] = perRow;
  j["width_needed_mm"] = l.WidthNeededMm;
  j["bars_fit"] = l.BarsFit;
  // A layout without rows_needed still gets the key, written as null, so the object's set of keys
  // does not change from run to run.
  j["rows_needed"] = l.RowsNeeded ? nlohmann::ordered_json(*l.RowsNeeded) : nullptr;
  j["centroid_depth_needed"] = l.CentroidDepthNeededM;
  j["reinforcement_ratio"] = ReinforcementRatio(l, result);
  j["stirrup_limit_support"] = s.SupportM;
  j["stirrup_limit_midspan"] = s.MidspanM;
  j["stirrups_ok"] = s.Ok;
  // The separator goes into the findings' texts, so their numbers read with the same decimal mark
  // as the basis lines.
  j["findings"] = FindingsJson(CheckDetailing(l, result, separator));
  j["basis"] = BasisLines(input, result, twoRows, separator);
  return j;
}

} // namespace rigel::cli
