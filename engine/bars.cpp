#include "engine/bars.h"

#include "engine/format.h"
#include "engine/precision.h"

namespace rigel {

namespace {

Extended RowTotal(const BarRow& row) { return kBarCount * static_cast<Extended>(row.AreaMm2); }

} // namespace

std::optional<std::size_t> ChooseBarRow(double steelAreaMm2) {
  for (std::size_t i = 0; i < kBarAssortment.size(); ++i)
    if (RowTotal(kBarAssortment[i]) >= steelAreaMm2)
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
         "беру по среднему - трубется арматуры АIII " +
         std::to_string(kFallbackBar.DiameterMm) + " диаметра " +
         RoundStr(bars32, 1, decimalSeparator) +
         " шт, расстановка производится не по расчету рядов (неудобная компоновка)";
}

} // namespace rigel
