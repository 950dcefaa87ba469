/*
 * Adds the "drawing" command, which produces the beam's working drawing and its steel records.
 * RunDrawing first checks that -o and --json make a usable request, then takes the section as
 * given or as designed by --by-code. It runs the code check once to mark failing findings, builds
 * the reinforcement and checks the bearing length against it, then derives the parts list. The
 * JSON records go to stdout when asked. The file is written directly for SVG and DXF; PDF and PNG
 * go to the sheet program as a request on its standard input.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "codecheck/check.h"
#include "commands/cage_option.h"
#include "commands/check/options.h"
#include "commands/commands.h"
#include "commands/design/options.h"
#include "commands/drawing/json.h"
#include "commands/json_out.h"
#include "commands/report_options.h"
#include "commands/sheet_program.h"
#include "commands/title_options.h"
#include "drawings/cad_sheet.h"
#include "drawings/file_format.h"
#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "dxf/dxf_writer.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "section/svg.h"

namespace rigel::cli {

namespace {

using io::UsageError;

using drawings::DrawingFormat;

struct DrawingOptions {
  ReportOptions design;
  codecheck::CheckRequest section;
  drawings::TitleFields fields;
  std::optional<std::string> output;
  bool json = false;
  bool byCode = false;
  SpaceTexts space;
  // 0 means a hinge at the end; RunDrawing checks the upper bound only once the beam's length is
  // known.
  int bearing = 0; // mm
  std::string cage;
  std::string mark;
};

// The element's options as the drawing takes them, judged before anything
// is computed.
drawings::ElementOptions ElementOf(const DrawingOptions& o) {
  return {o.bearing, CageOf(o.cage), o.mark, {}};
}

int RunDrawing(const DrawingOptions& o, std::ostream& out, std::ostream& err) {
  // The output's name is judged before anything is computed.
  std::optional<DrawingFormat> format;
  // Three cases are judged here. With -o, the name must have a known extension. "-" is refused
  // together with --json, since both would go to stdout. With neither -o nor --json there is
  // nothing to produce, and with --json alone format stays empty.
  if (o.output) {
    format = drawings::DrawingFormatOf(*o.output);
    if (!format)
      throw UsageError("-o: «" + *o.output +
                       "» — расширение должно быть .pdf, .svg, .dxf или .png");
    if (*o.output == "-" && o.json)
      throw UsageError("-o -: PDF в stdout нельзя вместе с --json");
  } else if (!o.json) {
    throw UsageError("-o: нужен файл .pdf, .svg, .dxf или .png (или --json)");
  }
  drawings::ElementOptions element = ElementOf(o);
  // given is true only when the section came from the command line and not from --by-code. Its
  // negation goes into the sheet request.
  const bool given = !o.byCode && o.section.Section;
  const SectionOrError chosen = o.byCode ? DesignedSection(o.design, o.section, o.space)
                                         : SectionOf(ReadSection(o.design, o.section));
  // The drawing's own decimal comma, unless another is asked for.
  const std::string separator = o.design.separator ? io::CheckedSeparator(*o.design.separator)
                                                   : std::string(drawings::kDrawingSeparator);
  // With --json the error goes to stdout as {"error": ...}, so a reader of the JSON always gets
  // one object. Without --json it goes to err. Either way the command returns 1.
  if (!chosen.Section) {
    if (o.json)
      out << JsonText({{"error", chosen.Error}}) << '\n';
    else
      err << chosen.Error << '\n';
    return 1;
  }
  // The check run once, with the loads given: its failing findings are the
  // drawing's red notes, whatever paints it.
  element.CheckFailures =
      drawings::Failing(codecheck::CheckSection(*chosen.Section, separator).Findings);
  const drawings::Reinforcement r =
      drawings::ReinforcementOf(*chosen.Section, separator, element);
  // The bound depends on r.LengthMm, so it can only be checked after the reinforcement is built.
  // For example, 6000 mm allows up to 6000 / 4 = 1500 mm, by integer division.
  if (!drawings::BearingFits(o.bearing, r.LengthMm))
    throw UsageError("--bearing: «" + std::to_string(o.bearing) +
                     "» — длина опирания от 0 до четверти длины ригеля, " +
                     std::to_string(r.LengthMm / 4) + " мм");
  const drawings::PartsList parts = drawings::PartsListOf(r);
  // The JSON is printed before any file is written. If the file then fails, the JSON is already
  // out and the command still returns 1.
  if (o.json)
    out << JsonText(DrawingJson(r, parts)) << '\n';
  // --json without -o stops here, after the records.
  if (!format)
    return 0;

  if (*format == DrawingFormat::Svg || *format == DrawingFormat::Dxf) {
    io::AtomicFile file(*o.output);
    // The SVG comes from the painted sheet's drawing and the DXF from a CAD sheet of the same
    // reinforcement, parts and title fields.
    const std::string data =
        *format == DrawingFormat::Svg
            ? section::SvgOf(drawings::DrawSheet(r, parts, o.fields, separator).Drawing)
            : dxf::DxfOf(drawings::CadSheetOf(r, parts, o.fields, separator));
    if (!file.Write(data) || !file.Commit()) {
      err << "rigel-cli: " << file.Error() << '\n';
      return 1;
    }
    return 0;
  }

  // PDF and PNG are painted by the sheet program, which loads Qt; the
  // request goes on its standard input, however long the user's texts.
  out.flush();
  return RunSheetProgram(
      {"--drawings", "-", "--separator", separator, "-o", *o.output},
      {drawings::SheetRequestJson({r.Section, o.fields, !given, r.Options}) + '\n'}, err);
}

} // namespace

Command AddDrawingCommand(CLI::App& app) {
  auto o = std::make_shared<DrawingOptions>();
  CLI::App* sub = app.add_subcommand(
      "drawing", "рабочий чертеж ригеля (КЖ, A3): фасад, сечение 1–1, спецификация, "
                 "ведомость расхода стали (PDF, SVG, DXF или PNG)");
  AddReportOptions(*sub, o->design);
  CLI::Option* byCode = sub->add_flag(
      "--by-code", o->byCode,
      "начертить сечение, подобранное по СП 63.13330.2018, как его дает design (нагрузка "
      "может быть дробной)");
  AddCheckOptions(*sub, o->section, {true, "начертить", byCode});
  AddSpaceOptions(*sub, o->space, byCode);
  // Fewer options are excluded than in diagram, so --by-code still combines with the flange and
  // top-bar options here.
  for (const char* own : {"--section", "--rows", "--grade-text"})
    byCode->excludes(sub->get_option(own));
  AddTitleOptions(*sub, o->fields, true);
  sub->add_option("--bearing", o->bearing,
                  "длина опирания ригеля на каждую опору, мм (по умолчанию 0: шарнир на "
                  "конце); не больше четверти длины")
      ->type_name("MM");
  AddCageOption(*sub, o->cage);
  sub->add_option("--mark", o->mark, "марка элемента на чертеже, например Р-1")
      ->type_name("МАРКА");
  // Unlike diagram, -o is not required here, because --json alone is a complete request;
  // RunDrawing enforces the either-or.
  sub->add_option("-o,--output", o->output,
                  "файл .pdf, .svg, .dxf или .png (по расширению); - пишет PDF в stdout")
      ->type_name("ФАЙЛ");
  sub->add_flag("--json", o->json,
                "спецификация и ведомость расхода стали одним объектом JSON в stdout");
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunDrawing(*o, out, err); }};
}

} // namespace rigel::cli
