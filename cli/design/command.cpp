#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/check/json.h"
#include "cli/check/options.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/report_options.h"
#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/materials.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "engine/grades.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "report/texts.h"

namespace rigel::cli {

namespace {

using io::UsageError;

struct DesignCommandOptions {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> separator;
  std::string exposure = "indoor";
  codecheck::CheckRequest code;
  std::optional<std::string> steelPrice;
  bool json = false;
};

// Every option read before anything is computed or written.
struct Reading {
  codecheck::DesignInputs inputs;
  codecheck::DesignOptions options;
};

Reading Read(const DesignCommandOptions& o) {
  using namespace rigel::codecheck;
  Reading r;
  r.inputs.LengthCm = io::ParseIntOption("--length", o.length);
  r.inputs.LoadKnM = Checked(ParseLoad("--load", o.load));
  std::int32_t gradeIndex = -1;
  if (o.grade) {
    gradeIndex = GradeItemIndex(*o.grade);
    if (gradeIndex < 0)
      throw UsageError("--grade: «" + *o.grade + "» — нет в списке марок (" +
                       io::GradeListText() + ")");
  }
  r.inputs.Concrete = ClassForGrade(gradeIndex);
  r.inputs.Where = ExposureFrom(o.exposure);
  ApplyCheckOptions(o.code, r.inputs);
  if (o.steelPrice)
    r.options.SteelPrice = Checked(ParseSteelPrice("--steel-price", *o.steelPrice));
  r.options.Separator =
      o.separator ? io::CheckedSeparator(*o.separator) : io::RegionalDecimalSeparator();
  return r;
}

bool InRange(const codecheck::DesignInputs& in) {
  return in.LengthCm >= kMinLengthCm && in.LengthCm <= kMaxLengthCm &&
         in.LoadKnM >= kMinLoadKn && in.LoadKnM <= kMaxLoadKn;
}

std::string RowsText(const codecheck::CheckFigures& f) {
  if (f.RowCount < 2)
    return "в 1 ряд";
  return "в 2 ряда (" + std::to_string(f.BarsPerRow[0]) + " + " +
         std::to_string(f.BarsPerRow[1]) + ")";
}

// The chosen section, its bars and stirrups, what it takes per metre and for
// the whole beam.
void WriteDesign(const codecheck::DesignResult& r, const codecheck::DesignOptions& options,
                 std::ostream& out) {
  using namespace rigel::codecheck;
  const GivenSection& s = r.Section;
  const std::string& sep = options.Separator;
  const double beamM = s.LengthCm / 100.0;
  out << "Сечение по СП 63.13330.2018: b × h = " << RoundStr(s.WidthMm, 0, sep) << " × "
      << RoundStr(s.HeightMm, 0, sep) << " мм\n";
  out << "Нижняя арматура: " << s.BarCount << " ⌀" << s.BarDiameterMm << ' '
      << SteelOf(s.BarSteel).Name << ' ' << RowsText(r.Check.Figures) << '\n';
  out << "Хомуты: " << s.StirrupLegs << " ветви ⌀" << s.StirrupDiameterMm << ' '
      << SteelOf(s.StirrupSteel).Name << " с шагом " << RoundStr(s.StirrupStepMm, 0, sep)
      << " мм у опор и " << RoundStr(2 * s.StirrupStepMm, 0, sep)
      << " мм в средней половине пролета\n";
  out << "Бетон: " << RoundStr(r.Cost.ConcreteM3PerM, 3, sep) << " м³ на погонный метр, "
      << RoundStr(r.Cost.ConcreteM3PerM * beamM, 3, sep) << " м³ на всю балку\n";
  out << "Сталь: " << RoundStr(r.Cost.SteelKgPerM, 1, sep) << " кг на погонный метр, "
      << RoundStr(r.Cost.SteelKgPerM * beamM, 1, sep) << " кг на всю балку\n";
  out << "Стоимость: " << RoundStr(r.Cost.CostPerM, 3, sep)
      << " м³ бетона на погонный метр при цене тонны стали "
      << RoundStr(options.SteelPrice, 2, sep)
      << " м³ бетона; перебрано вариантов: " << r.CandidatesExamined << '\n';
}

nlohmann::ordered_json DesignJson(const codecheck::DesignResult& r) {
  const codecheck::GivenSection& s = r.Section;
  nlohmann::ordered_json d;
  d["b_mm"] = s.WidthMm;
  d["h_mm"] = s.HeightMm;
  AppendReinforcementKeys(d, s, r.Check.Figures);
  d["concrete_m3_per_m"] = r.Cost.ConcreteM3PerM;
  d["steel_kg_per_m"] = r.Cost.SteelKgPerM;
  d["cost_per_m"] = r.Cost.CostPerM;
  d["candidates_examined"] = r.CandidatesExamined;
  nlohmann::ordered_json j;
  j["design"] = d;
  j["check"] = CheckJson(s, r.Check);
  return j;
}

int RunDesign(const DesignCommandOptions& o, std::ostream& out, std::ostream& err) {
  const Reading r = Read(o);
  // Exit 1 as check gives it: a JSON object for --json, a line on stderr
  // otherwise.
  const auto fails = [&](const std::string& text) {
    if (o.json)
      out << JsonText({{"error", text}}) << '\n';
    else
      err << text << '\n';
    return 1;
  };
  if (!InRange(r.inputs))
    return fails(std::string(texts::kRangeError));

  const codecheck::DesignResult result = codecheck::DesignByCode(r.inputs, r.options);
  if (!result.Found)
    return fails(result.Failure);
  if (o.json) {
    out << JsonText(DesignJson(result)) << '\n';
    return 0;
  }
  WriteDesign(result, r.options, out);
  for (const section::Finding& f : result.Check.Findings)
    out << codecheck::MarkedLine(f) << '\n';
  out << result.Check.Verdict << '\n';
  return 0;
}

} // namespace

Command AddDesignCommand(CLI::App& app) {
  auto o = std::make_shared<DesignCommandOptions>();
  CLI::App* sub = app.add_subcommand(
      "design", "подбор сечения по СП 63.13330.2018: самое дешевое, проходящее все проверки");
  sub->add_option("--length", o->length, "длина балки, см (120…1200)")
      ->capture_default_str()
      ->type_name("СМ");
  sub->add_option("--load", o->load,
                  "нагрузка, кН на погонный метр (1…1000), можно с дробной частью")
      ->capture_default_str()
      ->type_name("КН");
  auto* grade = sub->add_option("--grade", o->grade,
                                "марка бетона из списка (класс по ней): " + io::GradeListText())
                    ->type_name("МАРКА");
  CLI::Option* concreteClass = AddCheckOptions(*sub, o->code);
  grade->excludes(concreteClass);
  sub->add_option("--exposure", o->exposure, ExposureHelp())
      ->capture_default_str()
      ->type_name(section::ExposureNames("|", "|"));
  sub->add_option("--steel-price", o->steelPrice,
                  "цена тонны стали в м³ бетона, больше 0 и не больше 1000 (по умолчанию 12)")
      ->type_name("K");
  sub->add_option("--separator", o->separator,
                  "десятичный разделитель (по умолчанию из региональных настроек)")
      ->type_name("C");
  sub->add_flag("--json", o->json, "один объект JSON вместо строк");
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunDesign(*o, out, err); }};
}

} // namespace rigel::cli
