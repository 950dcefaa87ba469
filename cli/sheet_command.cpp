#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/sheet_program.h"
#include "cli/usage_error.h"
#include "engine/grades.h"

namespace rigel::cli {

namespace {

struct SheetOptions {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> gradeText;
  std::string rows = "1";
  std::string exposure = "indoor";
  std::optional<std::string> title;
  std::optional<std::string> separator;
  std::optional<std::string> date;
  std::string output;
};

// The design as one JSON object, the form the sheet program reads.
std::string DesignJson(const SheetOptions& o) {
  nlohmann::ordered_json j;
  j["length_cm"] = ParseIntOption("--length", o.length);
  j["load_kn"] = ParseIntOption("--load", o.load);
  if (o.grade) {
    const std::int32_t index = GradeItemIndex(*o.grade);
    if (index < 0)
      throw UsageError("--grade: «" + *o.grade +
                       "» — нет в списке марок (150, 200, 250, 300, 350, 400)");
    j["grade_index"] = index;
    j["grade_text"] = *o.grade;
  } else {
    j["grade_index"] = -1;
    j["grade_text"] = o.gradeText.value_or("400");
  }
  if (o.rows != "1" && o.rows != "2")
    throw UsageError("--rows: «" + o.rows + "» — допустимо только 1 или 2");
  j["rows"] = o.rows == "2" ? 2 : 1;
  if (o.exposure != "indoor" && o.exposure != "humid" && o.exposure != "outdoor" &&
      o.exposure != "ground")
    throw UsageError("--exposure: «" + o.exposure +
                     "» — допустимо indoor, humid, outdoor или ground");
  j["exposure"] = o.exposure;
  if (o.title)
    j["title"] = *o.title;
  // Invalid UTF-8 in a title becomes U+FFFD rather than a failed run.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Command AddSheetCommand(CLI::App& app) {
  auto o = std::make_shared<SheetOptions>();
  CLI::App* sub = app.add_subcommand(
      "sheet", "расчетный лист A4: исходные данные, ход расчета, отчет (PDF, SVG или PNG)");
  sub->add_option("--length", o->length, "длина балки, см (120…1200)")
      ->capture_default_str()
      ->type_name("СМ");
  sub->add_option("--load", o->load, "нагрузка, кН на погонный метр (1…1000)")
      ->capture_default_str()
      ->type_name("КН");
  auto* grade = sub->add_option("--grade", o->grade,
                                "марка бетона из списка: 150, 200, 250, 300, 350, 400")
                    ->type_name("МАРКА");
  auto* gradeText = sub->add_option("--grade-text", o->gradeText,
                                    "текст в поле марки без выбора из списка (по умолчанию "
                                    "«400»; расчет ведется с Rb = 15,3 МПа)")
                        ->type_name("ТЕКСТ");
  grade->excludes(gradeText);
  sub->add_option("--rows", o->rows, "рядов арматуры: 1 или 2")
      ->capture_default_str()
      ->type_name("1|2");
  sub->add_option("--exposure", o->exposure,
                  "условия для защитного слоя: indoor, humid, outdoor, ground")
      ->capture_default_str()
      ->type_name("УСЛОВИЯ");
  sub->add_option("--title", o->title, "наименование объекта в заголовке листа")
      ->type_name("ТЕКСТ");
  sub->add_option("--separator", o->separator,
                  "десятичный разделитель (по умолчанию из региональных настроек)")
      ->type_name("C");
  sub->add_option("--date", o->date, "дата в заголовке (по умолчанию сегодня)")
      ->type_name("ТЕКСТ");
  sub->add_option("-o,--output", o->output,
                  "файл .pdf, .svg или .png (по расширению); - пишет PDF в stdout")
      ->required()
      ->type_name("ФАЙЛ");

  return {sub, [o](std::ostream& out, std::ostream& err) {
            const std::string design = DesignJson(*o);
            if (o->separator && o->separator->empty())
              throw UsageError("--separator: пустой разделитель");
            const std::optional<std::string> program = SheetProgramPath();
            if (!program) {
              err << "rigel-cli: не найдена программа rigel-sheet рядом с rigel-cli\n";
              return 3;
            }
            std::vector<std::string> args = {*program, "--caller", "rigel-cli", "--design",
                                             design,   "-o",       o->output};
            if (o->separator)
              args.insert(args.end(), {"--separator", *o->separator});
            if (o->date)
              args.insert(args.end(), {"--date", *o->date});
            std::vector<char*> argv;
            for (std::string& a : args)
              argv.push_back(a.data());
            argv.push_back(nullptr);
            out.flush();
            err.flush();
            // The sheet program takes over this process: its output and its
            // exit code are the command's.
            execv(argv[0], argv.data());
            err << "rigel-cli: не удалось запустить " << *program << '\n';
            return 3;
          }};
}

} // namespace rigel::cli
