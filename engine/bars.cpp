#include "engine/bars.h"

#include "engine/format.h"
#include "engine/precision.h"

namespace rigel {

namespace {

// The 32 mm row's area, as the fallback divides by it in extended.
constexpr long double kFallbackBarAreaMm2 = 804.3L;

constexpr Extended RowTotal(const BarRow& row) {
  return kBarCount * static_cast<Extended>(row.AreaMm2);
}

// Formed by the compiler: six times an area of 53 bits needs at most 56 of
// extended's 64, so the product is exact and the same at run time.
constexpr std::array<Extended, kBarAssortment.size()> kRowTotals = [] {
  std::array<Extended, kBarAssortment.size()> totals{};
  for (std::size_t i = 0; i < totals.size(); ++i)
    totals[i] = RowTotal(kBarAssortment[i]);
  return totals;
}();

} // namespace

std::optional<std::size_t> ChooseBarRow(double steelAreaMm2) {
  for (std::size_t i = 0; i < kRowTotals.size(); ++i)
    if (kRowTotals[i] >= steelAreaMm2)
      return i;
  return std::nullopt;
}

std::string BarsLine(double steelAreaMm2, std::string_view decimalSeparator) {
  if (const auto row = ChooseBarRow(steelAreaMm2)) {
    const BarRow& bar = kBarAssortment[*row];
    return " Арматуры  набрано " + std::to_string(kBarCount) + " шт, всего на  " +
           FloatText(RowTotal(bar), decimalSeparator) +
           " мм, выбран диаметр прута = " + RoundStr(bar.DiameterMm, 3, decimalSeparator) +
           " мм";
  }
  const double bars32 = static_cast<double>(steelAreaMm2 / kFallbackBarAreaMm2);
  return "Расчет не смого подсчитать арматуру кратную 3 (количество поперечных прутов), "
         "беру по среднему - трубется арматуры АIII 32 диаметра " +
         RoundStr(bars32, 1, decimalSeparator) +
         " шт, расстановка производится не по расчету рядов (неудобная компоновка)";
}

} // namespace rigel
