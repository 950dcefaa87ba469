/*
 * Builds the sheet's code-check block. It starts with the assumptions. Each check then follows,
 * worked as formula lines with their figures and then the finding they support. The serviceability
 * figures, crack widths, deflection, the remaining construction rules and the verdict come last.
 * Lines collects each text with a matching failed flag into a Block and formats every number with
 * one decimal separator. Worked steps are matched to check.Findings by position: 0 bending, 1
 * strip, 2 and 3 inclined sections, 4 stirrup step, 5 and 6 cracks, 7 deflection, 8 onward
 * construction rules. Each step prints only when its finding exists, except the bending and
 * section figures, which always print.
 */
#include <string>
#include <vector>

#include "codecheck/basis.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "codecheck/materials.h"
#include "codecheck/strength.h"
#include "engine/format.h"
#include "sheet/sheet.h"

namespace rigel::sheet {

namespace {

// Every Add pushes to both Lines and Failed, so the two lists stay the same length and index i of
// one describes index i of the other.
class Lines {
public:
  explicit Lines(std::string_view separator) : sep_(separator) {}

  // All numbers go through RoundStr with the separator fixed at construction, so one block never
  // mixes decimal separators.
  std::string operator()(double v, int digits) const { return RoundStr(v, digits, sep_); }
  // By default a line is not failed. Only findings and the verdict pass a failed flag.
  void Add(std::string line, bool failed = false) {
    block.Lines.push_back(std::move(line));
    block.Failed.push_back(failed);
  }
  // The finding as the window and the tool state it, marked.
  void Add(const section::Finding& f) { Add(codecheck::MarkedLine(f), !f.Ok); }

