#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/check/json.h"
#include "cli/check/options.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/report_options.h"
#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "codecheck/parse.h"
#include "codecheck/request.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "io/usage_error.h"
#include "report/run.h"
#include "report/texts.h"

namespace rigel::cli {

namespace {

using io::UsageError;

constexpr int kFailsACheck = 3;

struct CheckOptions {
  ReportOptions design;
  codecheck::CheckRequest request;
  bool json = false;
};

// Every option read before anything is computed or written.
struct Reading {
  TRigelInput input;
  bool twoRows = false;
  std::string separator;
  section::Exposure where = section::Exposure::Indoor;
  std::optional<codecheck::GivenSection> given; // the section named by the options
};

// The request's section, or a UsageError with the option's line.
codecheck::GivenSection Requested(const CheckOptions& o, codecheck::GivenSection base,
                                  std::string_view separator) {
  const codecheck::Parsed<codecheck::GivenSection> s =
      codecheck::RequestedSection(o.request, std::move(base), separator);
  if (!s)
    throw UsageError(s.Error);
  return *s;
}

Reading Read(const CheckOptions& o) {
  Reading r;
  r.input = InputFrom(o.design);
  r.twoRows = TwoRows(o.design.rows);
  r.separator = SeparatorFrom(o.design);
  r.where = ExposureFrom(o.design.exposure);
  // Read whole even for a design, so a bad value is refused before a run.
  const codecheck::GivenSection s =
      Requested(o, codecheck::DesignFrame(r.input, r.where), r.separator);
  if (o.request.Section)
    r.given = s;
  return r;
}

bool InRange(std::int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

int RunCheck(const CheckOptions& o, std::ostream& out, std::ostream& err) {
  const Reading r = Read(o);
  const auto rangeError = [&](const std::string& text) {
    if (o.json)
      out << JsonText({{"error", text}}) << '\n';
    else
      err << text << '\n';
    return 1;
  };

  codecheck::GivenSection s;
  if (r.given) {
    if (!InRange(r.input.LengthCm, kMinLengthCm, kMaxLengthCm) ||
        !InRange(r.input.LoadKn, kMinLoadKn, kMaxLoadKn))
      return rangeError(std::string(texts::kRangeError));
    s = *r.given;
  } else {
    TRigelState state;
    SetRows(state, r.twoRows);
    const RunResult result = RunCalculation(r.input, state);
    if (!result.Ok())
      return rangeError(result.ErrorText);
    s = Requested(o, codecheck::FromDesign(r.input, result, r.twoRows, r.where), r.separator);
  }

  const codecheck::SectionCheck check = codecheck::CheckSection(s, r.separator);
  if (o.json) {
    out << JsonText(CheckJson(s, check)) << '\n';
  } else {
    for (const section::Finding& f : check.Findings)
      out << codecheck::MarkedLine(f) << '\n';
    for (const std::string& line : check.Basis)
      out << line << '\n';
    out << check.Verdict << '\n';
  }
  return check.Ok ? 0 : kFailsACheck;
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
  auto o = std::make_shared<CheckOptions>();
  CLI::App* sub = app.add_subcommand(
      "check", "проверка сечения по СП 63.13330.2018: прочность, трещины и прогиб");
  AddReportOptions(*sub, o->design);
  AddCheckOptions(*sub, o->request);
  sub->add_flag("--json", o->json, "один объект JSON вместо строк");
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunCheck(*o, out, err); }};
}

} // namespace rigel::cli
