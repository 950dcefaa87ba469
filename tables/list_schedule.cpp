#include "tables/list_schedule.h"

#include <map>

#include "drawings/reinforcement.h"

namespace rigel::tables {

void ListScheduleSum::Add(const codecheck::GivenSection& section) {
  const drawings::PartsList parts =
      drawings::PartsListOf(drawings::ReinforcementOf(section, ",", {0, cage_, "", {}}));
  // Sums of whole tenths of a kilogram: the same however they are grouped.
  steel_ = drawings::SumSchedules({steel_, parts.Steel});
  concrete_[parts.Concrete] += parts.ConcreteCentiM3;
  allConcrete_ += parts.ConcreteCentiM3;
}

ListSchedule ListScheduleSum::Total() const {
  ListSchedule s;
  s.steel = steel_;
  s.concreteCentiM3.assign(concrete_.begin(), concrete_.end());
  s.allConcreteCentiM3 = allConcrete_;
  return s;
}

ListSchedule ScheduleOfList(const std::vector<codecheck::GivenSection>& sections,
                            drawings::CageKind cage) {
  ListScheduleSum sum(cage);
  for (const codecheck::GivenSection& section : sections)
    sum.Add(section);
  return sum.Total();
}

std::vector<ScheduleLine> ScheduleLines(const ListSchedule& s) {
  std::vector<ScheduleLine> lines;
  for (const drawings::ScheduleSteel& steel : s.steel.Steels) {
    const std::string name(codecheck::SteelOf(steel.Grade).Name);
    for (const drawings::ScheduleCell& cell : steel.Cells)
      lines.push_back({name, cell.DiameterMm, false, cell.DeciKg, 1, "кг"});
    lines.push_back({name, 0, true, steel.TotalDeciKg, 1, "кг"});
  }
  lines.push_back({"сталь всего", 0, false, s.steel.AllDeciKg, 1, "кг"});
  for (const auto& [grade, centi] : s.concreteCentiM3)
    lines.push_back(
        {"бетон " + std::string(codecheck::ConcreteOf(grade).Name), 0, false, centi, 2, "м³"});
  lines.push_back({"бетон всего", 0, false, s.allConcreteCentiM3, 2, "м³"});
  return lines;
}

} // namespace rigel::tables
