/*
 * Checks one design's bar layout and stirrup steps against seven detailing rules, each returned as
 * a Finding with its value, limit, verdict and a Russian line. CheckDetailing wraps the layout,
 * the run result and the separator in a Ctx, works out the stirrup limits once, then calls each
 * rule in reading order. StirrupLimitsOf and ReinforcementRatio are public as well, so a caller
 * can get those figures without building any texts.
 */
#include "section/findings.h"

#include <algorithm>

#include "engine/format.h"

namespace rigel::section {

namespace {

constexpr std::string_view kCode = "СП 63.13330.2018";
// A step printed as 0,25 must not fail against a limit of 0.25 stored a hair lower.
constexpr double kStepToleranceM = 1e-9;

// Holds references, so a Ctx must not outlive the layout and result it was built from.
struct Ctx {
  const SectionLayout& l;
  const RunResult& r;
  std::string_view sep;

  std::string N(double v, int digits) const { return RoundStr(v, digits, sep); }
};

std::string Tail(std::string_view clause) {
  return " — " + std::string(kCode) + ", п. " + std::string(clause);
}

std::string Integer(int v) { return std::to_string(v); }

Finding Cover(const Ctx& c) {
  const SectionLayout& l = c.l;
  // The limit is the larger of the exposure cover and the bar diameter; for example, outdoor (30
  // mm) with 32 mm bars requires 32 mm.
  Finding f{"cover",   "10.3.2, табл. 10.1",
            l.CoverMm, std::max<double>(l.ExposureCoverMm, l.BarDiameterMm),
            false,     {}};
  f.Ok = f.Value >= f.Limit;
  f.Text = "Защитный слой бетона до продольных стержней " + c.N(l.CoverMm, 1) +
           " мм, требуется не менее " + c.N(f.Limit, 1) + " мм (" +
           std::string(ExposureTitle(l.Where)) + " — " + Integer(l.ExposureCoverMm) +
           " мм, не менее диаметра стержня); до хомутов ⌀" + Integer(kStirrupDiameterMm) +
           " — " + c.N(l.CoverMm - kStirrupDiameterMm, 1) + " мм при требуемых " +
           c.N(l.StirrupCoverMm, 1) + " мм" + Tail(f.Clause);
  return f;
}

// The widest row spread over the width: what is left between the bars.
Finding ClearSpacing(const Ctx& c) {
  const SectionLayout& l = c.l;
  // Uses the first row, the lower one, which holds at least as many bars as the upper. LayoutBars
  // always creates it.
  const int k = l.Rows.front().Count;
  // For example, a width of 300 mm, a cover of 30 mm and three 20 mm bars leave (300 - 60 - 60) /
  // 2 = 90 mm between bars. A single bar counts the whole width as available.
  const double available =
      k > 1 ? (l.WidthMm - 2 * l.CoverMm - k * l.BarDiameterMm) / (k - 1) : l.WidthMm;
  Finding f{"clear_spacing", "10.3.5", available, l.ClearSpacingMm, false, {}};
  // The small tolerance keeps a spacing that equals its limit from failing on rounding.
  f.Ok = available + 1e-6 >= l.ClearSpacingMm;
  f.Text = "Расстояние в свету между стержнями ряда " + c.N(available, 1) +
           " мм, требуется не менее " + c.N(l.ClearSpacingMm, 1) +
           " мм (не менее диаметра стержня и 25 мм)";
  if (l.Rows.size() > 1)
    f.Text += "; между рядами " + c.N(l.ClearSpacingMm, 1) + " мм";
  f.Text += Tail(f.Clause);
  return f;
}

Finding BarsFit(const Ctx& c) {
  const SectionLayout& l = c.l;
  Finding f{"bars_fit", "10.3.5", l.WidthNeededMm, l.WidthMm, l.BarsFit, {}};
  std::string rows;
  for (const BarRowLayout& row : l.Rows)
    rows += (rows.empty() ? "" : " + ") + Integer(row.Count);
  f.Text = "Стержни " + Integer(l.BarCount) + " ⌀" + Integer(l.BarDiameterMm) + " (" + rows +
           (l.Rows.size() > 1 ? " в 2 ряда" : " в 1 ряд") + ") требуют ширины " +
           c.N(l.WidthNeededMm, 1) + " мм при ширине сечения " + c.N(l.WidthMm, 1) +
           " мм: " + (l.BarsFit ? "помещаются" : "не помещаются");
  // An empty RowsNeeded means no row count up to BarCount fits, including rows of one bar each.
  if (!l.RowsNeeded)
    f.Text += "; даже один стержень не помещается по ширине";
  else
    f.Text += "; нужно рядов: " + Integer(*l.RowsNeeded);
  f.Text += Tail(f.Clause);
  return f;
}

Finding CentroidDepth(const Ctx& c) {
  const SectionLayout& l = c.l;
  Finding f{"centroid_depth", "10.3.2, 10.3.5", l.CentroidDepthNeededM, l.OffsetM, false, {}};
  // Here the layout's value must not exceed the a the calculation assumed, because a deeper
  // centroid shortens h0.
  f.Ok = f.Value <= f.Limit + 1e-12;
  f.Text = "Расстояние от низа до центра тяжести стержней по раскладке " +
           c.N(l.CentroidDepthNeededM, 3) + " м, в расчете принято a = " + c.N(l.OffsetM, 3) +
           " м" + (f.Ok ? "" : ": рабочая высота сечения меньше принятой") + Tail(f.Clause);
  return f;
}

Finding Ratio(const Ctx& c) {
  const double mu = ReinforcementRatio(c.l, c.r);
  Finding f{"reinforcement_ratio", "10.3.6", mu, kMinReinforcementRatio, false, {}};
  f.Ok = mu >= kMinReinforcementRatio;
  f.Text = "Процент армирования μ = As/(b·h0) = " + c.N(mu * 100, 3) +
           " %, требуется не менее " + c.N(kMinReinforcementRatio * 100, 1) + " %" +
           Tail(f.Clause);
  return f;
}

Finding StirrupSupport(const Ctx& c, const StirrupLimits& s) {
  Finding f{"stirrup_support", "10.3.13", c.r.Step, s.SupportM, false, {}};
  f.Ok = c.r.Step <= s.SupportM + kStepToleranceM;
  // Any ShearRest that is not positive, zero or negative, means the concrete carries the shear
  // alone and the wider limit applies.
  const bool concreteAlone = !(c.r.ShearRest > 0);
  f.Text = "Шаг хомутов у опор " + c.N(c.r.Step, 3) + " м, допускается не более " +
           c.N(s.SupportM, 3) + " м (" +
           (concreteAlone
                ? "бетон воспринимает поперечную силу сам: min(" + c.N(0.75, 2) + "·h0; 500 мм)"
                : "бетон один не воспринимает поперечную силу: min(" + c.N(0.5, 1) +
                      "·h0; 300 мм)") +
           ")" + Tail(f.Clause);
  return f;
}

Finding StirrupMidspan(const Ctx& c, const StirrupLimits& s) {
  // The mid-span step is taken as twice the support step.
  const double step = c.r.Step * 2;
  Finding f{"stirrup_midspan", "10.3.13", step, s.MidspanM, false, {}};
  f.Ok = step <= s.MidspanM + kStepToleranceM;
  f.Text = "Шаг хомутов в середине пролета " + c.N(step, 3) + " м, допускается не более " +
           c.N(s.MidspanM, 3) + " м (min(" + c.N(0.75, 2) + "·h0; 500 мм))" + Tail(f.Clause);
  return f;
}

} // namespace

// For example, h = 0.6 and a = 0.05 give h0 = 0.55 and a wide limit of min(0.4125, 0.5) = 0.4125.
// With ShearRest > 0 the support limit becomes min(0.275, 0.3) = 0.275.
StirrupLimits StirrupLimitsOf(const RunResult& r) {
  const double h0 = r.Height - r.RebarOffset;
  const double wide = std::min(0.75 * h0, 0.5);
  StirrupLimits s;
  // Where the concrete alone cannot carry the support shear the stirrups
  // must stand closer.
  s.SupportM = r.ShearRest > 0 ? std::min(0.5 * h0, 0.3) : wide;
  s.MidspanM = wide;
  // The same two comparisons, with the same tolerance, as the support and mid-span findings.
  s.Ok = r.Step <= s.SupportM + kStepToleranceM && 2 * r.Step <= s.MidspanM + kStepToleranceM;
  return s;
}

// Both lengths are in mm, so with the area in mm² the result is a plain fraction, not a
// percentage.
double ReinforcementRatio(const SectionLayout& l, const RunResult& r) {
  const double h0Mm = (r.Height - r.RebarOffset) * 1000;
  return l.BarCount * l.BarAreaMm2 / (l.WidthMm * h0Mm);
}

std::vector<Finding> CheckDetailing(const SectionLayout& layout, const RunResult& result,
                                    std::string_view separator) {
  const Ctx c{layout, result, separator};
  const StirrupLimits s = StirrupLimitsOf(result);
  return {Cover(c), ClearSpacing(c),      BarsFit(c),          CentroidDepth(c),
          Ratio(c), StirrupSupport(c, s), StirrupMidspan(c, s)};
}

std::string FindingLine(const Finding& f) {
  return (f.Ok ? "выполнено: " : "НЕ ВЫПОЛНЕНО: ") + f.Text;
}

} // namespace rigel::section
