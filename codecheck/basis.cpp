#include "codecheck/basis.h"

#include "codecheck/flanged_texts.h"
#include "codecheck/load_table.h"
#include "codecheck/materials.h"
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
  for (std::string& line : LoadTableLines(s.Loads, q, sep))
    lines.push_back(std::move(line));
  lines.push_back("Пролет l = " + n(f.SpanMm / 1000, 2) + " м: M = q_d·l²/8 = " +
                  n(q.MomentKnM, 2) + " кН·м, Q = q_d·l/2 = " + n(q.ShearKn, 2) +
                  " кН; M_ser = q_n·l²/8 = " + n(q.ServiceMomentKnM, 2) +
                  " кН·м, M_l = q_l·l²/8 = " + n(q.LongTermMomentKnM, 2) + " кН·м");
  return lines;
}

} // namespace rigel::codecheck
