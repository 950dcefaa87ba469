#include "cli/design/options.h"

#include "cli/check/options.h"
#include "cli/report_options.h"
#include "codecheck/materials.h"
#include "engine/constants.h"
#include "engine/grades.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "report/texts.h"

namespace rigel::cli {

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
  grade->excludes(concreteClass);
  sub.add_option("--exposure", o.exposure, ExposureHelp())
      ->capture_default_str()
      ->type_name(section::ExposureNames("|", "|"));
  AddSteelPriceOption(sub, o.steelPrice);
  sub.add_option("--separator", o.separator,
                 "десятичный разделитель (по умолчанию из региональных настроек)")
      ->type_name("C");
  AddProjectOption(sub, o.project, {"--steel-price", "--separator", "--json"});
}

DesignReading ReadDesign(const DesignTexts& o) {
  using namespace rigel::codecheck;
  DesignReading r;
  r.options.SteelPrice = SteelPriceFrom(o.steelPrice);
  r.options.Separator =
      o.separator ? io::CheckedSeparator(*o.separator) : io::RegionalDecimalSeparator();
  if (o.project) {
    r.inputs = DesignInputsOf(ProjectOf(*o.project).Section);
    return r;
  }
  r.inputs.LengthCm = io::ParseIntOption("--length", o.length, LengthWanted());
  std::int32_t gradeIndex = -1;
  if (o.grade)
    gradeIndex = GradeIndexFrom(*o.grade);
  r.inputs.Concrete = ClassForGrade(gradeIndex);
  r.inputs.Where = ExposureFrom(o.exposure);
  // One reader of the load for every command: the one figure unless the
  // load is given split.
  CheckRequest code = o.code;
  if (o.loadGiven || !SplitLoadAsked(code))
    code.Load = o.load;
  ApplyCheckOptions(code, r.inputs);
  return r;
}

DesignOrError DesignOf(const DesignReading& r) {
  const codecheck::DesignInputs& in = r.inputs;
  const bool oneFigure = in.Loads.Form == codecheck::LoadForm::OneFigure;
  if (in.LengthCm < kMinLengthCm || in.LengthCm > kMaxLengthCm ||
      (oneFigure && (in.Loads.LoadKnM < kMinLoadKn || in.Loads.LoadKnM > kMaxLoadKn)))
    return {std::nullopt, std::string(texts::kRangeError)};
  codecheck::DesignResult result = codecheck::DesignByCode(in, r.options);
  if (!result.Found)
    return {std::nullopt, result.Failure};
  return {std::move(result), {}};
}

} // namespace rigel::cli
