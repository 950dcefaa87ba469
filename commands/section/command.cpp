/*
 * Registers the section subcommand and runs it. The report options become a calculation input, the
 * calculation runs, and its result is laid out as a beam section. Detailing findings and basis
 * lines are printed, then the section drawing is optionally rendered as SVG, either to stdout or
 * to a file through WriteFileAtomically. The options sit in a struct shared with the command's
 * callback, so CLI parsing fills them before RunSection reads them.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "commands/commands.h"
#include "commands/report_options.h"
#include "io/atomic_file.h"
#include "report/run.h"
#include "section/basis.h"
#include "section/findings.h"
#include "section/layout.h"
#include "section/section_drawing.h"
#include "section/svg.h"

namespace rigel::cli {

using namespace io;

namespace {

struct SectionOptions {
  ReportOptions design;
  std::optional<std::string> svg;
};

// Returns 1 when the calculation fails or the SVG file cannot be written, and 0 otherwise. The
// same rows flag goes to the state before the run and to the layout and basis lines after it, so
// they agree.
int RunSection(const SectionOptions& o, std::ostream& out, std::ostream& err) {
  const TRigelInput input = InputFrom(o.design);
  const bool twoRows = TwoRows(o.design.rows);
  const std::string separator = SeparatorFrom(o.design);
  const section::Exposure where = ExposureFrom(o.design.exposure);

  TRigelState state;
  SetRows(state, twoRows);
  const RunResult result = RunCalculation(input, state);
  // A failed run stops before layout, because there is no result to draw.
  if (!result.Ok()) {
    err << result.ErrorText << '\n';
    return 1;
  }
  const section::SectionLayout layout = section::LayoutSection(result, twoRows, where);

  // With the drawing on stdout the findings go to stderr, so a pipe gets SVG only.
  const bool svgToStdout = o.svg && *o.svg == "-";
  std::ostream& text = svgToStdout ? err : out;
  for (const section::Finding& f : section::CheckDetailing(layout, result, separator))
    text << section::FindingLine(f) << '\n';
  for (const std::string& line : section::BasisLines(input, result, twoRows, separator))
    text << line << '\n';

  if (o.svg) {
    const std::string svg = section::SvgOf(section::DrawSection(layout, separator));
    if (svgToStdout) {
      out << svg;
    } else if (const std::string failure = WriteFileAtomically(*o.svg, svg); !failure.empty()) {
      err << "rigel-cli: " << failure << '\n';
      return 1;
    }
  }
  return 0;
}

} // namespace

Command AddSectionCommand(CLI::App& app) {
  // Shared ownership keeps the options alive for the callback after this function returns, and
  // CLI11 writes into them during parsing.
  auto o = std::make_shared<SectionOptions>();
  CLI::App* sub = app.add_subcommand(
      "section", "сечение ригеля: проверка конструктивных требований и чертеж в SVG");
  AddReportOptions(*sub, o->design);
  sub->add_option(
         "--svg", o->svg,
         "записать чертеж сечения в SVG-файл; «-» — в stdout (тогда проверки — в stderr)")
      ->type_name("ФАЙЛ|-");
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunSection(*o, out, err); }};
}

} // namespace rigel::cli
