/*
 * Builds the plain-language lines naming what a run assumed. These are Rb rounded to three places,
 * the two load factors, the offset a with its row count, and b beside h, with every number written
 * using the caller's decimal separator.
 */
#include "section/basis.h"

#include "engine/constants.h"
#include "engine/format.h"
#include "engine/grades.h"

namespace rigel::section {

std::vector<std::string> BasisLines(const TRigelInput& input, const RunResult& r, bool twoRows,
                                    std::string_view sep) {
  std::vector<std::string> lines = {
      "Расчетное сопротивление бетона сжатию Rb = " + RoundStr(r.Rb, 3, sep) + " МПа",
      "Нагрузка умножена на коэффициенты " + FloatText(kLoadFactor1, sep) + " × " +
          FloatText(kLoadFactor2, sep),
      "Расстояние от низа сечения до центра тяжести арматуры a = " +
          RoundStr(r.RebarOffset, 3, sep) + " м (" + (twoRows ? "2 ряда" : "1 ряд") + ")",
      "Ширина сечения b = h/2 = " + RoundStr(r.Width, 3, sep) +
          " м при h = " + RoundStr(r.Height, 3, sep) + " м",
  };
  // A negative GradeIndex marks a grade that was typed rather than picked, and only then is a
  // fifth line added naming kDefaultRbMpa as the Rb used.
  if (input.GradeIndex < 0)
    lines.push_back("марка введена вручную и не выбрана из списка: расчет выполнен для Rb = " +
                    FloatText(kDefaultRbMpa, sep) + " МПа");
  return lines;
}

} // namespace rigel::section
