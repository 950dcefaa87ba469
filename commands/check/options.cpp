/*
 * Registers the options shared by check and the design commands (materials, loads, flange, a given
 * section, project file, steel price) and turns what they parse into a checked section or design
 * inputs. ReadSection reads the design frame, refuses split or fractional loads on the original
 * method's path, and judges every request against that frame before anything is computed.
 * SectionOf then gives the section to check: either the one given, or one sized by the original
 * method and converted for the code check with the request applied. Refusals throw io::UsageError
 * naming the option.
 */
#include "commands/check/options.h"

#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/from_design.h"
#include "codecheck/section_limits.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "engine/spin_text.h"
#include "io/project_file.h"
#include "report/run.h"

namespace rigel::cli {

namespace {

// Figures in help text are rounded to three places, with a comma as the decimal point.
std::string N(double v) { return RoundStr(v, 3, ","); }

std::string FactorHelp(std::string_view what, std::string_view byDefault) {
  return "γf " + std::string(what) + ", больше 0 и не больше " + N(codecheck::kMaxLoadFactor) +
         " (по умолчанию " + std::string(byDefault) + ")";
}

// The first split-load option given, as "--permanent: «20» — ".
std::string FirstSplitOption(const codecheck::CheckRequest& r) {
  // The options are tried in this fixed order, so with both --permanent and --live given the
  // message names --permanent. Nothing is returned when none of them is set.
  const std::pair<const char*, const std::optional<std::string>*> split[] = {
      {"--permanent", &r.Permanent},
      {"--live", &r.Live},
      {"--slab-permanent", &r.SlabPermanent},
      {"--slab-live", &r.SlabLive},
      {"--tributary", &r.Tributary}};
  for (const auto& [name, text] : split)
    if (*text)
      return std::string(name) + ": «" + **text + "» — ";
  return {};
}

} // namespace

// The original method sizes its section for one figure only.
void RefuseSplitForTheOriginalMethod(const codecheck::CheckRequest& r) {
  // The message begins with the first split option found, so the user sees which value was
  // refused.
  if (codecheck::SplitLoadAsked(r))
    throw io::UsageError(FirstSplitOption(r) +
                         "нагрузка раздельно и с перекрытия — только для заданного сечения "
                         "(--section) или подбора по СП 63 (design, --by-code): сечение по "
                         "исходной методике подбирается по одной нагрузке --load");
}

void AddSlabOptions(CLI::App& sub, codecheck::CheckRequest& r) {
  sub.add_option("--flange", r.Flange,
                 "полка (плита) в сжатой зоне: ширина b′f и толщина h′f, мм, "
                 "например 1800x80")
      ->type_name("BxH");
  // Without --flange the check refuses it; a design by the code takes it
  // for the slab it casts.
  sub.add_option("--crossbar-spacing", r.CrossbarSpacing,
                 "шаг ригелей от оси до оси, мм: ограничивает свесы полки в расчете")
      ->type_name("MM");
  // The --top-bars option is kept so that --top-steel can require it; a top steel class without
  // top bars is a parse error.
  auto* top = sub.add_option("--top-bars", r.TopBars,
                             "сжатые стержни у верха в один ряд: число и диаметр, мм, "
                             "например 2x16")
                  ->type_name("NxD");
  sub.add_option("--top-steel", r.TopSteel,
                 "класс сжатых стержней: A240, A400 или A500 (по умолчанию как --steel)")
      ->type_name("КЛАСС")
      ->needs(top);
}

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
  // Load options are added only when the command asks for them. When set.loadsNeed is set, every
  // load option requires it, so none of them is accepted without that option.
  if (set.loads) {
    using namespace rigel::codecheck;
    CLI::Option* loads[] = {
        sub.add_option("--long-term-share", r.LongTermShare,
                       "длительная часть нагрузки ψl, от 0 до 1 (по умолчанию 1: вся нагрузка "
                       "длительная)")
            ->type_name("ДОЛЯ"),
        sub.add_option("--load-factor", r.LoadFactor,
                       FactorHelp("нагрузки одной величиной", N(kDefaultLoadFactor)))
            ->type_name("K"),
        sub.add_option("--permanent", r.Permanent,
                       "постоянная нормативная нагрузка G, кН/м (вместо --load, вместе с "
                       "--live)")
            ->type_name("КН"),
        sub.add_option("--live", r.Live, "временная нормативная нагрузка P, кН/м")
            ->type_name("КН"),
        sub.add_option("--permanent-factor", r.PermanentFactor,
                       FactorHelp("постоянной нагрузки", N(kDefaultLoadFactor)))
            ->type_name("K"),
        sub.add_option("--live-factor", r.LiveFactor,
                       FactorHelp("временной нагрузки",
                                  N(kDefaultLoadFactor) + "; " + N(kLightLiveFactor) +
                                      " при нагрузке на перекрытие меньше " +
                                      N(kLightLiveLoadKpa) + " кПа"))
            ->type_name("K"),
        sub.add_option("--live-long-share", r.LiveLongShare,
                       "длительная часть временной нагрузки, от 0 до 1 (по умолчанию " +
                           N(kDefaultLiveLongShare) + ")")
            ->type_name("ДОЛЯ"),
        sub.add_option("--slab-permanent", r.SlabPermanent,
                       "постоянная нагрузка на перекрытие, кПа (с --tributary)")
            ->type_name("КПА"),
        sub.add_option("--slab-live", r.SlabLive,
                       "временная нагрузка на перекрытие, кПа (с --tributary)")
            ->type_name("КПА"),
        sub.add_option("--tributary", r.Tributary,
                       "грузовая ширина, м: половины пролетов плит по обе стороны ригеля")
            ->type_name("М"),
        sub.add_option("--consequence-class", r.ConsequenceClass,
                       "класс последствий: 1, 2 или 3 (γn = " + N(kReliabilityFactors[0]) +
                           ", " + N(kReliabilityFactors[1]) + ", " + N(kReliabilityFactors[2]) +
                           "; по умолчанию " + std::to_string(kDefaultConsequenceClass) + ")")
            ->type_name("1|2|3"),
        sub.add_flag("--no-self-weight", r.NoSelfWeight,
                     "не добавлять собственный вес балки: нагрузка его уже включает")};
    if (set.loadsNeed)
      for (CLI::Option* o : loads)
        o->needs(set.loadsNeed);
  }
  if (set.slab)
    AddSlabOptions(sub, r);
  // With no section verb, the given-section options are not added; the class option is returned in
  // both cases.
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
  // One need each, in a ring: the first missing one is named the same in
  // every process (an option's needs are kept in the order of their
  // addresses, which the server's heap does not share with the tool's).
  section->needs(bars);
  // The ring makes any one of the three require the rest in turn: --bars alone fails for
  // --stirrups, and --stirrups alone fails for --section.
  bars->needs(stirrups);
  stirrups->needs(section);
  // --bar-rows needs only --section; through the ring, that brings in --bars and --stirrups as
  // well.
  rows->needs(section);
  return concreteClass;
}

