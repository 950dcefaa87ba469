#include "tables/list_schedule.h"

#include <map>

#include "drawings/reinforcement.h"

namespace rigel::tables {

ListSchedule ScheduleOfList(const std::vector<codecheck::GivenSection>& sections) {
  std::vector<drawings::Schedule> each;
  std::map<codecheck::ConcreteClass, long long> concrete;
  ListSchedule s;
  for (const codecheck::GivenSection& section : sections) {
    const drawings::Specification spec =
        drawings::SpecificationOf(drawings::ReinforcementOf(section, ","));
    each.push_back(spec.Steel);
    concrete[spec.Concrete] += spec.ConcreteCentiM3;
    s.allConcreteCentiM3 += spec.ConcreteCentiM3;
  }
  s.steel = drawings::SumSchedules(each);
  s.concreteCentiM3.assign(concrete.begin(), concrete.end());
  return s;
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
