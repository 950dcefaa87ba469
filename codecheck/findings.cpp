/*
 * Builds the code-check findings for one section from its computed figures, and renders them as
 * marked lines and verdicts. CheckFindings wraps the section, the figures and the decimal
 * separator in a Ctx, then calls twelve builders in a fixed order. Each builder first makes a
 * Finding with rule, clause, value, limit and pass flag, then writes its Russian text ending in
 * the code clause. The figure and limit inside the text come from FiguresOf, so they read exactly
 * as the finding's value and limit are printed wherever FiguresOf is used. The line and verdict
 * helpers only read finished findings.
 */
#include "codecheck/findings.h"

#include <algorithm>

#include "codecheck/flanged_texts.h"
#include "codecheck/strength.h"
#include "engine/format.h"

namespace rigel::codecheck {

namespace {

// Named in every finding's closing reference and in VerdictLine.
constexpr std::string_view kCode = "СП 63.13330.2018";

// How each finding's line writes its figure and its limit: the digits
// after the point and the scale (a ratio in per cent).
struct FigureStyle {
  std::string_view Rule;
  int ValueDigits, LimitDigits;
  double Scale = 1;
};

// Crack widths keep 3 digits against limits written with 1, and leg counts are whole numbers.
constexpr FigureStyle kFigureStyles[] = {
    {"bending", 3, 3},       {"strip", 3, 3},           {"shear_support", 3, 3},
    {"shear_midspan", 3, 3}, {"stirrup_step", 1, 1},    {"crack_long", 3, 1},
    {"crack_short", 3, 1},   {"deflection", 1, 1},      {"min_reinforcement", 3, 1, 100},
    {"detailing", 1, 1},     {"stirrup_spacing", 1, 1}, {"stirrup_legs", 0, 0},
};

// A rule absent from the table falls back to 3 and 3 digits with scale 1.
FigureStyle StyleOf(std::string_view rule) {
  for (const FigureStyle& s : kFigureStyles)
    if (s.Rule == rule)
      return s;
  return {rule, 3, 3};
}

// Holds references, so it lives only within one CheckFindings call; the separator reaches every
// number written.
struct Ctx {
  const GivenSection& s;
  const CheckFigures& f;
  std::string_view sep;