  Block block;

private:
  std::string sep_;
};

// The bending capacity worked as its case computes it: the rectangle with
// x from the bars, the over-reinforced section's αR form, the flange's.
std::vector<std::string> BendingSteps(const codecheck::GivenSection& s,
                                      const codecheck::CheckFigures& f, const Lines& n) {
  using codecheck::BendingZone;
  // Two layouts. A plain rectangle without compression bars derives x from the bars and prints one
  // capacity line. Any other case takes x as computed and chooses the formula its case names.
  const codecheck::Bending& m = f.Bend;
  const double b = s.WidthMm, h0 = f.DepthMm;
  // The sign follows the comparison. For example, ξ 0.412 against ξR 0.531 prints "≤", and 0.600
  // against it prints ">".
  const std::string xi = "ξ = x/h0 = " + n(m.XMm, 1) + "/" + n(h0, 1) + " = " + n(m.Xi, 3) +
                         (m.Xi <= m.XiR ? " ≤ " : " > ") + "ξR = " + n(m.XiR, 3);
  // Every capacity line ends with this tail, so each form states the demand and the ratio M/M_ult.
  const std::string against = " кН·м против M = q_d·l²/8 = " + n(f.Load.MomentKnM, 2) +
                              " кН·м; M/M_ult = " + n(f.BendingUtil, 3);
  std::vector<std::string> steps;
  // f.Top sends sections with compression bars to the general branch even when the zone is a
  // rectangle.
  if (m.Zone == BendingZone::Rectangle && !f.Top) {
    steps.push_back("Изгиб (п. 8.1.8–8.1.12): x = Rs·As/(Rb·b) = " + n(f.RsMpa, 0) + "·" +
                    n(f.AsMm2, 1) + "/(" + n(f.RbMpa, 2) + "·" + n(b, 1) +
                    ") = " + n(m.XMm, 1) + " мм; " + xi);
    steps.push_back(m.OverReinforced
                        ? "Сечение переармировано: M_ult = αR·Rb·b·h0² = " + n(m.AlphaR, 3) +
                              "·" + n(f.RbMpa, 2) + "·" + n(b, 1) + "·" + n(h0, 1) +
                              "² = " + n(m.MUltKnM, 2) + against
                        : "M_ult = Rb·b·x·(h0 − x/2) = " + n(f.RbMpa, 2) + "·" + n(b, 1) + "·" +
                              n(m.XMm, 1) + "·(" + n(h0, 1) + " − " + n(m.XMm, 1) +
                              "/2) = " + n(m.MUltKnM, 2) + against);
    return steps;
  }
  // A flange or compression bars: the case the finding names, its formula.
  steps.push_back("Изгиб (п. 8.1.8–8.1.14): x = " + n(m.XMm, 1) + " мм; " + xi);
  // The compression-bar term is added only when the top bars were counted. The over-reinforced
  // flanged form never takes it.
  const std::string top = m.TopBarsCounted ? " + Rsc·A′s·(h0 − a′)" : "";
  std::string formula;
  // Order matters: x < 2a′ wins over over-reinforcement, which wins over the zone. An
  // over-reinforced flanged section therefore prints the ξR·h0 form, not the flange formula.
  if (m.TopArmGoverns)
    formula = "x < 2a′: M_ult = Rs·As·(h0 − a′)";
  else if (m.OverReinforced)
    formula = m.Zone == BendingZone::Rectangle
                  ? "сечение переармировано: M_ult = αR·Rb·b·h0²" + top
                  : "сечение переармировано: M_ult по x = ξR·h0";
  else if (m.Zone == BendingZone::Flange)
    formula = "сжатая зона в полке: M_ult = Rb·b′f·x·(h0 − x/2)" + top;
  else if (m.Zone == BendingZone::Web)
    formula =
        "сжатая зона в ребре: M_ult = Rb·b·x·(h0 − x/2) + Rb·(b′f − b)·h′f·(h0 − h′f/2)" + top;
  else
    formula = "M_ult = Rb·b·x·(h0 − x/2)" + top;
  steps.push_back(formula + " = " + n(m.MUltKnM, 2) + against);
  return steps;
}

// The figures of the serviceability checks a reviewer retraces them from.
std::vector<std::string> SectionSteps(const codecheck::GivenSection& s,
                                      const codecheck::CheckFigures& f, const Lines& n) {
  const double b = s.WidthMm, h0 = f.DepthMm;
  // An uncracked state prints the modulus, α and I_red. A cracked one adds ψs and I_cr. ψs is
  // passed already formatted.
  const auto curvature = [&](const codecheck::CurvatureAt& c, const char* name,
                             const char* psi) {
    std::string line = std::string(name) + " при M = " + n(c.MomentKnM, 2) + " кН·м: ";
    if (!c.Cracked)
      return line + "без трещин, E_b1 = " + n(c.ModulusMpa, 0) + " МПа, α = " + n(c.Alpha, 3) +
             ", I_red = " + n(c.InertiaMm4, 0) + " мм⁴";
    return line + "с трещинами, ψs = " + psi + ", E_b,red = " + n(c.ModulusMpa, 0) +
           " МПа, α = (Es/ψs)/E_b,red = " + n(c.Alpha, 3) + ", I_cr = " + n(c.InertiaMm4, 0) +
           " мм⁴";
  };
  // (1/r)1 takes ψs from the second crack state, and (1/r)2 and (1/r)3 take it from the third,
  // pairing each curvature with the ψs of its load case.
  return {"Приведенное сечение (п. 8.2.10–8.2.14): α = Es/Eb = " + n(f.Reduced.Alpha, 3) +
              ", A_red = " + n(f.Reduced.AreaMm2, 0) + " мм², y_t = " +
              n(f.Reduced.CentroidMm, 1) + " мм, I_red = " + n(f.Reduced.InertiaMm4, 0) +
              " мм⁴, W_pl = " + n(static_cast<double>(codecheck::kPlasticFactor), 1) +
              "·I_red/y_t = " + n(f.PlasticModulusMm3, 0) + " мм³",
          "Сечение с трещиной: μ = As/(b·h0) = " + n(f.AsMm2, 1) + "/(" + n(b, 1) + "·" +
              n(h0, 1) + ") = " + n(f.AsMm2 / (b * h0), 5) + ", α_s1 = Es/(Rb,ser/" +
              n(static_cast<double>(codecheck::kCrackStrain), 4) + ") = " + n(f.CrackAlpha, 3) +
              ", x_m = " + n(f.Cracked.DepthMm, 1) +
              " мм, I_cr = " + n(f.Cracked.InertiaMm4, 0) + " мм⁴",
          curvature(f.ShortFull, "(1/r)1", n(f.Crack2.PsiS, 3).c_str()),
          curvature(f.ShortLong, "(1/r)2", n(f.Crack3.PsiS, 3).c_str()),
          curvature(f.LongLong, "(1/r)3", n(f.Crack3.PsiS, 3).c_str())};
}

} // namespace

Block CheckBlock(const codecheck::GivenSection& s, const codecheck::SectionCheck& check,
                 std::string_view sep) {
  using namespace rigel::codecheck;
  const CheckFigures& f = check.Figures;
  Lines n(sep);
  n.block.Heading = "Проверка по СП 63.13330.2018";
  // What was assumed: the class and why, the steels, the loads, the share.
  for (const std::string& line : check.Basis)
    n.Add(line);

  // Returns the first finding whose Rule matches, or nullptr. A rule without a finding then prints
  // its steps alone.
  const auto finding = [&](std::string_view rule) -> const section::Finding* {
    for (const section::Finding& x : check.Findings)
      if (x.Rule == rule)
        return &x;
    return nullptr;
  };
  // Steps are indented three spaces and placed above their finding, so the figures read as the
  // working behind the marked line.
  const auto worked = [&](std::string_view rule, std::vector<std::string> steps) {
    for (std::string& step : steps)
      n.Add("   " + step);
    if (const section::Finding* x = finding(rule))
      n.Add(*x);
  };

  const double b = s.WidthMm, h0 = f.DepthMm;
  // Bending is worked even with no findings. The rule is then empty and no finding is matched.
  worked(check.Findings.size() > 0 ? check.Findings[0].Rule : "", BendingSteps(s, f, n));
  // Formatted once, so the label and the product show the same rounded factor.
  const std::string strip = n(static_cast<double>(kStripFactor), 1);
  if (check.Findings.size() > 1)
    worked(check.Findings[1].Rule,
           {"Полоса между наклонными сечениями (п. 8.1.32): " + strip + "·Rb·b·h0 = " + strip +
            "·" + n(f.RbMpa, 2) + "·" + n(b, 1) + "·" + n(h0, 1) + " = " +
            n(f.StripCapacityKn, 2) + " кН против Q = " + n(f.Load.ShearKn, 2) + " кН"});
  // i is the finding's position. With fewer findings the inclined section is skipped entirely.
  const auto inclined = [&](std::size_t i, const InclinedZone& z, const char* where) {
    if (check.Findings.size() <= i)
      return;
    worked(check.Findings[i].Rule,
           {std::string("Наклонное сечение ") + where +
            " (п. 8.1.33, 8.1.34): qsw = Rsw·Asw/s = " + n(f.RswMpa, 0) + "·" + n(f.AswMm2, 1) +
            "/" + n(z.StepMm, 1) + " = " + n(z.StirrupForceNMm, 1) +
            " Н/мм; худшее сечение при c = " + n(z.GoverningCMm, 1) +
            " мм: (Q − q_d·c)/(Qb + Qsw) = " + n(z.Utilisation, 3) +
            ", Qb = " + n(z.ConcreteKn, 2) + " кН, Qsw = " + n(z.StirrupsKn, 2) + " кН"});
  };
  // The support zone is finding 2 and the quarter-span zone is finding 3. Both use the same
  // stirrup formula with their own step and figures.
  inclined(2, f.Support, "у опоры");
  inclined(3, f.Midspan, "в четверти пролета");
  if (check.Findings.size() > 4)
    worked(check.Findings[4].Rule,
           {"Шаг хомутов (п. 8.1.35): s_w,max = Rbt·b·h0²/Q = " + n(f.RbtMpa, 3) + "·" +
            n(b, 1) + "·" + n(h0, 1) + "²/" + n(f.Load.ShearKn, 2) + " = " + n(f.StepMaxMm, 1) +
            " мм против s = " + n(s.StirrupStepMm, 1) + " мм"});
  for (const std::string& step : SectionSteps(s, f, n))
    n.Add("   " + step);
  const std::string crackBase =
      "Трещины (п. 8.2.15–8.2.17): M_crc = Rbt,ser·W_pl = " + n(f.CrackingMomentKnM, 2) +
      " кН·м; l_s = " + n(f.Spacing.SpacingUsedMm, 0) + " мм";
  const auto crack = [&](const CrackAt& c, const char* name) {
    return std::string(name) + ": M = " + n(c.MomentKnM, 2) + " кН·м, φ1 = " + n(c.Phi1, 1) +
           ", σs = " + n(c.SteelStressMpa, 1) + " МПа, ψs = " + n(c.PsiS, 3) +
           ", a = φ1·φ2·φ3·ψs·(σs/Es)·l_s = " + n(c.WidthMm, 3) + " мм";
  };
  // The two crack findings print together or not at all. The base line with M_crc and l_s goes
  // above the first one.
  if (check.Findings.size() > 6) {
    worked(check.Findings[5].Rule, {crackBase, crack(f.Crack1, "a_crc1")});
    worked(check.Findings[6].Rule, {crack(f.Crack2, "a_crc2"), crack(f.Crack3, "a_crc3")});
  }
  // Curvatures are scaled by 10⁶ to print in units of 10⁻⁶ 1/мм. For example, 4.23e-6 per mm
  // prints as 4.230.
  if (check.Findings.size() > 7)
    worked(check.Findings[7].Rule,
           {"Кривизны (п. 8.2.21–8.2.27): (1/r)1 = " + n(f.ShortFull.PerMm * 1e6, 3) +
                "·10⁻⁶ 1/мм, (1/r)2 = " + n(f.ShortLong.PerMm * 1e6, 3) +
                "·10⁻⁶, (1/r)3 = " + n(f.LongLong.PerMm * 1e6, 3) +
                "·10⁻⁶; 1/r = (1/r)1 − (1/r)2 + (1/r)3 = " + n(f.CurvaturePerMm * 1e6, 3) +
                "·10⁻⁶ 1/мм",
            "f = 5/48·(1/r)·l² = " + n(f.DeflectionMm, 1) +
                " мм против f_ult = " + n(f.DeflectionLimitMm, 1) + " мм"});
  // The construction rules, each with its figures.
  for (std::size_t i = 8; i < check.Findings.size(); ++i)
    n.Add(check.Findings[i]);
  // The verdict closes the block and is marked failed when the check as a whole is not Ok.
  n.Add(check.Verdict, !check.Ok);
  return n.block;
}

Block DesignCheckBlock(const SheetDesign& design, const RunResult& result,
                       std::string_view sep) {
  // A design without a check gives an empty block.
  if (!design.Check)
    return {};
  // A requested section starts from the frame built from the design input alone. Otherwise the
  // section is derived from the computed result and its bar rows.
  const codecheck::GivenSection base =
      design.Check->Section
          ? codecheck::DesignFrame(design.Input, design.Exposure)
          : codecheck::FromDesign(design.Input, result, design.TwoRows, design.Exposure);
  const codecheck::Parsed<codecheck::GivenSection> s =
      codecheck::RequestedSection(*design.Check, base, sep);
  // A section that cannot be read becomes a one-line failed block under the same heading, rather
  // than a missing block.
  if (!s)
    return {"Проверка по СП 63.13330.2018", {s.Error}, {true}};
  return CheckBlock(*s, codecheck::CheckSection(*s, sep), sep);
}

} // namespace rigel::sheet
