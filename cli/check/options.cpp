#include "cli/check/options.h"

#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/from_design.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "report/run.h"
#include "report/texts.h"

namespace rigel::cli {

namespace {

std::string LoadFactorHelp() {
  return "коэффициент к нагрузке для расчетной, больше 0 и не больше " +
         RoundStr(codecheck::kMaxLoadFactor, 0, ",") + " (по умолчанию " +
         RoundStr(static_cast<double>(kLoadFactor1), 2, ",") + " × " +
         RoundStr(static_cast<double>(kLoadFactor2), 2, ",") + ", как в подборе)";
}

void AddSlabOptions(CLI::App& sub, codecheck::CheckRequest& r) {
  auto* flange = sub.add_option("--flange", r.Flange,
                                "полка (плита) в сжатой зоне: ширина b′f и толщина h′f, мм, "
                                "например 1800x80")
                     ->type_name("BxH");
  sub.add_option("--crossbar-spacing", r.CrossbarSpacing,
                 "шаг ригелей от оси до оси, мм: ограничивает свесы полки в расчете")
      ->type_name("MM")
      ->needs(flange);
  auto* top = sub.add_option("--top-bars", r.TopBars,
                             "сжатые стержни у верха в один ряд: число и диаметр, мм, "
                             "например 2x16")
                  ->type_name("NxD");
  sub.add_option("--top-steel", r.TopSteel,
                 "класс сжатых стержней: A240, A400 или A500 (по умолчанию как --steel)")
      ->type_name("КЛАСС")
      ->needs(top);
}

bool InRange(std::int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

CLI::Option* AddCheckOptions(CLI::App& sub, codecheck::CheckRequest& r, CheckOptionSet set) {
  CLI::Option* concreteClass =
      sub.add_option("--class", r.Class,
                     "класс бетона: B10, B15, B20, B25, B30, B35 или B40 (по умолчанию по "
                     "марке из списка, без марки B30)")
          ->type_name("КЛАСС");
  sub.add_option("--steel", r.BarSteel,
                 "класс продольной арматуры: A240, A400 или A500 "
                 "(по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--stirrup-steel", r.StirrupSteel,
                 "класс хомутов: A240, A400 или A500 (по умолчанию A400)")
      ->type_name("КЛАСС");
  if (set.loads) {
    CLI::Option* loads[] = {
        sub.add_option("--long-term-share", r.LongTermShare,
                       "длительная часть нагрузки ψl, от 0 до 1 (по умолчанию 1: вся нагрузка "
                       "длительная)")
            ->type_name("ДОЛЯ"),
        sub.add_option("--load-factor", r.LoadFactor, LoadFactorHelp())->type_name("K"),
        sub.add_flag("--no-self-weight", r.NoSelfWeight,
                     "не добавлять собственный вес балки: нагрузка его уже включает")};
    if (set.loadsNeed)
      for (CLI::Option* o : loads)
        o->needs(set.loadsNeed);
  }
  if (set.slab)
    AddSlabOptions(sub, r);
  if (set.sectionVerb.empty())
    return concreteClass;
  auto* section = sub.add_option("--section", r.Section,
                                 std::string(set.sectionVerb) +
                                     " заданное сечение b×h, мм (вместе с --bars "
                                     "и --stirrups), например 400x750")
                      ->type_name("BxH");
  auto* bars =
      sub.add_option("--bars", r.Bars, "нижние стержни: число и диаметр, мм, например 8x28")
          ->type_name("NxD");
  auto* rows = sub.add_option("--bar-rows", r.BarRows,
                              "рядов стержней заданного сечения (по умолчанию 1, если "
                              "помещаются, иначе 2)")
                   ->type_name("1|2");
  auto* stirrups = sub.add_option("--stirrups", r.Stirrups,
                                  "хомуты: ветвей, диаметр и шаг у опор, мм, например 3x8@150")
                       ->type_name("LEGSxD@STEP");
  section->needs(bars)->needs(stirrups);
  bars->needs(section);
  stirrups->needs(section);
  rows->needs(section);
  return concreteClass;
}

CLI::Option* AddSteelPriceOption(CLI::App& sub, std::optional<std::string>& price) {
  return sub
      .add_option("--steel-price", price,
                  "цена тонны стали в м³ бетона, больше 0 и не больше " +
                      RoundStr(codecheck::kMaxSteelPrice, 0, ",") + " (по умолчанию " +
                      RoundStr(codecheck::kDefaultSteelPrice, 0, ",") + ")")
      ->type_name("K");
}

double SteelPriceFrom(const std::optional<std::string>& price) {
  return price ? Checked(codecheck::ParseSteelPrice("--steel-price", *price))
               : codecheck::kDefaultSteelPrice;
}

codecheck::GivenSection RequestedOrRefused(const codecheck::CheckRequest& request,
                                           codecheck::GivenSection base,
                                           std::string_view separator) {
  return Checked(codecheck::RequestedSection(request, std::move(base), separator));
}

void ApplyCheckOptions(const codecheck::CheckRequest& request, codecheck::DesignInputs& in) {
  codecheck::GivenSection s;
  s.Concrete = in.Concrete;
  s = RequestedOrRefused(request, s, ",");
  in.Concrete = s.Concrete;
  in.BarSteel = s.BarSteel;
  in.StirrupSteel = s.StirrupSteel;
  in.LongTermShare = s.LongTermShare;
  in.LoadFactor = s.LoadFactor;
  in.SelfWeight = s.SelfWeight;
}

tables::Sp63Options Sp63OptionsFrom(const codecheck::CheckRequest& request) {
  const codecheck::GivenSection s = RequestedOrRefused(request, {}, ",");
  tables::Sp63Options t;
  if (request.Class)
    t.concreteClass = s.Concrete.Class;
  t.barSteel = s.BarSteel;
  t.stirrupSteel = s.StirrupSteel;
  t.longTermShare = s.LongTermShare;
  t.loadFactor = s.LoadFactor;
  t.selfWeight = s.SelfWeight;
  return t;
}

SectionReading ReadSection(const ReportOptions& design,
                           const codecheck::CheckRequest& request) {
  SectionReading r;
  r.input = InputFrom(design);
  r.twoRows = TwoRows(design.rows);
  r.separator = SeparatorFrom(design);
  r.where = ExposureFrom(design.exposure);
  // Judged on the design's frame even when no section is named, so a bad
  // value is refused before anything is computed.
  codecheck::GivenSection s =
      RequestedOrRefused(request, codecheck::DesignFrame(r.input, r.where), r.separator);
  if (request.Section)
    r.given = std::move(s);
  return r;
}

SectionOrError SectionOf(const SectionReading& r, const codecheck::CheckRequest& request) {
  if (r.given) {
    if (!InRange(r.input.LengthCm, kMinLengthCm, kMaxLengthCm) ||
        !InRange(r.input.LoadKn, kMinLoadKn, kMaxLoadKn))
      return {std::nullopt, std::string(texts::kRangeError)};
    return {r.given, {}};
  }
  TRigelState state;
  SetRows(state, r.twoRows);
  const RunResult result = RunCalculation(r.input, state);
  if (!result.Ok())
    return {std::nullopt, result.ErrorText};
  return {RequestedOrRefused(
              request, codecheck::FromDesign(r.input, result, r.twoRows, r.where), r.separator),
          {}};
}

} // namespace rigel::cli
