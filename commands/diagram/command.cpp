/*
 * Adds the "diagram" command, which draws a beam's M and Q diagrams. CLI11 binds the options into
 * a shared DiagramOptions, and RunDiagram then checks the output's extension first. It takes the
 * section as given, or as designed by the code with --by-code, computes the code check's figures
 * and draws the diagrams. SVG is written here through an atomic file; PDF and PNG are handed as
 * one JSON drawing to the sheet program.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "codecheck/check.h"
#include "commands/check/options.h"
#include "commands/commands.h"
#include "commands/design/options.h"
#include "commands/report_options.h"
#include "commands/sheet_program.h"
#include "diagrams/diagram_drawing.h"
#include "drawings/file_format.h"
#include "drawings/sheet.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "section/drawing_json.h"
#include "section/svg.h"

namespace rigel::cli {

namespace {

using drawings::DrawingFormat;

struct DiagramOptions {
  ReportOptions design;
  codecheck::CheckRequest code;
  bool byCode = false;
  SpaceTexts space;
  std::string output;
};

int RunDiagram(const DiagramOptions& o, std::ostream& out, std::ostream& err) {
  // The output's name is judged before anything is computed.
  const std::optional<DrawingFormat> format = drawings::DrawingFormatOf(o.output);
  // DrawingFormatOf knows DXF, but this command refuses it, so only .pdf, .svg and .png pass. A
  // bad name is a usage error before any section is read.
  if (!format || *format == DrawingFormat::Dxf)
    throw io::UsageError("-o: «" + o.output + "» — расширение должно быть .pdf, .svg или .png");
  // Both paths give a SectionOrError. When there is no section, its error text goes to err and the
  // command returns 1 without drawing.
  const SectionOrError chosen = o.byCode ? DesignedSection(o.design, o.code, o.space)
                                         : SectionOf(ReadSection(o.design, o.code));
  if (!chosen.Section) {
    err << chosen.Error << '\n';
    return 1;
  }
  // A document's decimal comma, unless another is asked for.
  const std::string separator = o.design.separator ? io::CheckedSeparator(*o.design.separator)
                                                   : std::string(drawings::kDrawingSeparator);
  // The diagrams are drawn from the check's figures, so they show the same section and loads that
  // the check judged.
  const codecheck::CheckFigures figures = codecheck::ComputeCheck(*chosen.Section);
  const drawing::Drawing dwg = diagrams::DrawDiagrams(diagrams::DiagramsOf(figures), separator);

  if (*format == DrawingFormat::Svg) {
    io::AtomicFile file(o.output);
    // Commit is tried only after a successful Write. Either failure reports the file's error and
    // returns 1.
    if (!file.Write(section::SvgOf(dwg)) || !file.Commit()) {
      err << "rigel-cli: " << file.Error() << '\n';
      return 1;
    }
    return 0;
  }
  // PDF and PNG are painted by the sheet program, which loads Qt.
  out.flush();
  // The drawing travels as one JSON line ending in a newline, and RunSheetProgram's result is the
  // command's result.
  return RunSheetProgram({"--diagram", "-", "-o", o.output}, {drawing::DrawingJson(dwg) + '\n'},
                         err);
}

} // namespace

Command AddDiagramCommand(CLI::App& app) {
  // The options live in a shared_ptr so that CLI11's bindings and the run lambda still point at
  // them after this function returns.
  auto o = std::make_shared<DiagramOptions>();
  CLI::App* sub = app.add_subcommand(
      "diagram", "эпюры M и Q ригеля с несущей способностью сечения по СП 63.13330.2018 "
                 "(PDF, SVG или PNG)");
  AddReportOptions(*sub, o->design);
  CLI::Option* byCode = sub->add_flag(
      "--by-code", o->byCode,
      "эпюры сечения, подобранного по СП 63.13330.2018, как его дает design (нагрузка "
      "может быть дробной)");
  AddCheckOptions(*sub, o->code, {true, "построить эпюры для", nullptr, true});
  AddSpaceOptions(*sub, o->space, byCode);
  // The design by the code builds a section of its own, with the slab its
  // options give.
  for (const char* own :
       {"--section", "--rows", "--grade-text", "--flange", "--top-bars", "--top-steel"})
    byCode->excludes(sub->get_option(own));
  sub->add_option("-o,--output", o->output,
                  "файл .pdf, .svg или .png (по расширению); - пишет PDF в stdout")
      ->required()
      ->type_name("ФАЙЛ");
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunDiagram(*o, out, err); }};
}

} // namespace rigel::cli
