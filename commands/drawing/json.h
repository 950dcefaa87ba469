#pragma once

#include <nlohmann/json.hpp>

#include "drawings/parts_list.h"
#include "drawings/reinforcement.h"

namespace rigel::cli {

// The working drawing's records: "cage" ("welded" or "tied"), "positions"
// (pos, role, diameter_mm, steel, length_mm, count, unit_mass_kg,
// total_mass_kg, and a closed stirrup's width_mm, height_mm and hook_mm, a
// tie's height_mm and hook_mm), "assemblies" (each cage's mark, count,
// unit_mass_kg, total_mass_kg and parts: pos, count, total_mass_kg for one
// cage), "loose" (the bars outside the cages), "schedule" (each
// steel's masses by diameter, mass_kg, its total_kg, and all_kg),
// "concrete_class", "concrete_m3", and the drawing's findings.
nlohmann::ordered_json DrawingJson(const drawings::Reinforcement& r,
                                   const drawings::PartsList& parts);

// The schedule alone, as DrawingJson and the batch's sum write it.
nlohmann::ordered_json ScheduleJson(const drawings::Schedule& schedule);

} // namespace rigel::cli