void AddProjectOption(CLI::App& sub, std::optional<std::string>& path,
                      std::initializer_list<std::string_view> keep) {
  // The options are collected before --project is added, so --project excludes only options
  // registered earlier; any added after this call stay allowed with it.
  std::vector<CLI::Option*> others = sub.get_options();
  CLI::Option* project =
      sub.add_option("--project", path,
                     "взять все входные данные из файла проекта (.rigel), сохраненного окном")
          ->type_name("ФАЙЛ");
  for (CLI::Option* o : others) {
    // Help and the names in keep stay usable alongside --project. The keep names carry their
    // leading dashes, which substr(2) strips before the long-name comparison, so "--json" is
    // matched as "json".
    bool kept = o == sub.get_help_ptr();
    for (const std::string_view k : keep)
      kept = kept || o->check_lname(std::string(k.substr(2)));
    if (!kept)
      project->excludes(o);
  }
}

sheet::Project ProjectOf(const std::string& path) {
  sheet::ProjectReading r = io::ReadProjectFile(path);
  // A project file that cannot be read becomes a usage error carrying the reader's message.
  if (!r.Value)
    throw io::UsageError(r.Error);
  return std::move(*r.Value);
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
  // A given price is parsed with the option's name; without one, kDefaultSteelPrice is used.
  return price ? Checked(codecheck::ParseSteelPrice("--steel-price", *price))
               : codecheck::kDefaultSteelPrice;
}

codecheck::GivenSection RequestedOrRefused(const codecheck::CheckRequest& request,
                                           codecheck::GivenSection base,
                                           std::string_view separator) {
  return Checked(codecheck::RequestedSection(request, std::move(base), separator));
}

