/*
 * Builds the report texts for flanged sections and compression bars from figures already computed.
 * FlangedBendingCase appends clauses to the bending finding in a fixed order: the zone, the cap of
 * x, then whether the top bars counted. FlangeBasisLines writes the basis for the counted flange,
 * the shear taken by the web, and the top row. Both format numbers through RoundStr with the given
 * separator, and they read the Slab and Top figures, which must be present for the cases they
 * describe.
 */
#include "codecheck/flanged_texts.h"

#include "codecheck/flanged_check.h"
#include "codecheck/materials.h"
#include "engine/format.h"

namespace rigel::codecheck {

namespace {

constexpr double kMmPerCm = 10;

} // namespace

std::string FlangeLimitText(FlangeLimit l) {
  switch (l) {
  case FlangeLimit::AsBuilt:
    return "(b′f − b)/2";
  case FlangeLimit::SpanSixth:
    return "l/6";
  case FlangeLimit::SixThicknesses:
    return "6·h′f";
  case FlangeLimit::HalfClearSpacing:
    return "(S − b)/2";
  }
  // Reached only for a value outside the enum; it gives an empty text.
  return {};
}

bool IsFlangedCheck(const CheckFigures& f) { return f.Slab || f.Top; }

std::string FlangedBendingCase(const GivenSection& s, const CheckFigures& f,
                               std::string_view sep) {
  const auto n = [sep](double v, int digits) { return RoundStr(v, digits, sep); };
  const Bending& b = f.Bend;
  // The Rsc A's term appears in the printed zone test only when a top row was laid, matching the
  // inequality Capacity uses.
  const std::string bars = f.Top ? " + Rsc·A′s" : "";
  std::string t;
  // Flange and Web zones arise only when the bending saw a flange width, so f.Slab is read without
  // a check; a Rectangle zone adds no zone clause.
  if (b.Zone == BendingZone::Flange)
    t += "; сжатая зона в полке (Rs·As ≤ Rb·b′f·h′f" + bars +
         "): прямоугольное сечение b′f = " + n(f.Slab->WidthMm, 1) + " мм";
  else if (b.Zone == BendingZone::Web)
    t += "; сжатая зона заходит в ребро (Rs·As > Rb·b′f·h′f" + bars +
         "): ребро b и свесы b′f − b = " + n(f.Slab->WidthMm - s.WidthMm, 1) + " мм";
  // The note on staying within the flange repeats Capacity's own test: a web zone whose capped x,
  // xi_R h0, does not exceed h'f.
  if (b.OverReinforced)
    t += "; сечение переармировано (ξ > ξR): x принят ξR·h0 = " + n(b.XiR * f.DepthMm, 1) +
         " мм" +
         (b.Zone == BendingZone::Web && b.XiR * f.DepthMm <= f.Slab->ThicknessMm
              ? " — в пределах полки: прямоугольное сечение b′f"
              : "");
  if (f.Top) {
    // The threshold printed is 2a', the same value Capacity compared x with.
    const std::string twice = n(2 * f.Top->DepthMm, 1);
    if (b.TopBarsCounted)
      t += "; сжатая арматура учтена (x ≥ 2a′ = " + twice + " мм)";
    else
      t += "; сжатая арматура не учтена (x < 2a′ = " + twice +
           " мм): M_ult — большее из Rs·As·(h0 − a′) и прочности без нее, здесь " +
           (b.TopArmGoverns ? "Rs·As·(h0 − a′)" : "без нее");
  }
  return t;
}

std::vector<std::string> FlangeBasisLines(const GivenSection& s, const CheckFigures& f,
                                          std::string_view sep) {
  const auto n = [sep](double v, int digits) { return RoundStr(v, digits, sep); };
  std::vector<std::string> lines;
  // Both parts are needed: the crossbar spacing is read from the input, while the overhangs and
  // the governing limit come from the counted figures.
  if (f.Slab && s.Slab) {
    const CountedFlange& c = *f.Slab;
    // The span is converted to mm as CountFlange received it, so the l/6 printed is the limit that
    // was applied.
    const double spanMm = s.LengthCm * kMmPerCm;
    std::string limits =
        "(b′f − b)/2 = " + n(c.OverhangBuiltMm, 1) + ", l/6 = " + n(spanMm / 6, 1);
    // 6·h′f is listed only under the same condition CountFlange applies it, h'f < 0.1 h.
    if (c.ThicknessMm < 0.1 * s.HeightMm)
      limits += ", 6·h′f = " + n(6 * c.ThicknessMm, 1) + " (h′f < " + n(0.1, 1) + "·h)";
    if (s.Slab->CrossbarSpacingMm)
      limits += ", (S − b)/2 = " + n((*s.Slab->CrossbarSpacingMm - s.WidthMm) / 2, 1);
    lines.push_back("Полка (плита) в сжатой зоне: b′f × h′f = " + n(c.BuiltWidthMm, 1) + " × " +
                    n(c.ThicknessMm, 1) + " мм; свес в расчете " + n(c.OverhangMm, 1) +
                    " мм — наименьшее из " + limits + " мм, определяет " +
                    FlangeLimitText(c.Governs) + "; в расчете b′f = " + n(c.WidthMm, 1) +
                    " мм — СП 63.13330.2018, п. 8.1.11");
    lines.push_back("Поперечную силу воспринимает ребро b = " + n(s.WidthMm, 1) +
                    " мм: полка в расчете наклонных сечений не учитывается (в запас); "
                    "трещины и прогиб — по сечению с полкой");
  }
  // The count and diameter come from the input; the steel, area, cover and depth come from the
  // laid row.
  if (f.Top && s.TopBars) {
    const TopRow& r = *f.Top;
    lines.push_back(
        "Сжатая арматура " + std::to_string(s.TopBars->Count) + " ⌀" +
        std::to_string(s.TopBars->DiameterMm) + " " + std::string(SteelOf(r.BarSteel).Name) +
        " в 1 ряд у верха: A′s = " + n(r.AsMm2, 1) + " мм², Rsc = " + n(r.RscMpa, 0) +
        " МПа, a′ = c′ + d′/2 = " + n(r.DepthMm, 1) + " мм (защитный слой " + n(r.CoverMm, 1) +
        " мм); учитывается в прочности при x ≥ 2a′ — СП 63.13330.2018, табл. 6.14");
  }
  return lines;
}

} // namespace rigel::codecheck
