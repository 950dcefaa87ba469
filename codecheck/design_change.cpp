/*
 * Formats the design's output for display: a line of what the design changed, old → new, a line of
 * per-metre quantities, and the alternatives table. Values use the caller's decimal separator. The
 * alternatives' cost shares are measured against the first entry, the answer.
 */
#include "codecheck/design_change.h"

#include <vector>

#include "codecheck/cost.h"
#include "codecheck/materials.h"
#include "engine/format.h"

namespace rigel::codecheck {

namespace {

std::string Mm(double mm, std::string_view sep) { return RoundStr(mm, 1, sep); }

std::string BarsText(const GivenSection& s) {
  return std::to_string(s.BarCount) + "⌀" + std::to_string(s.BarDiameterMm) + " " +
         std::string(SteelOf(s.BarSteel).Name);
}

std::string StirrupsText(const GivenSection& s, std::string_view sep) {
  return std::to_string(s.StirrupLegs) + "⌀" + std::to_string(s.StirrupDiameterMm) + "@" +
         Mm(s.StirrupStepMm, sep) + " " + std::string(SteelOf(s.StirrupSteel).Name);
}

// "+1,4 %": the share a cost lies over the least.
std::string Dearer(double ratio, std::string_view sep) {
  // Example: a ratio of 1.014 gives "+1,4 %" with a comma separator; "+" is always prepended.
  std::string text = RoundStr(100 * (ratio - 1), 1, sep);
  return "+" + text + " %";
}

} // namespace

std::string DesignChangeLine(const GivenSection& before, const GivenSection& after,
                             std::string_view sep) {
  std::vector<std::string> parts;
  // Compares the formatted strings, so a field appears only when its text differs; the unit
  // follows the new value alone.
  const auto change = [&](const std::string& what, const std::string& from,
                          const std::string& to, std::string_view unit) {
    if (from != to)
      parts.push_back(what + " " + from + " → " + to + std::string(unit));
  };
  change("b", Mm(before.WidthMm, sep), Mm(after.WidthMm, sep), " мм");
  change("h", Mm(before.HeightMm, sep), Mm(after.HeightMm, sep), " мм");
  change("стержни", BarsText(before), BarsText(after), "");
  change("хомуты", StirrupsText(before, sep), StirrupsText(after, sep), " мм");
  if (parts.empty())
    return "Подбор по СП 63 оставил сечение и армирование как были";
  std::string line = "Изменено подбором: ";
  for (std::size_t i = 0; i < parts.size(); ++i)
    line += (i ? "; " : "") + parts[i];
  return line;
}

std::string CostPerMetreLine(const GivenSection& s, std::string_view sep) {
  // Default prices are used: the three quantities shown do not depend on the prices, only the cost
  // would.
  const SectionCost cost = CostOf(s, Prices{});
  return "На погонный метр: бетон " + RoundStr(cost.ConcreteM3PerM, 3, sep) + " м³, опалубка " +
         RoundStr(cost.FormworkM2PerM, 2, sep) + " м², сталь " +
         RoundStr(cost.SteelKgPerM, 1, sep) + " кг";
}

std::vector<AlternativeRow> AlternativeRows(const std::vector<DesignAlternative>& alternatives,
                                            std::string_view sep) {
  std::vector<AlternativeRow> rows;
  // An empty list returns before front() is read.
  if (alternatives.empty())
    return rows;
  const double least = alternatives.front().Cost.CostPerM;
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    const DesignAlternative& a = alternatives[i];
    const GivenSection& s = a.Section;
    AlternativeRow row;
    row[kSizeColumn] = RoundStr(s.WidthMm, 0, sep) + " × " + RoundStr(s.HeightMm, 0, sep);
    row[kBarsColumn] = std::to_string(s.BarCount) + "⌀" + std::to_string(s.BarDiameterMm);
    // Only BarRows::Two reads as two rows; One and Auto both read as one row.
    row[kBarsColumn] += s.Rows == BarRows::Two ? " в 2 ряда" : " в 1 ряд";
    row[kStirrupsColumn] = std::to_string(s.StirrupLegs) + "⌀" +
                           std::to_string(s.StirrupDiameterMm) + "@" +
                           RoundStr(s.StirrupStepMm, 0, sep);
    row[kCostColumn] = RoundStr(a.Cost.CostPerM, 3, sep);
    // The first row is the answer and the reference for the others: a cost of 0.420 against 0.400
    // gives "+5,0 %".
    row[kDearerColumn] = i == 0 ? std::string("ответ") : Dearer(a.Cost.CostPerM / least, sep);
    rows.push_back(std::move(row));
  }
  return rows;
}

} // namespace rigel::codecheck