// The section starts from the inputs' concrete and loads, so the request is applied on top of
// them. Only the concrete, both steels and the loads are copied back; every other field of s is
// dropped.
void ApplyCheckOptions(const codecheck::CheckRequest& request, codecheck::DesignInputs& in) {
  codecheck::GivenSection s;
  s.Concrete = in.Concrete;
  s.Loads = in.Loads;
  s = RequestedOrRefused(request, s, ",");
  in.Concrete = s.Concrete;
  in.BarSteel = s.BarSteel;
  in.StirrupSteel = s.StirrupSteel;
  in.Loads = s.Loads;
}

tables::Sp63Options Sp63OptionsFrom(const codecheck::CheckRequest& request) {
  // Split loads are refused before anything else, because this path gets only the one-figure
  // options.
  RefuseSplitForTheOriginalMethod(request);
  const codecheck::GivenSection s = RequestedOrRefused(request, {}, ",");
  tables::Sp63Options t;
  // The class is copied only when --class was given; otherwise t.concreteClass keeps its own
  // default.
  if (request.Class)
    t.concreteClass = s.Concrete.Class;
  t.barSteel = s.BarSteel;
  t.stirrupSteel = s.StirrupSteel;
  t.loads = s.Loads;
  t.slab = s.Slab;
  t.topBars = s.TopBars;
  return t;
}

SectionReading ReadSection(const ReportOptions& design,
                           const codecheck::CheckRequest& request) {
  SectionReading r;
  r.request = request;
  ReportOptions frame = design;
  if (request.Section) {
    // A section of the user's own takes the load as the check reads it:
    // decimals, or the load given split.
    if (design.loadGiven) {
      // The load text moves into the request, where the check parses it, and the frame gets "0"
      // instead. For example, a given 37,5 kN/m is read by the check, while the frame carries 0.
      r.request.Load = design.load;
      frame.load = "0";
    }
  } else {
    RefuseSplitForTheOriginalMethod(request);
    // A load that is not a whole number but still parses as a load value is refused here, because
    // ReadSpinInt fails and ParseLoadValue succeeds. A text that parses as neither is left for
    // later steps to refuse.
    if (design.loadGiven && !ReadSpinInt(design.load) &&
        codecheck::ParseLoadValue("--load", design.load, "кН/м"))
      throw io::UsageError("--load: «" + design.load +
                           "» — сечение по исходной методике подбирается по целой нагрузке, "
                           "кН/м; дробная — для заданного сечения (--section) или подбора по "
                           "СП 63 (design)");
  }
  r.input = InputFrom(frame);
  // The length range is checked here only for a given section.
  if (request.Section)
    if (const std::string range = codecheck::LengthRangeError(r.input.LengthCm); !range.empty())
      throw io::UsageError("--length: «" + design.length + "» — " + range);
  r.twoRows = TwoRows(design.rows);
  r.separator = SeparatorFrom(design);
  r.where = ExposureFrom(design.exposure);
  // Judged on the design's frame even when no section is named, so a bad
  // value is refused before anything is computed.
  codecheck::GivenSection s =
      RequestedOrRefused(r.request, codecheck::DesignFrame(r.input, r.where), r.separator);
  // Without a given section, s is discarded: only its refusals mattered, and SectionOf sizes the
  // section later.
  if (!request.Section)
    return r;
  // The load range applies only to a one-figure load; split forms are not range-checked here.
  if (s.Loads.Form == codecheck::LoadForm::OneFigure)
    if (const std::string range = codecheck::LoadRangeError(s.Loads.LoadKnM); !range.empty())
      throw io::UsageError("--load: «" + design.load + "» — " + range);
  r.given = std::move(s);
  return r;
}

SectionOrError SectionOf(const SectionReading& r) {
  const codecheck::CheckRequest& request = r.request;
  // A given section is returned as read. Otherwise the original method runs with the chosen row
  // count, and its result is converted into a section that the request's options are then applied
  // to.
  if (r.given)
    return {r.given, {}};
  TRigelState state;
  SetRows(state, r.twoRows);
  const RunResult result = RunCalculation(r.input, state);
  // A failed calculation is not thrown: its text is returned, so the caller can print it either as
  // JSON or to the error stream.
  if (!result.Ok())
    return {std::nullopt, result.ErrorText};
  return {RequestedOrRefused(
              request, codecheck::FromDesign(r.input, result, r.twoRows, r.where), r.separator),
          {}};
}

} // namespace rigel::cli
