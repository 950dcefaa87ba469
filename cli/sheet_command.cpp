#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/check/options.h"
#include "cli/commands.h"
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
  std::optional<std::string> title;
  std::optional<std::string> date;
  drawings::TitleFields block; // code, author, checker
  std::string output;
};

// The design as the sheet program reads it; the options judged as report,
// section and check judge them.
std::string DesignJson(const SheetOptions& o) {
  if (!o.check.Section)
    RefuseSplitForTheOriginalMethod(o.check);
  const TRigelInput input = InputFrom(o.design);
  const bool twoRows = TwoRows(o.design.rows);
  const section::Exposure where = ExposureFrom(o.design.exposure);
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      o.check, codecheck::DesignFrame(input, where), SeparatorFrom(o.design));
  if (!s)
    throw io::UsageError(s.Error);
  drawings::TitleFields block = o.block;
  block.Date = o.date.value_or("");
  return sheet::SheetDesignJson(input, twoRows, o.design.exposure, o.title, o.check, block);
}

} // namespace

Command AddSheetCommand(CLI::App& app) {
  auto o = std::make_shared<SheetOptions>();
  CLI::App* sub = app.add_subcommand(
      "sheet", "расчетный лист A4: исходные данные, ход расчета, отчет и проверка по "
               "СП 63.13330.2018 (PDF, SVG или PNG)");
  AddReportOptions(*sub, o->design);
  AddCheckOptions(*sub, o->check, {true, "проверить", nullptr, true});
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
            const std::string design = DesignJson(*o);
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
