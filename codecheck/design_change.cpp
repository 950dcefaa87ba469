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

} // namespace

std::string DesignChangeLine(const GivenSection& before, const GivenSection& after,
                             std::string_view sep) {
  std::vector<std::string> parts;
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

double FormworkM2PerM(const GivenSection& s) { return (s.WidthMm + 2 * s.HeightMm) / 1000; }

std::string CostPerMetreLine(const GivenSection& s, std::string_view sep) {
  const SectionCost cost = CostOf(s, kDefaultSteelPrice);
  return "На погонный метр: бетон " + RoundStr(cost.ConcreteM3PerM, 3, sep) + " м³, опалубка " +
         RoundStr(FormworkM2PerM(s), 2, sep) + " м², сталь " +
         RoundStr(cost.SteelKgPerM, 1, sep) + " кг";
}

} // namespace rigel::codecheck
