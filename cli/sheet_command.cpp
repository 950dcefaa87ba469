#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/check/options.h"
#include "cli/commands.h"
#include "cli/design/options.h"
#include "cli/report_options.h"
#include "cli/sheet_program.h"
#include "cli/title_options.h"
#include "codecheck/request.h"
#include "io/error_text.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "sheet/design_line.h"

namespace rigel::cli {

using namespace io;

namespace {

struct SheetOptions {
  ReportOptions design;
  codecheck::CheckRequest check;
  bool byCode = false;
  bool withOriginal = false;
  std::optional<std::string> steelPrice;
  std::optional<std::string> title;
  std::optional<std::string> date;
  drawings::TitleFields block; // code, author, checker
  std::string output;
};

// The section design chose, named as a section of the user's own is: the
// check's options, the class of the grade unless one is given.
codecheck::CheckRequest NamedSection(codecheck::CheckRequest r,
                                     const codecheck::GivenSection& s) {
  const auto whole = [](double v) { return std::to_string(static_cast<long>(v)); };
  r.Section = whole(s.WidthMm) + "x" + whole(s.HeightMm);
  r.Bars = std::to_string(s.BarCount) + "x" + std::to_string(s.BarDiameterMm);
  r.BarRows = s.Rows == codecheck::BarRows::Two ? "2" : "1";
  r.Stirrups = std::to_string(s.StirrupLegs) + "x" + std::to_string(s.StirrupDiameterMm) + "@" +
               whole(s.StirrupStepMm);
  return r;
}

// The design as the sheet program reads it; the options judged as report,
// section, check and design judge them. Empty with the line in error when
// the design by the code finds no section.
std::string DesignJson(const SheetOptions& o, std::string& error) {
  if (o.withOriginal && o.check.Section)
    throw io::UsageError("--with-original: у заданного сечения (--section) нет расчета по "
                         "исходной методике");
  if (o.withOriginal && !o.byCode)
    throw io::UsageError("--with-original: только вместе с --by-code");
  drawings::TitleFields block = o.block;
  block.Date = o.date.value_or("");
  const section::Exposure where = ExposureFrom(o.design.exposure);
  if (o.byCode) {
    if (o.design.grade && o.check.Class)
      throw io::UsageError("--grade несовместим с --class при --by-code");
    DesignTexts texts{o.design.length,   o.design.load, o.design.grade, o.design.separator,
                      o.design.exposure, o.check,       o.steelPrice};
    const DesignReading reading = ReadDesign(texts);
    if (o.withOriginal && reading.inputs.LoadKnM != std::floor(reading.inputs.LoadKnM))
      throw io::UsageError("--with-original: исходная методика принимает нагрузку в целых кН "
                           "(--load " +
                           o.design.load + ")");
    // The original method's range and inputs: its whole kilonewtons.
    ReportOptions whole = o.design;
    whole.load = std::to_string(std::lround(reading.inputs.LoadKnM));
    const TRigelInput input = InputFrom(whole);
    const DesignOrError design = DesignOf(reading);
    if (!design.Result) {
      error = design.Error;
      return {};
    }
    sheet::NoteOptions note;
    note.Designed = true;
    note.LoadKnM = reading.inputs.LoadKnM;
    note.WithOriginal = o.withOriginal;
    return sheet::SheetDesignJson(input, TwoRows(o.design.rows), o.design.exposure, o.title,
                                  NamedSection(o.check, design.Result->Section), block, note);
  }
  const TRigelInput input = InputFrom(o.design);
  const bool twoRows = TwoRows(o.design.rows);
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      o.check, codecheck::DesignFrame(input, where), SeparatorFrom(o.design));
  if (!s)
    throw io::UsageError(s.Error);
  // A section of the user's own is the note's; the design's own keeps the
  // original method's sheet.
  const std::optional<sheet::NoteOptions> note =
      o.check.Section ? std::optional(sheet::NoteOptions{}) : std::nullopt;
  return sheet::SheetDesignJson(input, twoRows, o.design.exposure, o.title, o.check, block,
                                note);
}

} // namespace

Command AddSheetCommand(CLI::App& app) {
  auto o = std::make_shared<SheetOptions>();
  CLI::App* sub = app.add_subcommand(
      "sheet", "расчетный лист A4: исходные данные, ход расчета, отчет и проверка по "
               "СП 63.13330.2018 (PDF, SVG или PNG)");
  AddReportOptions(*sub, o->design);
  CLI::Option* byCode = sub->add_flag(
      "--by-code", o->byCode,
      "записка сечения, подобранного по СП 63.13330.2018, как его дает design (нагрузка "
      "может быть дробной)");
  AddCheckOptions(*sub, o->check, {true, "проверить", nullptr, true});
  AddSteelPriceOption(*sub, o->steelPrice)->needs(byCode);
  // The design by the code builds a rectangle of its own.
  for (const char* own : {"--section", "--rows", "--grade-text", "--flange",
                          "--crossbar-spacing", "--top-bars", "--top-steel"})
    byCode->excludes(sub->get_option(own));
  sub->add_flag("--with-original", o->withOriginal,
                "с --by-code: отчет исходной методики (19 строк) на отдельной странице");
  sub->add_option("--title", o->title, "наименование объекта в заголовке листа")
      ->type_name("ТЕКСТ");
  sub->add_option("--date", o->date,
                  "дата в заголовке (по умолчанию сегодня) и в основной надписи")
      ->type_name("ТЕКСТ");
  AddTitleOptions(*sub, o->block, false);
  sub->add_option("-o,--output", o->output,
                  "файл .pdf, .svg или .png (по расширению); - пишет PDF в stdout")
      ->required()
      ->type_name("ФАЙЛ");

  return {sub, [o](std::ostream& out, std::ostream& err) {
            std::string error;
            const std::string design = DesignJson(*o, error);
            if (design.empty()) {
              err << error << '\n';
              return 1;
            }
            // Only a separator asked for is passed on: the sheet program
            // reads the regional one itself.
            const std::optional<std::string> separator =
                o->design.separator ? std::optional(CheckedSeparator(*o->design.separator))
                                    : std::nullopt;
            const std::optional<std::string> program = SheetProgramPath();
            if (!program) {
              err << "rigel-cli: не найдена программа rigel-sheet рядом с rigel-cli\n";
              return 3;
            }
            std::vector<std::string> args = {*program, "--caller", "rigel-cli", "--design",
                                             design,   "-o",       o->output};
            if (separator)
              args.insert(args.end(), {"--separator", *separator});
            if (o->date)
              args.insert(args.end(), {"--date", *o->date});
            std::vector<char*> argv = ArgvOf(args);
            out.flush();
            err.flush();
            // The sheet program takes over this process: its output and its
            // exit code are the command's.
            execv(argv[0], argv.data());
            err << "rigel-cli: не удалось запустить " << io::ShownName(*program) << '\n';
            return 3;
          }};
}

} // namespace rigel::cli
