#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecheck/materials.h"
#include "drawings/reinforcement.h"

// The parts list (спецификация, ГОСТ Р 21.101, form 7) and the steel schedule (the
// ведомость расхода стали of ГОСТ 21.501) as records that the sheet, the
// tool and the batch all read.
//
// Rounding, so that every total is the sum of the figures it sums:
// - a unit's mass is its length times the mass of a metre (ГОСТ 5781),
//   rounded half up to 0.01 kg; a position's mass is its count times that,
//   exact in hundredths;
// - a schedule cell (one steel, one diameter) is the sum of its positions'
//   masses rounded half up to 0.1 kg; a steel's "Итого" is the sum of its
//   cells as shown, and "Всего" the sum of the "Итого";
// - the concrete is b x h x l, rounded half up to 0.01 m3.
// Masses are kept as whole hundredths and tenths of a kilogram.
namespace rigel::drawings {

inline constexpr std::string_view kBarStandard = "ГОСТ 34028-2016";
inline constexpr std::string_view kConcreteStandard = "ГОСТ 26633-2015";

struct PartsListRow {
  Position Bar;
  long long UnitCentiKg = 0;  // one bar, 0.01 kg
  long long TotalCentiKg = 0; // Count of them
};

// A cage's line: one cage's mass is the sum of its bars' (each counted as
// a row of the cage's own list), Count of them the total.
struct CageRow {
  Cage Unit;
  std::vector<PartsListRow> Parts; // the bars of one cage
  long long UnitCentiKg = 0;
  long long TotalCentiKg = 0;
};

struct ScheduleCell {
  int DiameterMm = 0;
  long long DeciKg = 0; // 0.1 kg
};

struct ScheduleSteel {
  codecheck::Steel Grade = codecheck::Steel::A400;
  std::vector<ScheduleCell> Cells; // by diameter, smallest first
  long long TotalDeciKg = 0;       // "Итого"
};

struct Schedule {
  std::vector<ScheduleSteel> Steels; // A240, A400, A500 as present
  long long AllDeciKg = 0;           // "Всего"
};

struct PartsList {
  std::vector<PartsListRow> Rows;  // every position with all its bars: the schedule's
  std::vector<CageRow> Cages;      // «Сборочные единицы»
  std::vector<PartsListRow> Loose; // «Детали»: the bars outside the cages
  codecheck::ConcreteClass Concrete = codecheck::ConcreteClass::B25;
  long long ConcreteCentiM3 = 0;
  Schedule Steel;
};

// A bar of the length, 0.01 kg.
long long UnitMassCentiKg(int diameterMm, int lengthMm);

PartsList PartsListOf(const Reinforcement& r);

// The schedule of the positions' masses.
Schedule ScheduleOf(const std::vector<PartsListRow>& rows);

// Several schedules summed cell by cell (a batch's), totals again the sums
// of what they sum.
Schedule SumSchedules(const std::vector<Schedule>& schedules);

// "Ø25 A400, l = 5960 мм".
std::string BarName(const Position& p);

// "Каркас КР-1".
std::string CageName(const Cage& cage);

// A count of hundredths or tenths as decimal text: 158, 2 -> "1,58".
std::string DecimalText(long long units, int decimals, std::string_view separator);

} // namespace rigel::drawings
