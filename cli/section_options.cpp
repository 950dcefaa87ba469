#include "cli/section_options.h"

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "codecheck/parse.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "io/usage_error.h"
#include "report/run.h"
#include "report/texts.h"

namespace rigel::cli {

namespace {

using io::UsageError;

// The value, or a UsageError with the parser's line.
template <class T> T Checked(const codecheck::Parsed<T>& p) {
  if (!p)
    throw UsageError(p.Error);
  return *p;
}

std::string LoadFactorHelp() {
  return "коэффициент к нагрузке для расчетной, больше 0 и не больше " +
         RoundStr(codecheck::kMaxLoadFactor, 0, ",") + " (по умолчанию " +
         RoundStr(static_cast<double>(kLoadFactor1), 2, ",") + " × " +
         RoundStr(static_cast<double>(kLoadFactor2), 2, ",") + ", как в подборе)";
}

bool InRange(std::int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

void AddSectionOptions(CLI::App& sub, SectionOptions& o, bool loads, std::string_view verb) {
  sub.add_option("--class", o.concreteClass,
                 "класс бетона: B10, B15, B20, B25, B30, B35 или B40 (по умолчанию по марке "
                 "из списка, без марки B30)")
      ->type_name("КЛАСС");
  sub.add_option("--steel", o.steel,
                 "класс продольной арматуры: A240, A400 или A500 "
                 "(по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--stirrup-steel", o.stirrupSteel,
                 "класс хомутов: A240, A400 или A500 (по умолчанию A400)")
      ->type_name("КЛАСС");
  if (loads) {
    sub.add_option("--long-term-share", o.longTermShare,
                   "длительная часть нагрузки ψl, от 0 до 1 (по умолчанию 1: вся нагрузка "
                   "длительная)")
        ->type_name("ДОЛЯ");
    sub.add_option("--load-factor", o.loadFactor, LoadFactorHelp())->type_name("K");
    sub.add_flag("--no-self-weight", o.noSelfWeight,
                 "не добавлять собственный вес балки: нагрузка его уже включает");
  }
  auto* section =
      sub.add_option("--section", o.section,
                     std::string(verb) + " заданное сечение b×h, мм (вместе с --bars и "
                                         "--stirrups), например 400x750")
          ->type_name("BxH");
  auto* bars =
      sub.add_option("--bars", o.bars, "нижние стержни: число и диаметр, мм, например 8x28")
          ->type_name("NxD");
  auto* rows = sub.add_option("--bar-rows", o.barRows,
                              "рядов стержней заданного сечения (по умолчанию 1, если "
                              "помещаются, иначе 2)")
                   ->type_name("1|2");
  auto* stirrups = sub.add_option("--stirrups", o.stirrups,
                                  "хомуты: ветвей, диаметр и шаг у опор, мм, например 3x8@150")
                       ->type_name("LEGSxD@STEP");
  section->needs(bars)->needs(stirrups);
  bars->needs(section);
  stirrups->needs(section);
  rows->needs(section);
}

void ApplySectionOptions(const SectionOptions& o, codecheck::GivenSection& s) {
  using namespace rigel::codecheck;
  if (o.concreteClass)
    s.Concrete = {Checked(ParseClass("--class", *o.concreteClass)), ClassOrigin::Given, 0, 0,
                  false};
  if (o.steel)
    s.BarSteel = Checked(ParseSteel("--steel", *o.steel));
  if (o.stirrupSteel)
    s.StirrupSteel = Checked(ParseSteel("--stirrup-steel", *o.stirrupSteel));
  if (o.longTermShare)
    s.LongTermShare = Checked(ParseShare("--long-term-share", *o.longTermShare));
  if (o.loadFactor)
    s.LoadFactor = Checked(ParseLoadFactor("--load-factor", *o.loadFactor));
  s.SelfWeight = !o.noSelfWeight;
}

SectionReading ReadSection(const ReportOptions& design, const SectionOptions& o) {
  using namespace rigel::codecheck;
  SectionReading r;
  r.input = InputFrom(design);
  r.twoRows = TwoRows(design.rows);
  r.separator = SeparatorFrom(design);
  r.where = ExposureFrom(design.exposure);
  // A dry run of the overrides, so a bad value is refused even for a design.
  GivenSection probe;
  ApplySectionOptions(o, probe);
  if (!o.section)
    return r;

  const SectionSize size = Checked(ParseSectionSize("--section", *o.section));
  const BarSet bars = Checked(ParseBars("--bars", *o.bars));
  const StirrupSet stirrups = Checked(ParseStirrups("--stirrups", *o.stirrups));
  GivenSection s;
  s.WidthMm = size.WidthMm;
  s.HeightMm = size.HeightMm;
  s.BarCount = bars.Count;
  s.BarDiameterMm = bars.DiameterMm;
  s.Rows = o.barRows ? Checked(ParseBarRows("--bar-rows", *o.barRows)) : BarRows::Auto;
  s.StirrupLegs = stirrups.Legs;
  s.StirrupDiameterMm = stirrups.DiameterMm;
  s.StirrupStepMm = stirrups.StepMm;
  s.Concrete = ClassForGrade(r.input.GradeIndex);
  s.Where = r.where;
  s.LengthCm = r.input.LengthCm;
  s.LoadKnM = r.input.LoadKn;
  ApplySectionOptions(o, s);
  if (const std::string why = FitError(s, r.separator); !why.empty()) {
    const bool oneRowAsked = s.Rows == BarRows::One;
    throw UsageError(oneRowAsked ? "--bar-rows: «" + *o.barRows + "» — " + why
                                 : "--bars: «" + *o.bars + "» — " + why);
  }
  r.given = s;
  return r;
}

SectionOrError SectionOf(const SectionReading& r, const SectionOptions& o) {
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
  codecheck::GivenSection s = codecheck::FromDesign(r.input, result, r.twoRows, r.where);
  ApplySectionOptions(o, s);
  return {s, {}};
}

} // namespace rigel::cli
