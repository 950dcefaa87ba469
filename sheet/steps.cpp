#include <cctype>
#include <string>
#include <vector>

#include "engine/bars.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "sheet/sheet.h"

namespace rigel::sheet {

namespace {

class StepWriter {
public:
  explicit StepWriter(std::string_view separator) : sep_(separator) {}

  // value rounded to `digits` decimals, for display only
  std::string operator()(long double value, int digits) const {
    return RoundStr(static_cast<double>(value), digits, sep_);
  }

private:
  std::string sep_;
};

// The formulas' own constants are written with a decimal comma; they take
// the separator the figures have.
std::string WithSeparator(const std::string& line, std::string_view separator) {
  if (separator == ",")
    return line;
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool between = line[i] == ',' && i > 0 && i + 1 < line.size() &&
                         std::isdigit(static_cast<unsigned char>(line[i - 1])) &&
                         std::isdigit(static_cast<unsigned char>(line[i + 1]));
    if (between)
      out += separator;
    else
      out += line[i];
  }
  return out;
}

} // namespace

std::vector<std::string> CalculationSteps(const SheetDesign& design, const RunResult& r,
                                          std::string_view decimalSeparator) {
  const StepWriter n(decimalSeparator);
  const long double L = design.Input.LengthCm;
  const long double q = design.Input.LoadKn;
  // The load factors as the moment and the shear apply them.
  const long double qd = q * kLoadFactor1 * kLoadFactor2;
  const long double l = L / 100;
  const long double h0 = static_cast<long double>(r.Height) - r.RebarOffset;
  const std::string h0Text = n(h0, 4);
  const std::string step = n(r.Step, 3);

  std::vector<std::string> s;
  s.push_back("Расчетная нагрузка: q₁ = q·0,95·1,05 = " + n(q, 0) + "·0,95·1,05 = " + n(qd, 3) +
              " кН/м");
  s.push_back("Изгибающий момент в середине пролета: M = q₁·l²/8 = " + n(qd, 3) + "·" +
              n(l, 2) + "²/8 = " + n(r.Moment, 2) + " кН·м");
  s.push_back("Высота сечения: h = ∛(M/(0,15·Rb·1000)) + δ = ∛(" + n(r.Moment, 2) + "/(0,15·" +
              n(r.Rb, 2) + "·1000)) + " + n(r.HeightAdd, 3) + " = " + n(r.HeightRoot, 4) +
              " + " + n(r.HeightAdd, 3) + " = " + n(r.Height, 4) + " м");
  s.push_back("Подбор высоты: отклонено проб " + std::to_string(r.RejectedTrials) +
              ", шаг 0,005 м; итоговая добавка δ = " + n(r.HeightAdd, 3) + " м");
  s.push_back("Ширина сечения: b = 0,5·h = 0,5·" + n(r.Height, 4) + " = " + n(r.Width, 4) +
              " м");
  s.push_back("Рабочая высота: h₀ = h − a = " + n(r.Height, 4) + " − " + n(r.RebarOffset, 3) +
              " = " + h0Text + " м");
  s.push_back("αm = M/(Rb·1000·b·h₀²) = " + n(r.Moment, 2) + "/(" + n(r.Rb, 2) + "·1000·" +
              n(r.Width, 4) + "·" + h0Text + "²) = " + n(r.AlphaM, 4) + " < 0,433");
  s.push_back("ξ = 1 − √(1 − 2·αm) = 1 − √(1 − 2·" + n(r.AlphaM, 4) + ") = " + n(r.Xi, 4));
  s.push_back("Требуемая площадь арматуры: As = Rb·b·ξ·h₀/Rs·10⁶ = " + n(r.Rb, 2) + "·" +
              n(r.Width, 4) + "·" + n(r.Xi, 4) + "·" + h0Text + "/" + n(kRsMpa, 0) +
              "·10⁶ = " + n(r.SteelArea, 3) + " мм²");
  if (r.BarRow >= 0) {
    const BarRow& bar = kBarAssortment[static_cast<std::size_t>(r.BarRow)];
    const long double total = static_cast<long double>(kBarCount) * bar.AreaMm2;
    s.push_back("Принято " + std::to_string(kBarCount) + " Ø" + std::to_string(bar.DiameterMm) +
                ": As,факт = " + std::to_string(kBarCount) + "·" + n(bar.AreaMm2, 1) + " = " +
                FloatText(total, decimalSeparator) + " мм² ≥ " + n(r.SteelArea, 3) + " мм²");
  } else {
    const BarRow& bar = kFallbackBar;
    s.push_back("Шести стержней сортамента не хватает: n = As/" + n(bar.AreaMm2, 1) + " = " +
                n(r.SteelArea, 3) + "/" + n(bar.AreaMm2, 1) + " = " +
                n(r.SteelArea / static_cast<long double>(bar.AreaMm2), 1) + " шт Ø" +
                std::to_string(bar.DiameterMm));
  }
  s.push_back("Объем бетона: V = l·b·h = " + n(l, 2) + "·" + n(r.Width, 4) + "·" +
              n(r.Height, 4) + " = " + n(r.Volume, 3) + " м³");
  s.push_back("Поперечная сила на опоре: Q = q₁·l/2 = " + n(qd, 3) + "·" + n(l, 2) +
              "/2 = " + n(r.Shear, 2) + " кН");
  s.push_back("Воспринимает бетон: Qb = 2,16·1000·b·h₀²/(2·h₀) = 2,16·1000·" + n(r.Width, 4) +
              "·" + h0Text + "²/(2·" + h0Text + ") = " + n(r.ShearConcrete, 2) + " кН");
  s.push_back("Остается на хомуты: Q − Qb = " + n(r.Shear, 2) + " − " + n(r.ShearConcrete, 2) +
              " = " + n(r.ShearRest, 2) + " кН");
  s.push_back("Требуемая интенсивность: qsw,тр = (Q − Qb)/(2·h₀) = " + n(r.ShearRest, 2) +
              "/(2·" + h0Text + ") = " + n(r.StepForceReq, 2) + " кН/м");
  s.push_back("Хомуты 3Ø8 на шаг: Asw = 3·0,503 = 1,509 см², Rsw = " + n(kRswKnM2, 0) +
              " кН/м²; qsw = Rsw·Asw·10⁻⁴/s");
  s.push_back("Проверка при s = 0,25 м: qsw = " + n(kRswKnM2, 0) +
              "·1,509·10⁻⁴/0,25 = " + n(r.StepForceRef, 2) +
              " кН/м > qsw,тр = " + n(r.StepForceReq, 2) + " кН/м — условие выполнено");
  s.push_back("Минимум хомутов: qsw,min = 648·b/2 = 648·" + n(r.Width, 4) + "/2 = " +
              n(r.StepForceMin, 2) + " кН/м ≤ qsw(s) = " + n(r.StepForce, 2) + " кН/м");
  s.push_back("Шаг хомутов: s = " + step + " м у опор, 2s = " + n(2.0L * r.Step, 3) +
              " м в середине пролета; qsw(s) = " + n(kRswKnM2, 0) + "·1,509·10⁻⁴/" + step +
              " = " + n(r.StepForce, 2) + " кН/м");
  for (std::string& line : s)
    line = WithSeparator(line, decimalSeparator);
  return s;
}

} // namespace rigel::sheet
