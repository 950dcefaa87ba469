/*
 * Writes the working drawing's records as ordered JSON. Masses and the concrete volume arrive as
 * whole tenths or hundredths in integers, and Kg turns them into decimals only at this point.
 * DrawingJson writes the positions from the parts list, then each cage's assembly and the loose
 * bars through one shared counts lambda. It adds the steel schedule through ScheduleJson, and the
 * section's size, the concrete and the findings from the reinforcement.
 */
#include "commands/drawing/json.h"

#include <string>

namespace rigel::cli {

namespace {

// Whole hundredths or tenths as the number they stand for.
double Kg(long long units, int per) { return static_cast<double>(units) / per; }

} // namespace

nlohmann::ordered_json ScheduleJson(const drawings::Schedule& s) {
  nlohmann::ordered_json steels = nlohmann::ordered_json::array();
  // Each steel grade becomes one entry, with its per-diameter masses in tenths of a kilogram and
  // their total.
  for (const drawings::ScheduleSteel& steel : s.Steels) {
    nlohmann::ordered_json bars = nlohmann::ordered_json::array();
    for (const drawings::ScheduleCell& c : steel.Cells)
      bars.push_back({{"diameter_mm", c.DiameterMm}, {"mass_kg", Kg(c.DeciKg, 10)}});
    steels.push_back({{"steel", codecheck::SteelOf(steel.Grade).Name},
                      {"bars", bars},
                      {"total_kg", Kg(steel.TotalDeciKg, 10)}});
  }
  return {{"steels", steels}, {"all_kg", Kg(s.AllDeciKg, 10)}};
}

nlohmann::ordered_json DrawingJson(const drawings::Reinforcement& r,
                                   const drawings::PartsList& parts) {
  nlohmann::ordered_json positions = nlohmann::ordered_json::array();
  for (const drawings::PartsListRow& row : parts.Rows) {
    nlohmann::ordered_json p{{"pos", row.Bar.Pos},
                             {"role", drawings::RoleName(row.Bar.Role)},
                             {"diameter_mm", row.Bar.DiameterMm},
                             {"steel", codecheck::SteelOf(row.Bar.Grade).Name},
                             {"length_mm", row.Bar.LengthMm},
                             {"count", row.Bar.Count},
                             {"unit_mass_kg", Kg(row.UnitCentiKg, 100)},
                             {"total_mass_kg", Kg(row.TotalCentiKg, 100)}};
    // Width is written only for a closed stirrup (Hoop); height and hook for hoops and ties. Every
    // other role gets objects without these keys.
    if (row.Bar.Role == drawings::BarRole::Hoop)
      p["width_mm"] = row.Bar.ShapeWidthMm;
    if (row.Bar.Role == drawings::BarRole::Hoop || row.Bar.Role == drawings::BarRole::Tie) {
      p["height_mm"] = row.Bar.ShapeHeightMm;
      p["hook_mm"] = row.Bar.HookMm;
    }
    positions.push_back(p);
  }
  // Counts serves both a cage's parts and the loose bars. It writes only pos, count and total
  // mass; the other figures are already in positions.
  const auto counts = [](const std::vector<drawings::PartsListRow>& rows) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const drawings::PartsListRow& row : rows)
      out.push_back({{"pos", row.Bar.Pos},
                     {"count", row.Bar.Count},
                     {"total_mass_kg", Kg(row.TotalCentiKg, 100)}});
    return out;
  };
  nlohmann::ordered_json assemblies = nlohmann::ordered_json::array();
  for (const drawings::CageRow& c : parts.Cages)
    assemblies.push_back({{"mark", drawings::CageMark(c.Unit.Number)},
                          {"count", c.Unit.Count},
                          {"unit_mass_kg", Kg(c.UnitCentiKg, 100)},
                          {"total_mass_kg", Kg(c.TotalCentiKg, 100)},
                          {"parts", counts(c.Parts)}});
  nlohmann::ordered_json findings = nlohmann::ordered_json::array();
  // These findings leave out value and limit, unlike FindingsJson in the report's detailing.
  for (const section::Finding& f : r.Findings)
    findings.push_back(
        {{"rule", f.Rule}, {"clause", f.Clause}, {"ok", f.Ok}, {"text", f.Text}});
  nlohmann::ordered_json j;
  nlohmann::ordered_json perRow = nlohmann::ordered_json::array();
  for (const section::BarRowLayout& row : r.Layout.Rows)
    perRow.push_back(row.Count);
  j["section"] = {{"b_mm", r.WidthMm},
                  {"h_mm", r.HeightMm},
                  {"length_mm", r.LengthMm},
                  {"bars_per_row", perRow},
                  {"stirrup_legs", r.Section.StirrupLegs},
                  {"stirrup_step_mm", r.Section.StirrupStepMm}};
  j["cage"] = drawings::CageName(r.Options.Cage);
  j["positions"] = positions;
  j["assemblies"] = assemblies;
  j["loose"] = counts(parts.Loose);
  j["schedule"] = ScheduleJson(parts.Steel);
  j["concrete_class"] = codecheck::ConcreteOf(parts.Concrete).Name;
  // The volume goes through Kg too: 345 hundredths give 3.45 m³.
  j["concrete_m3"] = Kg(parts.ConcreteCentiM3, 100);
  j["findings"] = findings;
  return j;
}

} // namespace rigel::cli
