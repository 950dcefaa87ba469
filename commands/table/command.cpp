/*
 * Registers the table subcommand, which computes designs over ranges of lengths, loads, grades and
 * row counts. It writes them as CSV, as CSV for Excel, or as an xlsx workbook. RunTable first
 * builds a TablePlan and checks the thread count, the workbook target and the row count, so usage
 * errors are thrown before any output. A TableWriter then runs the plan on the chosen number of
 * threads and hands rows to a sink. The sink decides where the bytes go: a workbook, an atomic
 * file, the process's own output buffer, or a plain stream. A progress bar on err counts the
 * designs.
 */
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "commands/commands.h"
#include "commands/report_options.h"
#include "commands/table/plan.h"
#include "commands/workbook_target.h"
#include "io/atomic_file.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "io/progress_bar.h"
#include "io/usage_error.h"
#include "section/exposure.h"
#include "tables/table_sinks.h"
#include "tables/table_writer.h"
#include "tables/xlsx_book.h"

namespace rigel::cli {

using namespace io;
using namespace tables;

namespace {

// Every value is checked before the first byte is written.
int RunTable(const TableOptions& o, std::ostream& out, std::ostream& err) {
  const TablePlan plan = PlanFrom(o);
  const int threads = ThreadCount(o.threads);
  // --progress forces the bar and --no-progress suppresses it. Otherwise the bar appears only when
  // err is the real std::cerr and descriptor 2 is a terminal, so redirected or substituted streams
  // get no bar.
  const bool showProgress =
      o.progress || (!o.noProgress && &err == &std::cerr && ::isatty(2) == 1);

  CheckWorkbookTarget(o.xlsx);
  // The number of designs is the count of pairs times the designs per pair. For example, 200 pairs
  // with 6 designs each gives 1200 designs.
  const std::size_t designs = plan.Pairs() * plan.DesignsPerPair();
  // One workbook row is taken by the header, hence designs + 1, and the message reports the limit
  // less that row.
  if (o.xlsx && designs + 1 > kXlsxMaxRows)
    throw UsageError("--xlsx: в таблице " + std::to_string(designs) +
                     " строк расчета, а в книге Excel помещается не больше " +
                     std::to_string(kXlsxMaxRows - 1) + "; сузьте диапазоны");
  ProgressBar bar(err, showProgress, static_cast<std::uint64_t>(designs));
  TableWriter writer(plan, threads);
  if (o.xlsx) {
    try {
      XlsxTableSink book(*o.xlsx, plan.withChecks, plan.withSp63);
      const int code = writer.Run(book, err, bar);
      // Only a zero run code commits the book.
      if (code == 0)
        book.Commit();
      return code;
    } catch (const std::runtime_error& e) {
      err << "rigel-cli: table: " << e.what() << '\n';
      return 1;
    }
  }

  // A named file is complete or not written; the process's own stdout is
  // written past its buffer, anything else as a stream.
  std::optional<AtomicFile> file;
  std::unique_ptr<Sink> sink;
  // Both "-" and an absent --output mean standard output.
  if (o.output && *o.output != "-") {
    file.emplace(*o.output);
    if (!file->Ok()) {
      err << "rigel-cli: table: " << file->Error() << '\n';
      return 1;
    }
    sink = std::make_unique<FileSink>(*file);
  } else if (auto* buffer = dynamic_cast<OutputBuffer*>(out.rdbuf())) {
    out.flush();
    sink = std::make_unique<BufferSink>(*buffer);
  } else {
    sink = std::make_unique<StreamSink>(out);
  }
  int code = 0;
  if (o.excel) {
    // The Excel format wraps whichever sink was chosen, so it reaches a file, a buffer or a stream
    // alike.
    ExcelCsvSink excel(*sink);
    code = writer.Run(excel, err, bar);
  } else {
    code = writer.Run(*sink, err, bar);
  }
  // The file is committed only after a successful run. A failed commit turns 0 into 1, while a
  // nonzero run code is returned unchanged and the file is left uncommitted.
  if (code == 0 && file && !file->Commit()) {
    err << "rigel-cli: table: " << file->Error() << '\n';
    return 1;
  }
  return code;
}

} // namespace

Command AddTableCommand(CLI::App& app) {
  // Shared so that the callback can use the options CLI11 fills during parsing.
  auto o = std::make_shared<TableOptions>();
  CLI::App* sub = app.add_subcommand(
      "table", "таблица CSV: расчет для каждой длины, нагрузки, марки и рядов диапазонов");
  sub->add_option("--length", o->length, "длины балки, см: ОТ:ДО[:ШАГ] в пределах 120…1200")
      ->required()
      ->type_name("ОТ:ДО[:ШАГ]");
  sub->add_option("--load", o->load, "нагрузки, кН/м: ОТ:ДО[:ШАГ] в пределах 1…1000")
      ->required()
      ->type_name("ОТ:ДО[:ШАГ]");
  sub->add_option("--grade", o->grade, "марка бетона из списка или all (все шесть)")
      ->capture_default_str()
      ->type_name("МАРКА|all");
  sub->add_option("--rows", o->rows, "рядов арматуры: 1, 2 или all")
      ->capture_default_str()
      ->type_name("1|2|all");
  sub->add_option("--threads", o->threads, "число потоков (по умолчанию по числу ядер)")
      ->type_name("N");
  auto* progress = sub->add_flag("--progress", o->progress, "показывать ход расчета в stderr");
  auto* noProgress = sub->add_flag("--no-progress", o->noProgress,
                                   "не показывать ход расчета (по умолчанию он виден, "
                                   "только когда stderr — терминал)");
  progress->excludes(noProgress);
  auto* excel =
      sub->add_flag("--excel", o->excel,
                    "CSV для русского Excel: UTF-8 с BOM, ';', десятичная запятая, CRLF");
  auto* xlsx =
      sub->add_option("--xlsx", o->xlsx,
                      "записать книгу Excel (.xlsx) вместо CSV (не больше 1048575 строк)")
          ->type_name("ФАЙЛ");
  // --xlsx writes its own file, so both the Excel CSV flag and -o are excluded alongside it.
  excel->excludes(xlsx);
  sub->add_option("-o,--output", o->output, "записать CSV в файл (- — стандартный вывод)")
      ->type_name("ФАЙЛ")
      ->excludes(xlsx);
  sub->add_flag("--with-checks", o->withChecks,
                "добавить столбцы проверок конструирования: bars_fit, rows_needed, "
                "centroid_depth_needed, reinforcement_ratio, stirrups_ok");
  sub->add_option("--exposure", o->exposure, ExposureHelp() + "; для столбцов проверок")
      ->capture_default_str()
      ->type_name(section::ExposureNames("|", "|"));
  sub->add_flag("--with-sp63", o->withSp63,
                "добавить столбцы проверки по СП 63.13330.2018: sp63_bending_util, "
                "sp63_shear_util (наибольшее из трех использований по поперечной силе), "
                "sp63_crack_long_mm, sp63_crack_short_mm, sp63_deflection_mm, "
                "sp63_deflection_limit_mm, sp63_ok");
  AddCheckOptions(*sub, o->code, {true, {}, nullptr, true});

  return {sub, [o](std::ostream& out, std::ostream& err) { return RunTable(*o, out, err); }};
}

} // namespace rigel::cli
