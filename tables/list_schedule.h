#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codecheck/given_section.h"
#include "codecheck/materials.h"
#include "drawings/parts_list.h"
#include "tables/result_columns.h"

namespace rigel::tables {

// The steel and concrete of a whole list (`batch --schedule`): each row's
// working drawing's schedule and concrete, summed as the drawing sums them,
// so every total is the sum of the figures shown.
struct ListSchedule {
  drawings::Schedule steel;
  std::vector<std::pair<codecheck::ConcreteClass, long long>> concreteCentiM3; // by class
  long long allConcreteCentiM3 = 0;
};

ListSchedule ScheduleOfList(const std::vector<codecheck::GivenSection>& sections,
                            drawings::CageKind cage = drawings::CageKind::Welded);

// The same sums taken a section at a time, for a list never held whole.
class ListScheduleSum {
public:
  explicit ListScheduleSum(drawings::CageKind cage = drawings::CageKind::Welded)
      : cage_(cage) {}
  void Add(const codecheck::GivenSection& section);
  ListSchedule Total() const;

private:
  drawings::CageKind cage_;
  drawings::Schedule steel_;
  std::map<codecheck::ConcreteClass, long long> concrete_;
  long long allConcrete_ = 0;
};

// The schedule's table after the rows in the CSV, and its sheet in the workbook.
inline constexpr const char* kScheduleSheet = "Ведомость расхода стали";
inline constexpr std::array<ColumnName, 4> kScheduleColumns = {{
    {"material", "Материал", kGeneral},
    {"diameter_mm", "Диаметр, мм", kWhole},
    {"amount", "Количество", kGeneral},
    {"unit", "Ед. изм.", kGeneral},
}};

// One line of that table: a steel's diameter, its "итого", the steel in
// all, then the concrete by class and in all. The amount is whole units of
// 10^-decimals.
struct ScheduleLine {
  std::string material;
  int diameterMm = 0;      // 0: no diameter
  bool steelTotal = false; // the steel's "итого" in the diameter's place
  long long units = 0;
  int decimals = 1;
  std::string_view unit;
};

std::vector<ScheduleLine> ScheduleLines(const ListSchedule& s);

// A total's diameter cell.
inline constexpr std::string_view kScheduleTotal = "итого";

} // namespace rigel::tables
