/*
 * Defines the check subcommand: it reads the section from the options or from a project file, runs
 * the code check on it, and prints the findings as lines or as one JSON object. Exit code 1 means
 * no section could be had, 0 means every check passes, and 3 means at least one check fails.
 */
#include <memory>
#include <ostream>
#include <string>

#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "commands/check/json.h"
#include "commands/check/options.h"
#include "commands/commands.h"
#include "commands/json_out.h"

namespace rigel::cli {

namespace {

constexpr int kFailsACheck = 3;

struct CheckOptions {
  ReportOptions design;
  codecheck::CheckRequest code;
  bool json = false;
  std::optional<std::string> project;
};

int RunCheck(const CheckOptions& o, std::ostream& out, std::ostream& err) {
  SectionReading r = ReadSection(o.design, o.code);
  SectionOrError chosen;
  // ReadSection has already run even with --project, because its separator is still used for the
  // check below.
  if (o.project)
    chosen.Section = ProjectOf(*o.project).Section;
  else
    chosen = SectionOf(r);
  if (!chosen.Section) {
    if (o.json)
      out << JsonText({{"error", chosen.Error}}) << '\n';
    else
      err << chosen.Error << '\n';
    return 1;
  }
  const codecheck::GivenSection& s = *chosen.Section;

  const codecheck::SectionCheck check = codecheck::CheckSection(s, r.separator);
  if (o.json) {
    out << JsonText(CheckJson(s, check)) << '\n';
  } else {
    for (const std::string& line : codecheck::CheckLines(check))
      out << line << '\n';
  }
  return check.Ok ? 0 : kFailsACheck;
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
  // The options live in a shared pointer so that the run callback, which outlives this function,
  // sees what CLI11 parses into them.
  auto o = std::make_shared<CheckOptions>();
  CLI::App* sub = app.add_subcommand(
      "check", "проверка сечения по СП 63.13330.2018: прочность, трещины и прогиб");
  AddReportOptions(*sub, o->design);
  AddCheckOptions(*sub, o->code, {true, "проверить", nullptr, true});
  sub->add_flag("--json", o->json, "один объект JSON вместо строк");
  AddProjectOption(*sub, o->project, {"--json", "--separator"});
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunCheck(*o, out, err); }};
}

} // namespace rigel::cli
