#include "codecheck/basis.h"

#include "codecheck/flanged_texts.h"
#include "codecheck/materials.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "section/exposure.h"

namespace rigel::codecheck {

namespace {

std::string Integer(int v) { return std::to_string(v); }

} // namespace

std::vector<std::string> CheckBasisLines(const GivenSection& s, const CheckFigures& f,
                                         std::string_view sep) {
  const auto n = [sep](double v, int digits) { return RoundStr(v, digits, sep); };
  const Concrete& concrete = ConcreteOf(s.Concrete.Class);
  const SteelGrade& bars = SteelOf(s.BarSteel);
  const SteelGrade& stirrups = SteelOf(s.StirrupSteel);
  const Humidity humidity = HumidityOf(s.Where);
  const Loads& q = f.Load;

  std::vector<std::string> lines;
  lines.push_back(ClassBasisLine(s.Concrete, sep));
  lines.push_back("Арматура " + std::string(bars.Name) + ": Rs = " + n(bars.RsMpa, 0) +
                  " МПа; хомуты " + std::string(stirrups.Name) +
                  ": Rsw = " + n(stirrups.RswMpa, 0) + " МПа; Es = " + n(kEsMpa, 0) +
                  " МПа — СП 63.13330.2018, табл. 6.13–6.15");
  lines.push_back(
      "В расчетах прочности Rb и Rbt умножены на γb1 = " + n(static_cast<double>(kGammaB1), 1) +
      " (длительное действие нагрузки, п. 6.1.12): Rb = " + n(f.RbMpa, 3) + " МПа, Rbt = " +
      n(f.RbtMpa, 3) + " МПа; трещины и прогиб — по Rb,ser и Rbt,ser без него");
  lines.push_back("Влажность воздуха " + std::string(HumidityText(humidity)) + " (" +
                  std::string(section::ExposureTitle(s.Where)) +
                  "): φb,cr = " + n(CreepOf(concrete, humidity), 1) +
                  ", εb1,red = " + n(static_cast<double>(LongTermStrain(humidity)), 4));
  std::string rows = Integer(f.BarsPerRow[0]);
  if (f.RowCount > 1)
    rows += " + " + Integer(f.BarsPerRow[1]);
  lines.push_back("Сечение b × h = " + n(s.WidthMm, 1) + " × " + n(s.HeightMm, 1) +
                  " мм; стержни " + Integer(s.BarCount) + " ⌀" + Integer(s.BarDiameterMm) +
                  " (" + rows + (f.RowCount > 1 ? " в 2 ряда" : " в 1 ряд") + "), As = " +
                  n(f.AsMm2, 1) + " мм², центр тяжести a_s = " + n(f.BarsDepthMm, 1) +
                  " мм от низа, h0 = " + n(f.DepthMm, 1) + " мм; хомуты " +
                  Integer(s.StirrupLegs) + " ⌀" + Integer(s.StirrupDiameterMm) +
                  " (Asw = " + n(f.AswMm2, 1) + " мм²) с шагом " + n(s.StirrupStepMm, 1) +
                  " мм у опор и " + n(2 * s.StirrupStepMm, 1) + " мм в середине пролета");
  for (std::string& line : FlangeBasisLines(s, f, sep))
    lines.push_back(std::move(line));
  lines.push_back("Пролет l = " + n(f.SpanMm / 1000, 2) +
                  " м; нормативная нагрузка q_n = " + n(s.LoadKnM, 2) + " кН/м" +
                  (s.SelfWeight ? " + собственный вес " + n(kConcreteWeightKnM3, 0) +
                                      " кН/м³·b·h = " + n(q.SelfWeightKnM, 2) +
                                      " кН/м = " + n(q.ServiceKnM, 2) + " кН/м"
                                : " (собственный вес не добавлен: нагрузка его уже включает)"));
  lines.push_back(
      "Расчетная нагрузка q_d = " +
      (s.LoadFactor
           ? n(*s.LoadFactor, 3) + "·q_n = " + n(q.DesignKnM, 2) + " кН/м (коэффициент задан)"
           : n(static_cast<double>(kLoadFactor1), 2) + " × " +
                 n(static_cast<double>(kLoadFactor2), 2) + " × q_n = " + n(q.DesignKnM, 2) +
                 " кН/м (коэффициенты подбора сечения; по СП 20.13330.2016 "
                 "коэффициент надежности по нагрузке обычно " +
                 n(1.1, 1) + "–" + n(1.3, 1) + ")") +
      ": M = " + n(q.MomentKnM, 2) + " кН·м, Q = " + n(q.ShearKn, 2) + " кН");
  lines.push_back("Длительная часть нагрузки ψl = " + n(s.LongTermShare, 3) +
                  (s.LongTermShare == 1
                       ? ": вся нагрузка длительная (в запас, пока доля не известна)"
                       : "") +
                  "; M_ser = " + n(q.ServiceMomentKnM, 2) +
                  " кН·м, M_l = " + n(q.LongTermMomentKnM, 2) + " кН·м");
  return lines;
}

} // namespace rigel::codecheck
