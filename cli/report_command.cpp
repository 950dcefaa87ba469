#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/locale_separator.h"
#include "cli/usage_error.h"
#include "engine/grades.h"
#include "report/report.h"
#include "report/run.h"

namespace rigel::cli {

namespace {

struct ReportOptions {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> gradeText;
  std::string rows = "1";
  std::optional<std::string> separator;
  bool json = false;
};

TRigelInput InputFrom(const ReportOptions& o) {
  TRigelInput input;
  input.LengthCm = ParseIntOption("--length", o.length);
  input.LoadKn = ParseIntOption("--load", o.load);
  if (o.grade) {
    input.GradeIndex = GradeItemIndex(*o.grade);
    if (input.GradeIndex < 0)
      throw UsageError("--grade: «" + *o.grade + "» — нет в списке марок (" + GradeListText() +
                       ")");
    input.GradeText = *o.grade;
  } else {
    input.GradeIndex = -1;
    input.GradeText = o.gradeText.value_or("400");
  }
  return input;
}

bool TwoRows(const std::string& rows) {
  if (rows == "1")
    return false;
  if (rows == "2")
    return true;
  throw UsageError("--rows: «" + rows + "» — допустимо только 1 или 2");
}

nlohmann::ordered_json JsonOf(const TRigelInput& input, bool twoRows, long rejectedTrials,
                              const TRigelState& state, const RunResult& r,
                              const std::vector<std::string>& report) {
  nlohmann::ordered_json j;
  j["length_cm"] = input.LengthCm;
  j["load_kn"] = input.LoadKn;
  j["grade_index"] = input.GradeIndex;
  j["grade_text"] = input.GradeText;
  j["rows"] = twoRows ? 2 : 1;
  j["rejected_trials"] = rejectedTrials;
  j["height_add"] = state.HeightAdd;
  j["stirrup_step"] = state.StirrupStep;
  j["rebar_offset"] = state.RebarOffset;
  j["moment"] = r.Moment;
  j["height"] = r.Height;
  j["width"] = r.Width;
  j["volume"] = r.Volume;
  j["steel_area"] = r.SteelArea;
  j["shear"] = r.Shear;
  j["step_force"] = r.StepForce;
  j["shear_rest"] = r.ShearRest;
  j["step_force_req"] = r.StepForceReq;
  j["report"] = report;
  return j;
}

} // namespace

Command AddReportCommand(CLI::App& app) {
  auto o = std::make_shared<ReportOptions>();
  CLI::App* sub = app.add_subcommand("report", "отчет расчета ригеля (19 строк)");
  sub->add_option("--length", o->length, "длина балки, см (120…1200)")
      ->capture_default_str()
      ->type_name("СМ");
  sub->add_option("--load", o->load, "нагрузка, кН на погонный метр (1…1000)")
      ->capture_default_str()
      ->type_name("КН");
  auto* grade =
      sub->add_option("--grade", o->grade, "марка бетона из списка: " + GradeListText())
          ->type_name("МАРКА");
  auto* gradeText = sub->add_option("--grade-text", o->gradeText,
                                    "текст в поле марки без выбора из списка (по умолчанию "
                                    "«400»; расчет ведется с Rb = 15,3 МПа)")
                        ->type_name("ТЕКСТ");
  grade->excludes(gradeText);
  sub->add_option("--rows", o->rows, "рядов арматуры: 1 или 2")
      ->capture_default_str()
      ->type_name("1|2");
  sub->add_option("--separator", o->separator,
                  "десятичный разделитель отчета (по умолчанию из региональных настроек)")
      ->type_name("C");
  sub->add_flag("--json", o->json, "один объект JSON вместо строк отчета");

  return {sub, [o](std::ostream& out, std::ostream& err) {
            const TRigelInput input = InputFrom(*o);
            const bool twoRows = TwoRows(o->rows);
            const std::string separator =
                o->separator ? CheckedSeparator(*o->separator) : RegionalDecimalSeparator();

            TRigelState state;
            SetRows(state, twoRows);
            long rejected = 0;
            const RunResult result = RunCalculation(input, state, [&rejected] { ++rejected; });
            if (!result.Ok()) {
              if (o->json)
                out << JsonText({{"error", result.ErrorText}}) << '\n';
              else
                err << result.ErrorText << '\n';
              return 1;
            }
            const std::vector<std::string> report = BuildReport(input, result, separator);
            if (o->json) {
              out << JsonText(JsonOf(input, twoRows, rejected, state, result, report)) << '\n';
            } else {
              for (const std::string& line : report)
                out << line << '\n';
            }
            return 0;
          }};
}

} // namespace rigel::cli
