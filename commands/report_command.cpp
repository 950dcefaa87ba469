/*
 * Adds the "report" command. It reads the design options, runs the calculation while counting
 * rejected trials, and prints either the report's lines or one JSON object. That object holds the
 * inputs, the solver's state and results, the report lines, the detailing, and the SP 63 check of
 * the same section.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "codecheck/from_design.h"
#include "commands/check/json.h"
#include "commands/commands.h"
#include "commands/detailing_json.h"
#include "commands/json_out.h"
#include "commands/report_options.h"
#include "report/report.h"
#include "report/run.h"
#include "sheet/design_line.h"

namespace rigel::cli {

namespace {

// Key order is fixed: the design keys from AppendDesignKeys first, then the solver's state, then
// the results, and the report lines last.
nlohmann::ordered_json JsonOf(const TRigelInput& input, bool twoRows, long rejectedTrials,
                              const TRigelState& state, const RunResult& r,
                              const std::vector<std::string>& report) {
  nlohmann::ordered_json j;
  sheet::AppendDesignKeys(j, input, twoRows);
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
  // --json gets its own shared flag because ReportOptions has no field for it; the lambda captures
  // both.
  auto json = std::make_shared<bool>(false);
  CLI::App* sub = app.add_subcommand("report", "отчет расчета ригеля (19 строк)");
  AddReportOptions(*sub, *o);
  sub->add_flag("--json", *json, "один объект JSON вместо строк отчета");

  return {sub, [o, json](std::ostream& out, std::ostream& err) {
            // InputFrom, TwoRows, SeparatorFrom and ExposureFrom throw UsageError before anything
            // is computed, and RunCli turns that into exit code 2.
            const TRigelInput input = InputFrom(*o);
            const bool twoRows = TwoRows(o->rows);
            const std::string separator = SeparatorFrom(*o);
            const section::Exposure where = ExposureFrom(o->exposure);

            TRigelState state;
            SetRows(state, twoRows);
            long rejected = 0;
            // The callback runs once for each rejected trial, and the total goes out as
            // rejected_trials.
            const RunResult result = RunCalculation(input, state, [&rejected] { ++rejected; });
            // A failed run writes its error as {"error": ...} to stdout under --json, and to err
            // otherwise. Both cases return 1.
            if (!result.Ok()) {
              if (*json)
                out << JsonText({{"error", result.ErrorText}}) << '\n';
              else
                err << result.ErrorText << '\n';
              return 1;
            }
            // The report is built in both modes, because the JSON object also carries its lines.
            const std::vector<std::string> report = BuildReport(input, result, separator);
            if (*json) {
              nlohmann::ordered_json j =
                  JsonOf(input, twoRows, rejected, state, result, report);
              j["detailing"] = DetailingJson(input, result, twoRows, where, separator);
              // FromDesign turns the designed result into a given section with the same rows and
              // exposure, so the SP 63 check judges the same beam as the detailing.
              const codecheck::GivenSection given =
                  codecheck::FromDesign(input, result, twoRows, where);
              j["sp63"] = CheckJson(given, codecheck::CheckSection(given, separator));
              out << JsonText(j) << '\n';
            } else {
              for (const std::string& line : report)
                out << line << '\n';
            }
            return 0;
          }};
}

} // namespace rigel::cli
