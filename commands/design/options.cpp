/*
 * Declares and reads the design's options. AddDesignOptions binds the texts to CLI11, and
 * ReadDesign turns them into DesignInputs and DesignOptions, throwing UsageErrors that name the
 * option. DesignOf checks the ranges, runs the search and picks the exit code. With --project the
 * loads and materials come from the project file, and only the space, slab, listing and separator
 * options still count. DesignedSection lets drawing and diagram --by-code reuse the same reading
 * by building DesignTexts from their own options.
 */
#include "commands/design/options.h"

#include "codecheck/section_limits.h"

#include "codecheck/design_parse.h"
#include "codecheck/materials.h"
#include "commands/check/options.h"
#include "commands/report_options.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "engine/grades.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "report/texts.h"

namespace rigel::cli {

void AddSlabDesignOptions(CLI::App& sub, SpaceTexts& t, CLI::Option* needs) {
  std::vector<CLI::Option*> options = {
      sub.add_option("--slab-thickness", t.slab.Thickness,
                     "ригель с плитой: толщина плиты (полки) h′f, мм; с --flange-width или "
                     "--crossbar-spacing")
          ->type_name("ММ"),
      sub.add_option("--flange-width", t.slab.FlangeWidth,
                     "ширина плиты (полки) b′f, мм, как построена")
          ->type_name("ММ"),
      sub.add_flag("--compression-bars", t.compressionBars,
                   "пробовать сжатую арматуру у верха: 2, 3 или 4 стержня ⌀12…25")};
  // --crossbar-spacing is added only when the command has not declared it for its own section; in
  // that case the command routes that text into t.slab itself.
  if (!sub.get_option_no_throw("--crossbar-spacing"))
    options.push_back(sub.add_option("--crossbar-spacing", t.slab.CrossbarSpacing,
                                     "шаг ригелей от оси до оси, мм: ограничивает свесы плиты "
                                     "(без --flange-width плита шириной в шаг)")
                          ->type_name("ММ"));
  // needs ties every slab option to the option that enables the design, so none can be given
  // without it.
  if (needs)
    for (CLI::Option* o : options)
      o->needs(needs);
}

void AddSpaceOptions(CLI::App& sub, SpaceTexts& t, CLI::Option* needs) {
  using namespace rigel::codecheck;
  CLI::Option* options[] = {
      AddSteelPriceOption(sub, t.steelPrice),
      sub.add_option("--formwork-price", t.formworkPrice,
                     "цена квадратного метра опалубки в м³ бетона, от 0 до " +
                         RoundStr(kMaxFormworkPrice, 0, ",") + " (по умолчанию " +
                         RoundStr(kDefaultFormworkPrice, 2, ",") + ")")
          ->type_name("K"),
      sub.add_option("--min-width", t.minWidth,
                     "наименьшая ширина перебора, мм: от " + std::to_string(kDesignMinWidthMm) +
                         " до " + std::to_string(kDesignMaxWidthMm) + " с шагом " +
                         std::to_string(kDesignSizeStepMm) + " (по умолчанию " +
                         std::to_string(kDesignDefaultMinWidthMm) + ")")
          ->type_name("ММ"),
      sub.add_option("--width", t.width,
                     "ширина ровно столько мм (" + std::to_string(kDesignMinWidthMm) + "…" +
                         std::to_string(kDesignMaxWidthMm) +
                         ", например по колоннам); высота "
                         "тогда от b до 4b")
          ->type_name("ММ"),
      sub.add_option("--max-height", t.maxHeight,
                     "наибольшая высота сечения, мм (" + std::to_string(kDesignMinHeightMm) +
                         "…" + std::to_string(kDesignMaxHeightMm) + ")")
          ->type_name("ММ"),
      sub.add_flag("--allow-over-reinforced", t.allowOverReinforced,
                   "допускать переармированные сечения (ξ > ξR)")};
  // options[2] is --min-width and options[3] is --width: a fixed width leaves no lower bound to
  // set, so CLI11 refuses both together.
  options[2]->excludes(options[3]);
  if (needs)
    for (CLI::Option* o : options)
      o->needs(needs);
  AddSlabDesignOptions(sub, t, needs);
}

codecheck::DesignSpace SpaceFrom(const SpaceTexts& t) {
  using namespace rigel::codecheck;
  DesignSpace space;
  // The steel price is always read, falling back to its default; the other fields keep
  // DesignSpace's defaults when their option is absent.
  space.Price.Steel = SteelPriceFrom(t.steelPrice);
  if (t.formworkPrice)
    space.Price.Formwork = Checked(ParseFormworkPrice("--formwork-price", *t.formworkPrice));
  if (t.minWidth)
    space.MinWidthMm = Checked(ParseMinWidth("--min-width", *t.minWidth));
  if (t.width)
    space.WidthMm = Checked(ParseFixedWidth("--width", *t.width));
  if (t.maxHeight)
    space.MaxHeightMm = Checked(ParseHeightCap("--max-height", *t.maxHeight));
  space.AllowOverReinforced = t.allowOverReinforced;
  space.CompressionBars = t.compressionBars;
  return space;
}

std::optional<codecheck::Flange> SlabFrom(const SpaceTexts& t,
                                          const codecheck::DesignSpace& space) {
  // ParseDesignSlab sees the space, so the slab is judged against the candidates it will be cast
  // on; an empty optional means no slab.
  return Checked(codecheck::ParseDesignSlab(t.slab, space));
}

void AddDesignOptions(CLI::App& sub, DesignTexts& o) {
  sub.add_option("--length", o.length, "длина балки, см (120…1200)")
      ->capture_default_str()
      ->type_name("СМ");
  sub.add_option("--load", o.load,
                 "нагрузка, кН на погонный метр (1…1000), можно с дробной частью")
      ->capture_default_str()
      ->type_name("КН")
      ->each([&o](const std::string&) { o.loadGiven = true; });
  auto* grade = sub.add_option("--grade", o.grade,
                               "марка бетона из списка (класс по ней): " + io::GradeListText())
                    ->type_name("МАРКА");
  CLI::Option* concreteClass = AddCheckOptions(sub, o.code);
  // --grade and --class both name the concrete, so CLI11 refuses the pair.
  grade->excludes(concreteClass);
  sub.add_option("--exposure", o.exposure, ExposureHelp())
      ->capture_default_str()
      ->type_name(section::ExposureNames("|", "|"));
  AddSpaceOptions(sub, o.space);
  sub.add_option("--alternatives", o.alternatives,
                 "показать столько вариантов (1…" +
                     std::to_string(codecheck::kMaxAlternatives) +
                     "): самое дешевое сечение каждой высоты, по стоимости")
      ->type_name("N");
  sub.add_option("--separator", o.separator,
                 "десятичный разделитель (по умолчанию из региональных настроек)")
      ->type_name("C");
  // The space and the listing are the user's choice, not the project's.
  AddProjectOption(sub, o.project,
                   {"--steel-price", "--formwork-price", "--min-width", "--width",
                    "--max-height", "--allow-over-reinforced", "--slab-thickness",
                    "--flange-width", "--crossbar-spacing", "--compression-bars",
                    "--alternatives", "--separator", "--json"});
}

DesignReading ReadDesign(const DesignTexts& o) {
  using namespace rigel::codecheck;
  DesignReading r;
  // Space, listing and separator are read before the project branch because they count with or
  // without a project.
  r.options.Space = SpaceFrom(o.space);
  if (o.alternatives)
    r.options.Alternatives = Checked(ParseAlternatives("--alternatives", *o.alternatives));
  r.options.Separator =
      o.separator ? io::CheckedSeparator(*o.separator) : io::RegionalDecimalSeparator();
  const std::optional<Flange> slab = SlabFrom(o.space, r.options.Space);
  // A project supplies the section's inputs; a slab named on the line replaces the project's,
  // otherwise the project's slab stays. The range checks below are skipped on this path.
  if (o.project) {
    r.inputs = DesignInputsOf(ProjectOf(*o.project).Section);
    if (slab)
      r.inputs.Slab = slab;
    return r;
  }
  r.inputs.LengthCm = io::ParseIntOption("--length", o.length, LengthWanted());
  // -1 when --grade is absent.
  std::int32_t gradeIndex = -1;
  if (o.grade)
    gradeIndex = GradeIndexFrom(*o.grade);
  r.inputs.Concrete = ClassForGrade(gradeIndex);
  r.inputs.Where = ExposureFrom(o.exposure);
  // One reader of the load for every command: the one figure unless the
  // load is given split.
  CheckRequest code = o.code;
  // The single figure is used when --load was named or no split was asked, so the default "130"
  // never overrides a load given only as a split.
  if (o.loadGiven || !SplitLoadAsked(code))
    code.Load = o.load;
  ApplyCheckOptions(code, r.inputs);
  // Outside the original method's ranges the user hears which value, as the
  // check of a section of one's own says it.
  if (const std::string range = LengthRangeError(r.inputs.LengthCm); !range.empty())
    throw io::UsageError("--length: «" + o.length + "» — " + range);
  if (r.inputs.Loads.Form == LoadForm::OneFigure)
    if (const std::string range = LoadRangeError(r.inputs.Loads.LoadKnM); !range.empty())
      throw io::UsageError("--load: «" + o.load + "» — " + range);
  // The slab is set last, from the line's options alone.
  r.inputs.Slab = slab;
  return r;
}

SectionOrError DesignedSection(const ReportOptions& design,
                               const codecheck::CheckRequest& check, const SpaceTexts& space) {
  // Grade and class both name the concrete, so this command refuses the pair itself.
  if (design.grade && check.Class)
    throw io::UsageError("--grade несовместим с --class при --by-code");
  // A command whose own section takes --crossbar-spacing gives it to the
  // design's slab.
  SpaceTexts cast = space;
  codecheck::CheckRequest code = check;
  // A crossbar spacing given for the command's own section moves to the design's slab and is
  // cleared from the request, so only the slab reads it.
  if (code.CrossbarSpacing) {
    cast.slab.CrossbarSpacing = code.CrossbarSpacing;
    code.CrossbarSpacing.reset();
  }
  // Fields follow DesignTexts order, with no alternatives and no project, so the design always
  // reads the command's own line.
  DesignTexts texts{design.length, design.load, design.grade, design.separator, design.exposure,
                    code,          cast,        std::nullopt, design.loadGiven, std::nullopt};
  const DesignOrError designed = DesignOf(ReadDesign(texts));
  if (!designed.Result)
    return {std::nullopt, designed.Error};
  return {designed.Result->Section, {}};
}

DesignOrError DesignOf(const DesignReading& r) {
  const codecheck::DesignInputs& in = r.inputs;
  const bool oneFigure = in.Loads.Form == codecheck::LoadForm::OneFigure;
  // This check repeats ReadDesign's range check for inputs that bypass it, such as a project's;
  // out of range gives kRangeError with exit 1.
  if (in.LengthCm < kMinLengthCm || in.LengthCm > kMaxLengthCm ||
      (oneFigure && (in.Loads.LoadKnM < kMinLoadKn || in.Loads.LoadKnM > kMaxLoadKn)))
    return {std::nullopt, std::string(texts::kRangeError), 1};
  codecheck::DesignResult result = codecheck::DesignByCode(in, r.options);
  // Exit 3 when no candidate passes every check, passing on the design's own Failure text.
  if (!result.Found)
    return {std::nullopt, result.Failure, 3};
  return {std::move(result), {}, 0};
}

} // namespace rigel::cli
