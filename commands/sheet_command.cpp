#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "codecheck/request.h"
#include "commands/check/options.h"
#include "commands/commands.h"
#include "commands/design/options.h"
#include "commands/report_options.h"
#include "commands/sheet_program.h"
#include "commands/title_options.h"
#include "engine/format.h"
#include "io/error_text.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "sheet/design_line.h"
#include "sheet/note.h"

namespace rigel::cli {

using namespace io;

namespace {

struct SheetOptions {
  ReportOptions design;
  codecheck::CheckRequest check;
  bool byCode = false;
  bool withOriginal = false;
  SpaceTexts space; // with the design's slab and compression bars
  std::optional<std::string> alternatives;
  std::optional<std::string> project;
  std::optional<std::string> title;
  std::optional<std::string> date;
  drawings::TitleFields block; // code, author, checker
  std::string output;
};

// The design by the code as the note of its section: the design's loads,
// split or one figure with a fraction, in the check's options the note
// reads, and the sections it weighed; the original method's input takes
// the load in whole kilonewtons.
std::string ByCodeJson(const SheetOptions& o, const drawings::TitleFields& block,
                       std::string& error) {
  if (o.design.grade && o.check.Class)
    throw io::UsageError("--grade несовместим с --class при --by-code");
  // --crossbar-spacing is the slab's.
  SpaceTexts space = o.space;
  space.slab.CrossbarSpacing = o.check.CrossbarSpacing;
  codecheck::CheckRequest code = o.check;
  code.CrossbarSpacing.reset();
  DesignTexts texts{o.design.length,
                    o.design.load,
                    o.design.grade,
                    o.design.separator,
                    o.design.exposure,
                    code,
                    space,
                    o.alternatives.value_or(std::to_string(sheet::kNoteAlternatives)),
                    o.design.loadGiven,
                    o.project};
  const DesignReading reading = ReadDesign(texts);
  const codecheck::LoadInput& loads = reading.inputs.Loads;
  const bool oneFigure = loads.Form == codecheck::LoadForm::OneFigure;
  if (o.withOriginal && !oneFigure)
    throw io::UsageError("--with-original: исходная методика подбирает сечение по одной "
                         "нагрузке --load, а не по заданной раздельно или с перекрытия");
  if (o.withOriginal && loads.LoadKnM != std::floor(loads.LoadKnM))
    throw io::UsageError("--with-original: исходная методика принимает нагрузку в целых кН "
                         "(--load " +
                         (o.project ? RoundStr(loads.LoadKnM, 3, ".") : o.design.load) + ")");
  ReportOptions whole = o.design;
  if (oneFigure)
    whole.load = std::to_string(std::lround(loads.LoadKnM));
  // A project's inputs are its own: its span, exposure, materials and loads.
  std::string exposure = o.design.exposure;
  if (o.project) {
    whole.length = std::to_string(reading.inputs.LengthCm);
    exposure = section::ExposureName(reading.inputs.Where);
  }
  const TRigelInput input = InputFrom(whole);
  const DesignOrError design = DesignOf(reading);
  if (!design.Result) {
    error = design.Error;
    return {};
  }
  codecheck::CheckRequest check = codecheck::NamingSection(
      o.project ? codecheck::RequestOf(reading.inputs) : code, design.Result->Section);
  if (oneFigure && !o.project)
    check.Load = o.design.load;
  sheet::NoteOptions note;
  note.Designed = true;
  note.WithOriginal = o.withOriginal;
  note.Alternatives = sheet::NoteAlternativesOf(design.Result->Alternatives);
  return sheet::SheetDesignJson(input, TwoRows(o.design.rows), exposure, o.title, check, block,
                                note);
}

// The note of a section of the user's own: its options, loads among them,
// read as check reads them.
std::string GivenSectionJson(const SheetOptions& o, const drawings::TitleFields& block,
                             std::string& error) {
  const SectionReading r = ReadSection(o.design, o.check);
  const SectionOrError chosen = SectionOf(r);
  if (!chosen.Section) {
    error = chosen.Error;
    return {};
  }
  TRigelInput input = r.input;
  const codecheck::LoadInput& loads = chosen.Section->Loads;
  if (o.design.loadGiven && loads.Form == codecheck::LoadForm::OneFigure)
    input.LoadKn = static_cast<std::int32_t>(std::lround(loads.LoadKnM));
  return sheet::SheetDesignJson(input, r.twoRows, o.design.exposure, o.title, r.request, block,
                                sheet::NoteOptions{});
}

// The design as the sheet program reads it; the options judged as report,
// section, check and design judge them. Empty with the line in error when
// no section comes of them.
std::string DesignJson(const SheetOptions& o, std::string& error) {
  if (o.withOriginal && o.check.Section)
    throw io::UsageError("--with-original: у заданного сечения (--section) нет расчета по "
                         "исходной методике");
  if (o.withOriginal && !o.byCode)
    throw io::UsageError("--with-original: только вместе с --by-code");
  drawings::TitleFields block = o.block;
  block.Date = o.date.value_or("");
  if (o.byCode)
    return ByCodeJson(o, block, error);
  if (o.check.Section)
    return GivenSectionJson(o, block, error);
  // The original method's own section keeps its sheet.
  RefuseSplitForTheOriginalMethod(o.check);
  const TRigelInput input = InputFrom(o.design);
  const section::Exposure where = ExposureFrom(o.design.exposure);
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      o.check, codecheck::DesignFrame(input, where), SeparatorFrom(o.design));
  if (!s)
    throw io::UsageError(s.Error);
  return sheet::SheetDesignJson(input, TwoRows(o.design.rows), o.design.exposure, o.title,
                                o.check, block);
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
  AddSpaceOptions(*sub, o->space, byCode);
  sub->add_option("--alternatives", o->alternatives,
                  "с --by-code: столько вариантов в таблице записки (1…" +
                      std::to_string(codecheck::kMaxAlternatives) + ", по умолчанию " +
                      std::to_string(sheet::kNoteAlternatives) + "; 1 — без таблицы)")
      ->type_name("N")
      ->needs(byCode);
  // A project gives the inputs; the space, the listing and the sheet's own
  // options stay the command's.
  AddProjectOption(*sub, o->project,
                   {"--by-code", "--steel-price", "--formwork-price", "--min-width", "--width",
                    "--max-height", "--allow-over-reinforced", "--slab-thickness",
                    "--flange-width", "--crossbar-spacing", "--compression-bars",
                    "--alternatives", "--separator"});
  sub->get_option("--project")->needs(byCode);
  // The design by the code builds a section of its own, with the slab its
  // options give.
  for (const char* own :
       {"--section", "--rows", "--grade-text", "--flange", "--top-bars", "--top-steel"})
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