  std::string N(double v, int digits) const { return RoundStr(v, digits, sep); }
  // The finding's own figure and limit, as FiguresOf writes them.
  std::string Value(const section::Finding& r) const { return FiguresOf(r, sep).Value; }
  std::string Limit(const section::Finding& r) const { return FiguresOf(r, sep).Limit; }
};

// Closes every finding's text with the code and the clause.
std::string Tail(std::string_view clause) {
  return " — " + std::string(kCode) + ", п. " + std::string(clause);
}

std::string Integer(int v) { return std::to_string(v); }

// Text is left empty; the builder fills it after Value and Limit are set, because c.Value and
// c.Limit read them back.
section::Finding Make(const char* rule, const char* clause, double value, double limit,
                      bool ok) {
  return {rule, clause, value, limit, ok, {}};
}

section::Finding Bend(const Ctx& c) {
  const CheckFigures& f = c.f;
  const bool flanged = IsFlangedCheck(f);
  // Utilisation against a limit of 1. The clause range widens for a flanged check, and the flanged
  // case text replaces both over-reinforcement notes.
  section::Finding r =
      Make("bending", flanged ? "8.1.8–8.1.14" : "8.1.8–8.1.12", f.BendingUtil, 1, f.BendingOk);
  r.Text = "Изгибающий момент M = " + c.N(f.Load.MomentKnM, 2) +
           " кН·м, предельный момент нормального сечения M_ult = " + c.N(f.Bend.MUltKnM, 2) +
           " кН·м: использование " + c.Value(r) + " (x = " + c.N(f.Bend.XMm, 1) +
           " мм, ξ = " + c.N(f.Bend.Xi, 3) + ", ξR = " + c.N(f.Bend.XiR, 3) + ")";
  // Said once: a failure names the over-reinforcement, a pass only the formula.
  if (flanged)
    r.Text += FlangedBendingCase(c.s, f, c.sep);
  else if (f.Bend.OverReinforced && !f.BendingOk)
    r.Text += "; сечение переармировано (ξ > ξR): M_ult = αR·Rb·b·h0² при αR = " +
              c.N(f.Bend.AlphaR, 3);
  else if (f.Bend.OverReinforced)
    r.Text += "; ξ > ξR: M_ult = αR·Rb·b·h0² при αR = " + c.N(f.Bend.AlphaR, 3) +
              ", арматура сверх граничной высоты сжатой зоны в прочность не входит";
  // Uses r.Clause, so the reference follows the flanged or rectangular clause chosen above.
  r.Text += Tail(r.Clause);
  return r;
}

section::Finding Strip(const Ctx& c) {
  const CheckFigures& f = c.f;
  // The strip factor is printed with one digit in front of Rb·b·h0.
  section::Finding r = Make("strip", "8.1.32", f.StripUtil, 1, f.StripOk);
  r.Text = "Поперечная сила у опоры Q = " + c.N(f.Load.ShearKn, 2) +
           " кН, прочность бетонной полосы между наклонными сечениями " +
           c.N(static_cast<double>(kStripFactor), 1) +
           "·Rb·b·h0 = " + c.N(f.StripCapacityKn, 2) + " кН: использование " + c.Value(r) +
           Tail(r.Clause);
  return r;
}

// Shared by the support and midspan checks; the caller supplies the rule name, the zone's figures,
// its pass flag and the place phrase.
section::Finding Inclined(const Ctx& c, const char* rule, const InclinedZone& z, bool ok,
                          const char* where) {
  section::Finding r = Make(rule, "8.1.33, 8.1.34", z.Utilisation, 1, ok);
  const GivenSection& s = c.s;
  r.Text = std::string("Наклонное сечение ") + where + ": Q = " + c.N(z.ShearKn, 2) +
           " кН, хомуты " + Integer(s.StirrupLegs) + " ⌀" + Integer(s.StirrupDiameterMm) +
           " с шагом " + c.N(z.StepMm, 1) + " мм (qsw = " + c.N(z.StirrupForceNMm, 1) +
           " Н/мм): ";
  // NoneFits is tested first. Otherwise, with no positive Q − q·c, the range searched is min(3·h0,
  // zone): h0 500 and zone 1200 mm gives 1200.
  if (z.NoneFits)
    r.Text += "использование 0 — ни одно наклонное сечение правила не помещается в зоне: "
              "уже при c = h0 = " +
              c.N(c.f.DepthMm, 1) + " мм оно заходит за середину пролета (до нее " +
              c.N(z.ZoneMm, 1) + " мм)";
  else if (z.NoPositiveShear)
    r.Text += "использование 0 — наклонное сечение не воспринимает поперечной силы: "
              "ни при одном c до " +
              c.N(std::min(3 * c.f.DepthMm, z.ZoneMm), 1) + " мм Q − q·c не положительно";
  else
    r.Text += "наибольшее использование " + c.Value(r) + " при c = " + c.N(z.GoverningCMm, 1) +
              " мм (Qb = " + c.N(z.ConcreteKn, 2) + " кН, Qsw = " + c.N(z.StirrupsKn, 2) +
              " кН)";
  // Appended in each of the three cases above when the stirrups are too weak to count.
  if (!z.StirrupsCount)
    r.Text += "; хомуты не учитываются: qsw меньше " + c.N(0.25, 2) +
              "·Rbt·b = " + c.N(z.StirrupForceMinNMm, 1) + " Н/мм";
  r.Text += Tail(r.Clause);
  return r;
}

// The value is the given stirrup step and the limit is StepMaxMm, both printed with 1 digit.
section::Finding Step(const Ctx& c) {
  const CheckFigures& f = c.f;
  section::Finding r =
      Make("stirrup_step", "8.1.35, 10.3.13", c.s.StirrupStepMm, f.StepMaxMm, f.StepOk);
  r.Text = "Шаг хомутов у опор " + c.Value(r) +
           " мм, допускается не более s_w,max = Rbt·b·h0²/Q = " + c.Limit(r) + " мм" +
           Tail(r.Clause);
  return r;
}

// The spacing ls is the same figure whichever crack moment is described.
std::string CrackDetails(const Ctx& c, const CrackAt& a, const char* moment) {
  return std::string(moment) + " = " + c.N(a.MomentKnM, 2) +
         " кН·м, σs = " + c.N(a.SteelStressMpa, 1) + " МПа, ψs = " + c.N(a.PsiS, 3) +
         ", ls = " + c.N(c.f.Spacing.SpacingUsedMm, 1) + " мм";
}

// Explains a zero width: the moment stays below the cracking moment.
std::string NoCracks(const Ctx& c, double momentKnM, const char* moment) {
  return "трещины не образуются: " + std::string(moment) + " = " + c.N(momentKnM, 2) +
         " кН·м < M_crc = " + c.N(c.f.CrackingMomentKnM, 2) + " кН·м";
}

section::Finding CrackLong(const Ctx& c) {
  const CheckFigures& f = c.f;
  section::Finding r = Make("crack_long", "8.2.6, 8.2.15–8.2.17", f.CrackLongMm,
                            kCrackLongLimitMm, f.CrackLongOk);
  // Cracked chooses between the stress details and the no-crack explanation.
  r.Text = "Ширина продолжительного раскрытия трещин a_crc1 = " + c.Value(r) +
           " мм, допускается не более " + c.Limit(r) + " мм (" +
           (f.Crack1.Cracked ? CrackDetails(c, f.Crack1, "M_l") + ", φ1 = " + c.N(1.4, 1) +
                                   "; M_crc = " + c.N(f.CrackingMomentKnM, 2) + " кН·м"
                             : NoCracks(c, f.Crack1.MomentKnM, "M_l")) +
           ")" + Tail(r.Clause);
  return r;
}

section::Finding CrackShort(const Ctx& c) {
  const CheckFigures& f = c.f;
  section::Finding r = Make("crack_short", "8.2.6, 8.2.15–8.2.17", f.CrackShortMm,
                            kCrackShortLimitMm, f.CrackShortOk);
  // The combined short-term width; a_crc2 and a_crc3 are shown only when Crack2 is cracked.
  r.Text =
      "Ширина непродолжительного раскрытия трещин a_crc1 + a_crc2 − a_crc3 = " + c.Value(r) +
      " мм, допускается не более " + c.Limit(r) + " мм (" +
      (f.Crack2.Cracked ? "a_crc2 = " + c.N(f.Crack2.WidthMm, 3) + " мм при " +
                              CrackDetails(c, f.Crack2, "M_ser") +
                              "; a_crc3 = " + c.N(f.Crack3.WidthMm, 3) + " мм"
                        : NoCracks(c, f.Crack2.MomentKnM, "M_ser")) +
      ")" + Tail(r.Clause);
  return r;
}

section::Finding Deflection(const Ctx& c) {
  const CheckFigures& f = c.f;
  section::Finding r =
      Make("deflection", "8.2.21–8.2.27", f.DeflectionMm, f.DeflectionLimitMm, f.DeflectionOk);
  // The span is held in mm and printed in metres: 6000 gives 6 with 2 digits.
  r.Text = "Прогиб f = 5/48·(1/r)·l² = " + c.Value(r) + " мм, допускается не более " +
           c.Limit(r) + " мм при l = " + c.N(f.SpanMm / 1000, 2) +
           " м (СП 20.13330.2016, табл. Д.1, п. 2а)" + Tail(r.Clause);
  return r;
}

section::Finding MinReinforcement(const Ctx& c) {
  const ConstructionFigures& k = c.f.Rules;
  // The ratio is stored as a fraction; the style's scale of 100 turns it into the per cent the
  // text names.
  section::Finding r = Make("min_reinforcement", "10.3.6", k.ReinforcementRatio,
                            kMinReinforcementRatio, c.f.MinReinforcementOk);
  r.Text = "Процент армирования μ = As/(b·h0) = " + c.Value(r) + " %, требуется не менее " +
           c.Limit(r) + " %" + Tail(r.Clause);
  return r;
}

section::Finding Detailing(const Ctx& c) {
  const ConstructionFigures& k = c.f.Rules;
  const GivenSection& s = c.s;
  // The value is the width the bars need and the limit the section width. The pass flag comes from
  // DetailingOk, not from comparing them here.
  section::Finding r =
      Make("detailing", "10.3.1, 10.3.2, 10.3.5", k.WidthNeededMm, s.WidthMm, c.f.DetailingOk);
  // Bars per row, e.g. "3 + 2" and "в 2 ряда" when the figures hold two rows.
  std::string rows = Integer(c.f.BarsPerRow[0]);
  if (c.f.RowCount > 1)
    rows += " + " + Integer(c.f.BarsPerRow[1]);
  r.Text = "Защитный слой до стержней " + c.N(k.CoverMm, 1) + " мм (требуется не менее " +
           c.N(k.CoverNeededMm, 1) + " мм), до хомутов ⌀" + Integer(s.StirrupDiameterMm) +
           " — " + c.N(k.StirrupCoverMm, 1) + " мм (требуется не менее " +
           c.N(k.StirrupCoverNeededMm, 1) + " мм); расстояние в свету между стержнями ряда " +
           c.N(k.ClearSpacingMm, 1) + " мм (требуется не менее " +
           c.N(k.ClearSpacingNeededMm, 1) + " мм); стержни " + Integer(s.BarCount) + " ⌀" +
           Integer(s.BarDiameterMm) + " (" + rows +
           (c.f.RowCount > 1 ? " в 2 ряда" : " в 1 ряд") + ") требуют ширины " + c.Value(r) +
           " мм при b = " + c.Limit(r) +
           " мм: " + (k.BarsFit ? "помещаются" : "не помещаются") + Tail(r.Clause);
  return r;
}

section::Finding StirrupSteps(const Ctx& c) {
  const ConstructionFigures& k = c.f.Rules;
  const double step = c.s.StirrupStepMm;
  section::Finding r =
      Make("stirrup_spacing", "10.3.13", step, k.SupportStepLimitMm, c.f.StirrupStepsOk);
  // The midspan step is printed as twice the support step, against its own limit from the rules.
  r.Text = "Шаг хомутов у опор " + c.Value(r) + " мм, допускается не более min(" +
           c.N(kSupportStepDepthShare, 1) + "·h0; " + c.N(kSupportStepMaxMm, 0) +
           " мм) = " + c.Limit(r) + " мм; в середине пролета " + c.N(2 * step, 1) +
           " мм, допускается не более min(" + c.N(kMidspanStepDepthShare, 2) + "·h0; " +
           c.N(kMidspanStepMaxMm, 0) + " мм) = " + c.N(k.MidspanStepLimitMm, 1) + " мм" +
           Tail(r.Clause);
  return r;
}

section::Finding StirrupLegs(const Ctx& c) {
  const ConstructionFigures& k = c.f.Rules;
  const GivenSection& s = c.s;
  // Leg counts print with 0 digits by their style, so the limit reads as a whole number.
  section::Finding r =
      Make("stirrup_legs", "10.3.13", s.StirrupLegs, k.MaxLegs, c.f.StirrupLegsOk);
  r.Text = "Хомуты " + Integer(s.StirrupLegs) + " ⌀" + Integer(s.StirrupDiameterMm) +
           ": ветвей не меньше " + Integer(kMinStirrupLegs) +
           " и не больше стержней нижнего ряда (каждая ветвь на стержне) — " + c.Limit(r) +
           "; диаметр не меньше " + Integer(kMinStirrupDiameterMm) + " мм и d/" +
           Integer(kStirrupToBarDiameter) + " = " +
           c.N(static_cast<double>(s.BarDiameterMm) / kStirrupToBarDiameter, 2) +
           " мм (сварка каркасов, ГОСТ 14098-2014)" + Tail(r.Clause);
  return r;
}

} // namespace

// The order here is the order of the lines and of any output built from them.
std::vector<section::Finding> CheckFindings(const GivenSection& s, const CheckFigures& f,
                                            std::string_view separator) {
  const Ctx c{s, f, separator};
  return {Bend(c),
          Strip(c),
          Inclined(c, "shear_support", f.Support, f.SupportOk, "у опоры"),
          Inclined(c, "shear_midspan", f.Midspan, f.MidspanOk,
                   "в четверти пролета, где шаг хомутов удвоен"),
          Step(c),
          CrackLong(c),
          CrackShort(c),
          Deflection(c),
          MinReinforcement(c),
          Detailing(c),
          StirrupSteps(c),
          StirrupLegs(c)};
}

// Looks up the rule's style, scales, then rounds value and limit with their own digit counts.
FindingFigures FiguresOf(const section::Finding& f, std::string_view separator) {
  const FigureStyle s = StyleOf(f.Rule);
  return {RoundStr(f.Value * s.Scale, s.ValueDigits, separator),
          RoundStr(f.Limit * s.Scale, s.LimitDigits, separator)};
}

std::string MarkedLine(const section::Finding& finding) {
  return (finding.Ok ? "✓ " : "✗ ") + section::FindingLine(finding);
}

// An empty list counts no failures and reads as passing every check.
std::string VerdictLine(const std::vector<section::Finding>& findings) {
  const auto failed = std::count_if(findings.begin(), findings.end(),
                                    [](const section::Finding& f) { return !f.Ok; });
  if (failed == 0)
    return "Итог: сечение удовлетворяет всем проверкам " + std::string(kCode);
  return "Итог: сечение НЕ удовлетворяет " + std::string(kCode) +
         " — не выполнено проверок: " + std::to_string(failed) + " из " +
         std::to_string(findings.size());
}

// Marked findings first, then the basis lines, then the stored verdict last.
std::vector<std::string> CheckLines(const SectionCheck& check) {
  std::vector<std::string> lines;
  for (const section::Finding& f : check.Findings)
    lines.push_back(MarkedLine(f));
  lines.insert(lines.end(), check.Basis.begin(), check.Basis.end());
  lines.push_back(check.Verdict);
  return lines;
}

// A shorter verdict counted from the findings; the stored Verdict line is not read.
std::string CodeVerdictSummary(const SectionCheck& check) {
  const std::string head = "По СП 63.13330.2018: ";
  std::size_t failed = 0;
  for (const section::Finding& f : check.Findings)
    failed += f.Ok ? 0 : 1;
  if (failed == 0)
    return head + "удовлетворяет";
  return head + "не удовлетворяет — " + std::to_string(failed) + " из " +
         std::to_string(check.Findings.size()) + " проверок";
}

} // namespace rigel::codecheck
