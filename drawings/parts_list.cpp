#include "drawings/parts_list.h"

#include <algorithm>
#include <map>

#include "codecheck/bar_mass.h"

namespace rigel::drawings {

namespace {

using codecheck::Steel;

// Half up, for the non-negative counts here.
long long DivideRounded(long long n, long long d) { return (n + d / 2) / d; }

} // namespace

long long UnitMassCentiKg(int diameterMm, int lengthMm) {
  // l mm of a bar of g grams a metre weigh l g / 10^6 kg: l g / 10^4 hundredths.
  return DivideRounded(static_cast<long long>(lengthMm) * codecheck::BarGramsPerM(diameterMm),
                       10000);
}

Schedule ScheduleOf(const std::vector<PartsListRow>& rows) {
  std::map<Steel, std::map<int, long long>> centi;
  for (const PartsListRow& row : rows)
    centi[row.Bar.Grade][row.Bar.DiameterMm] += row.TotalCentiKg;
  Schedule s;
  for (const auto& [grade, byDiameter] : centi) {
    ScheduleSteel steel{grade, {}, 0};
    for (const auto& [d, mass] : byDiameter) {
      steel.Cells.push_back({d, DivideRounded(mass, 10)});
      steel.TotalDeciKg += steel.Cells.back().DeciKg;
    }
    s.AllDeciKg += steel.TotalDeciKg;
    s.Steels.push_back(std::move(steel));
  }
  return s;
}

Schedule SumSchedules(const std::vector<Schedule>& schedules) {
  std::map<Steel, std::map<int, long long>> deci;
  for (const Schedule& one : schedules)
    for (const ScheduleSteel& steel : one.Steels)
      for (const ScheduleCell& cell : steel.Cells)
        deci[steel.Grade][cell.DiameterMm] += cell.DeciKg;
  Schedule s;
  for (const auto& [grade, byDiameter] : deci) {
    ScheduleSteel steel{grade, {}, 0};
    for (const auto& [d, mass] : byDiameter) {
      steel.Cells.push_back({d, mass});
      steel.TotalDeciKg += mass;
    }
    s.AllDeciKg += steel.TotalDeciKg;
    s.Steels.push_back(std::move(steel));
  }
  return s;
}

namespace {

// So many bars of the position.
PartsListRow RowOf(const Position& p, int count) {
  Position bar = p;
  bar.Count = count;
  const long long unit = UnitMassCentiKg(p.DiameterMm, p.LengthMm);
  return {bar, unit, unit * count};
}

} // namespace

PartsList PartsListOf(const Reinforcement& r) {
  PartsList parts;
  for (const Position& p : r.Positions)
    parts.Rows.push_back(RowOf(p, p.Count));
  for (const Cage& cage : r.Cages) {
    CageRow row{cage, {}, 0, 0};
    for (const PositionCount& part : cage.Parts) {
      row.Parts.push_back(RowOf(r.PositionOf(part.Pos), part.Count));
      row.UnitCentiKg += row.Parts.back().TotalCentiKg;
    }
    row.TotalCentiKg = row.UnitCentiKg * cage.Count;
    parts.Cages.push_back(std::move(row));
  }
  for (const PositionCount& loose : r.Loose)
    parts.Loose.push_back(RowOf(r.PositionOf(loose.Pos), loose.Count));
  parts.Concrete = r.Section.Concrete.Class;
  // b h l in mm3; 0.01 m3 is 10^7 mm3.
  parts.ConcreteCentiM3 =
      DivideRounded(static_cast<long long>(r.WidthMm) * r.HeightMm * r.LengthMm, 10000000);
  parts.Steel = ScheduleOf(parts.Rows);
  return parts;
}

std::string BarName(const Position& p) {
  return "Ø" + std::to_string(p.DiameterMm) + " " +
         std::string(codecheck::SteelOf(p.Grade).Name) + ", l = " + std::to_string(p.LengthMm) +
         " мм";
}

std::string CageName(const Cage& cage) { return "Каркас " + CageMark(cage.Number); }

std::string DecimalText(long long units, int decimals, std::string_view sep) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  const bool negative = units < 0;
  const unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(units)
                                        : static_cast<unsigned long long>(units);
  std::string out = negative ? "-" : "";
  out += std::to_string(u / scale);
  if (decimals > 0) {
    std::string frac = std::to_string(u % scale);
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    out += std::string(sep) + frac;
  }
  return out;
}

} // namespace rigel::drawings
