/*
 * Writes the report's load-collection table. It gives a header line, a line for each load row
 * (characteristic value, factor, design value, long-term part) and a total line with the
 * reliability factor. Notes on the factors and the long-term share follow. The notes differ by
 * load form: a single figure ends with its own factor and psi_l, while other forms may add the
 * reduced live-load factor and always note the live long-term share. LoadFormKey and LoadRowTitle
 * map enum values to keys and row captions.
 */
#include "codecheck/load_table.h"

#include "engine/format.h"

namespace rigel::codecheck {

namespace {

constexpr std::string_view kLoadsCode = "СП 20.13330.2016";

} // namespace

std::string_view LoadFormKey(LoadForm form) {
  switch (form) {
  case LoadForm::OneFigure:
    return "one_figure";
  case LoadForm::Split:
    return "split";
  case LoadForm::Collected:
    // Collected falls through to the shared return after the switch, which also covers any value
    // outside the enum.
    break;
  }
  return "collected";
}

std::string ConsequenceClassName(int consequenceClass) {
  return "КС-" + std::to_string(consequenceClass);
}

std::string LoadRowTitle(const LoadRow& row, const LoadInput& in, std::string_view sep) {
  const auto slab = [&](double kpa) {
    return RoundStr(kpa, 3, sep) + " кПа × " + RoundStr(in.TributaryM, 3, sep) + " м";
  };
  switch (row.Kind) {
  case LoadKind::SelfWeight:
    return "собственный вес " + RoundStr(kConcreteWeightKnM3, 0, sep) + " кН/м³ × b × h";
  case LoadKind::OneFigure:
    return "нагрузка q";
  case LoadKind::Permanent:
    return "постоянная G";
  case LoadKind::SlabPermanent:
    return "постоянная с перекрытия " + slab(in.SlabPermanentKpa);
  case LoadKind::Live:
    return "временная P";
  case LoadKind::SlabLive:
    // SlabLive, like any value outside the enum, takes the return after the switch.
    break;
  }
  return "временная с перекрытия " + slab(in.SlabLiveKpa);
}

std::vector<std::string> LoadTableLines(const LoadInput& in, const Loads& q,
                                        std::string_view sep) {
  const auto n = [sep](double v, int digits) { return RoundStr(v, digits, sep); };
  std::vector<std::string> lines;
  lines.push_back("Сбор нагрузок, кН/м: нормативная; γf; расчетная; длительная часть");
  // Only the first RowCount entries of Rows are printed.
  for (std::size_t i = 0; i < q.RowCount; ++i) {
    const LoadRow& row = q.Rows[i];
    lines.push_back("— " + LoadRowTitle(row, in, sep) + ": " + n(row.CharacteristicKnM, 2) +
                    "; " + n(row.Factor, 3) + "; " + n(row.DesignKnM, 2) + "; " +
                    n(row.LongTermKnM, 2));
  }
  lines.push_back("Итого: q_n = " + n(q.ServiceKnM, 2) + " кН/м, длительная q_l = " +
                  n(q.LongTermKnM, 2) + " кН/м; расчетная q_d = γn·Σ = " + n(q.DesignKnM, 2) +
                  " кН/м при γn = " + n(q.ReliabilityFactor, 2) + " (класс последствий " +
                  ConsequenceClassName(in.ConsequenceClass) + ", ГОСТ 27751-2014, п. 10.1)");

  std::string factors = "γf,g = " + n(kSelfWeightFactor, 2) +
                        " к собственному весу железобетона (" + std::string(kLoadsCode) +
                        ", табл. 7.1)";
  // Without the own weight added, the factor note is replaced outright, and the later notes are
  // appended to this text.
  if (!in.SelfWeight)
    factors = "собственный вес не добавлен: нагрузка его уже включает";
  // The single-figure form returns early, so the light live factor and live-share notes never
  // apply to it.
  if (in.Form == LoadForm::OneFigure) {
    factors += "; γf = " + n(q.LoadFactor, 3) + " к нагрузке одной величиной (по " +
               std::string(kLoadsCode) + " от " + n(kLoadFactorLow, 1) + " до " +
               n(kLoadFactorHigh, 1) +
               " по виду нагрузки; точнее задать постоянную и временную раздельно)";
    lines.push_back(factors);
    // A share of exactly 1 adds the note that the whole load is taken as long-term.
    lines.push_back("Длительная часть нагрузки ψl = " + n(in.LongTermShare, 3) +
                    (in.LongTermShare == 1
                         ? ": вся нагрузка длительная (в запас, пока доля не известна)"
                         : "") +
                    "; собственный вес — длительный целиком");
    return lines;
  }
  if (q.LightLiveFactor)
    factors += "; γf = " + n(kLightLiveFactor, 2) + " к временной нагрузке: на перекрытие " +
               n(in.SlabLiveKpa, 3) + " кПа, менее " + n(kLightLiveLoadKpa, 1) + " кПа (" +
               std::string(kLoadsCode) + ", п. 8.2.2)";
  lines.push_back(factors);
  // The office note appears only when the share equals the default exactly; any other value is
  // printed with no note.
  lines.push_back("Длительная часть временной нагрузки ψ = " + n(in.LiveLongShare, 3) +
                  (in.LiveLongShare == kDefaultLiveLongShare
                       ? " (пониженное значение как для офисов и учебных помещений, " +
                             std::string(kLoadsCode) +
                             ", табл. 8.3: " + n(kOfficeReducedLiveKpa, 1) + " из " +
                             n(kOfficeLiveKpa, 1) + " кПа)"
                       : std::string()) +
                  "; постоянная нагрузка и собственный вес — длительные целиком");
  return lines;
}

} // namespace rigel::codecheck
