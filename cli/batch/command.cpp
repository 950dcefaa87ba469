#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batch/files.h"
#include "cli/batch/outputs.h"
#include "cli/batch/sheets.h"
#include "cli/check/options.h"
#include "cli/commands.h"
#include "cli/report_options.h"
#include "cli/sheet_program.h"
#include "engine/grades.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/usage_error.h"
#include "section/exposure.h"
#include "section/findings.h"
#include "section/layout.h"
#include "tables/csv_writer.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"
#include "tables/xlsx_book.h"
#include "tables/xlsx_writer.h"

namespace rigel::cli {

using namespace io;
using namespace tables;

namespace {

using namespace batch;

struct BatchOptions {
  std::string file;
  std::string gradeDefault = "400";
  std::string rowsDefault = "1";
  std::string exposure = "indoor";
  std::optional<std::string> output;
  bool excel = false;
  std::optional<std::string> xlsx;
  std::optional<std::string> sheets;
  std::optional<std::string> drawings;
  std::optional<std::string> encoding;
  std::optional<std::string> delimiter;
  bool withSp63 = false;
  codecheck::CheckRequest code;
};

constexpr const char* kPrefix = "rigel-cli: batch: ";

// Every detailing rule of SP 63.13330.2018 the section tab shows holds.
bool PassesDetailing(const RowDesign& row, section::Exposure where) {
  const section::SectionLayout layout = section::LayoutSection(row.result, row.twoRows, where);
  for (const section::Finding& f : section::CheckDetailing(layout, row.result, "."))
    if (!f.Ok)
      return false;
  return true;
}

ReadOptions ReadOptionsFrom(const BatchOptions& o) {
  ReadOptions r;
  if (o.encoding) {
    if (*o.encoding == "utf-8" || *o.encoding == "utf8")
      r.encoding = TextEncoding::Utf8;
    else if (*o.encoding == "cp1251" || *o.encoding == "windows-1251")
      r.encoding = TextEncoding::Cp1251;
    else
      throw UsageError("--encoding: «" + *o.encoding + "» — допустимо utf-8 или cp1251");
  }
  if (o.delimiter) {
    if (*o.delimiter == ";" || *o.delimiter == ",")
      r.delimiter = (*o.delimiter)[0];
    else if (*o.delimiter == "tab" || *o.delimiter == "\t")
      r.delimiter = '\t';
    else
      throw UsageError("--delimiter: «" + *o.delimiter + "» — допустимо ';', ',' или tab");
  }
  return r;
}

RowDefaults DefaultsFrom(const BatchOptions& o) {
  RowDefaults d;
  d.gradeIndex = GradeItemIndex(o.gradeDefault);
  if (d.gradeIndex < 0)
    throw UsageError("--grade-default: «" + o.gradeDefault + "» — нет в списке марок (" +
                     GradeListText() + ")");
  if (o.rowsDefault != "1" && o.rowsDefault != "2")
    throw UsageError("--rows-default: «" + o.rowsDefault + "» — допустимо только 1 или 2");
  d.rows = o.rowsDefault == "2" ? 2 : 1;
  return d;
}

// What each row is designed with.
struct RowContext {
  RowDefaults defaults;
  section::Exposure where;
  bool withSp63;
  Sp63Options sp63;
};

// One row of the batch: designed, its detailing columns and, when asked,
// its check by SP 63.
RowDesign DesignBatchRow(const CsvRecord& record, const TableHead& input, const RowContext& c) {
  RowDesign row = DesignRow(record, input.columns, input.header.size(), c.defaults);
  if (row.Ok())
    row.checks = ChecksOf(row.result, row.twoRows, c.where);
  if (row.Ok() && c.withSp63) {
    // The row's class column over --class over the grade's.
    Sp63Options options = c.sp63;
    if (row.concreteClass)
      options.concreteClass = row.concreteClass;
    row.sp63 = Sp63Of(row.input, row.result, row.twoRows, c.where, options);
  }
  return row;
}

OutputTargets TargetsFrom(const BatchOptions& o, const std::optional<std::string>& sheetProgram,
                          section::Exposure where) {
  OutputTargets t;
  // A workbook, sheets or drawings alone replace the CSV unless -o asks
  // for it too.
  if (o.output || (!o.xlsx && !o.sheets && !o.drawings))
    t.csv = o.output.value_or("-");
  t.style = o.excel ? kExcelCsv : kPlainCsv;
  t.xlsx = o.xlsx;
  t.sheets = o.sheets;
  t.drawings = o.drawings;
  t.sheetProgram = sheetProgram.value_or("");
  t.exposure = o.exposure;
  t.where = where;
  return t;
}

int RunBatch(const BatchOptions& o, std::ostream& out, std::ostream& err) {
  const ReadOptions readOptions = ReadOptionsFrom(o);
  const RowContext context{DefaultsFrom(o), ExposureFrom(o.exposure), o.withSp63,
                           Sp63OptionsFrom(o.code)};
  const section::Exposure where = context.where;

  std::optional<std::string> sheetProgram;
  if (o.sheets || o.drawings) {
    sheetProgram = SheetProgramPath();
    if (!sheetProgram) {
      err << kPrefix << "не найдена программа rigel-sheet рядом с rigel-cli\n";
      return 2;
    }
  }

  // Read in passes, never held whole: the checks that need every row
  // (the workbook's limits, the carried columns' formats) come first.
  std::optional<BatchInput> input;
  try {
    input.emplace(o.file, readOptions);
  } catch (const FileError& e) {
    err << kPrefix << e.what() << '\n';
    return 2;
  }
  if (o.xlsx && input->Rows() + 1 > kXlsxMaxRows) {
    err << kPrefix << "в книге Excel помещается не больше " << kXlsxMaxRows - 1
        << " строк расчета, а в файле " << input->Rows() << '\n';
    return 2;
  }
  const std::vector<OutputColumn> layout =
      OutputLayout(input->Head(), input->Formats(), o.withSp63);
  if (o.xlsx && layout.size() > kXlsxMaxColumns) {
    err << kPrefix << "в книге Excel помещается не больше " << kXlsxMaxColumns
        << " столбцов, а с результатами расчета их " << layout.size() << '\n';
    return 2;
  }

  // Each row is designed and written before the next is read.
  std::size_t rows = 0, failed = 0, undetailed = 0;
  try {
    BatchOutputs outputs(TargetsFrom(o, sheetProgram, where), input->Head(), layout, out);
    for (CsvRecord record; input->Next(record);) {
      const RowDesign row = DesignBatchRow(record, input->Head(), context);
      ++rows;
      failed += row.Ok() ? 0 : 1;
      undetailed += row.Ok() && !PassesDetailing(row, where) ? 1 : 0;
      outputs.Add(record, row);
    }
    outputs.Finish();
  } catch (const FileError& e) {
    err << kPrefix << e.what() << '\n';
    return 2;
  } catch (const std::runtime_error& e) {
    err << kPrefix << e.what() << '\n';
    return 1;
  }

  // Rows that fail detailing are designed all the same: they tell, not fail.
  if (undetailed > 0)
    err << kPrefix << "не проходят конструктивных проверок: " << undetailed << " из " << rows
        << '\n';
  if (failed > 0) {
    err << kPrefix << "не рассчитано строк: " << failed << " из " << rows
        << " (причины в столбце error)\n";
    return 1;
  }
  return 0;
}

} // namespace

Command AddBatchCommand(CLI::App& app) {
  auto o = std::make_shared<BatchOptions>();
  CLI::App* sub = app.add_subcommand(
      "batch", "расчет каждого ригеля из файла CSV (одна строка — один ригель)");
  sub->footer("Столбцы узнаются по заголовку без учета регистра и пробелов:\n"
              "  длина      length_cm, «Пролет, см» или «Длина, см» (обязателен)\n"
              "  нагрузка   load_kn или «Нагрузка, кН/м» (обязателен)\n"
              "  марка      grade или «Марка бетона» (150, 200, 250, 300, 350, 400)\n"
              "  ряды       rows, «Рядов» или «Ряды» (1 или 2)\n"
              "  класс      class или «Класс бетона» (B10…B40, для проверки по СП 63)\n"
              "Остальные столбцы (марка балки, этаж…) переносятся в вывод на своих местах.\n"
              "Кодировка: UTF-8 (с BOM или без) или Windows-1251; строка «sep=;» Excel\n"
              "учитывается; разделитель ';', ',' или табуляция определяется по заголовку.\n"
              "Код выхода: 0 — рассчитаны все строки, 1 — не все (см. столбец error),\n"
              "2 — ошибка в командной строке или файл не прочитать.\n");
  // The positional is named in the usage line and in CLI11's messages: in Russian.
  sub->add_option("ФАЙЛ", o->file, "файл CSV или - для стандартного ввода")
      ->required()
      ->type_name("ФАЙЛ|-");
  sub->add_option("--grade-default", o->gradeDefault, "марка бетона для строк без марки")
      ->capture_default_str()
      ->type_name("МАРКА");
  sub->add_option("--rows-default", o->rowsDefault, "рядов арматуры для строк без рядов")
      ->capture_default_str()
      ->type_name("1|2");
  sub->add_option("--exposure", o->exposure, ExposureHelp())
      ->capture_default_str()
      ->type_name("УСЛОВИЯ");
  sub->add_option("-o,--output", o->output, "записать CSV в файл (- — стандартный вывод)")
      ->type_name("ФАЙЛ");
  sub->add_flag("--excel", o->excel,
                "CSV для русского Excel: UTF-8 с BOM, ';', десятичная запятая, CRLF");
  sub->add_option("--xlsx", o->xlsx,
                  "записать книгу Excel (.xlsx); CSV тогда пишется только с -o")
      ->type_name("ФАЙЛ");
  sub->add_option("--sheets", o->sheets,
                  "расчетные листы всех рассчитанных строк в один PDF (заголовок — марка "
                  "балки); CSV тогда пишется только с -o")
      ->type_name("ФАЙЛ.pdf");
  sub->add_option("--drawings", o->drawings,
                  "рабочие чертежи (A3) всех рассчитанных строк в один PDF; CSV тогда "
                  "пишется только с -o")
      ->type_name("ФАЙЛ.pdf");
  sub->add_option("--encoding", o->encoding,
                  "кодировка файла: utf-8 или cp1251 (по умолчанию определяется)")
      ->type_name("КОДИРОВКА");
  sub->add_option("--delimiter", o->delimiter,
                  "разделитель полей: ';', ',' или tab (по умолчанию по заголовку)")
      ->type_name("C");
  sub->add_flag("--with-sp63", o->withSp63,
                "добавить столбцы проверки по СП 63.13330.2018 (как у table --with-sp63)");
  AddCheckOptions(*sub, o->code);
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunBatch(*o, out, err); }};
}

} // namespace rigel::cli
