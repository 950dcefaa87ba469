#include "engine/bars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/precision.h"

namespace rigel {

namespace {

Extended RowTotal(const BarRow& row) { return kBarCount * static_cast<Extended>(row.AreaMm2); }

static_assert(std::is_sorted(kBarAssortment.begin(), kBarAssortment.end(),
                             [](const BarRow& a, const BarRow& b) {
                               return a.AreaMm2 < b.AreaMm2;
                             }),
              "ChooseBarRow counts the rows that fall short, so the areas must rise");

// A double area is covered by a row's extended total exactly when it is at
// most the largest double not above that total, so the choice compares
// doubles against these, formed once.
const std::array<double, kBarAssortment.size()>& RowBounds() {
  static const std::array<double, kBarAssortment.size()> bounds = [] {
    std::array<double, kBarAssortment.size()> b{};
    for (std::size_t i = 0; i < b.size(); ++i) {
      const Extended total = RowTotal(kBarAssortment[i]);
      b[i] = static_cast<double>(total);
      if (static_cast<Extended>(b[i]) > total)
        b[i] = std::nextafter(b[i], -std::numeric_limits<double>::infinity());
    }
    return b;
  }();
  return bounds;
}

} // namespace

std::optional<std::size_t> ChooseBarRow(double steelAreaMm2) {
  // The totals rise, so the rows that fall short come first: counting them
  // gives the first that covers, without a branch a row (a NaN area is
  // covered by none).
  std::size_t shortRows = 0;
  for (const double bound : RowBounds())
    shortRows += !(bound >= steelAreaMm2);
  if (shortRows == kBarAssortment.size())
    return std::nullopt;
  return shortRows;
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
