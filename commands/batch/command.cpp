#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "codecheck/design_parse.h"
#include "commands/batch/files.h"
#include "commands/batch/outputs.h"
#include "commands/batch/sheets.h"
#include "commands/cage_option.h"
#include "commands/check/options.h"
#include "commands/commands.h"
#include "commands/design/options.h"
#include "commands/report_options.h"
#include "commands/sheet_program.h"
#include "commands/workbook_target.h"
#include "drawings/file_format.h"
#include "engine/format.h"
#include "engine/grades.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/progress_bar.h"
#include "io/usage_error.h"
#include "section/exposure.h"
#include "section/findings.h"
#include "section/layout.h"
#include "sheet/note.h"
#include "tables/csv_writer.h"
#include "tables/list_schedule.h"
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
  std::optional<std::string> sheet;
  bool withSp63 = false;
  bool byCode = false;
  bool schedule = false;
  std::string cage;
  codecheck::CheckRequest code;
  SpaceTexts space;
  std::optional<std::string> alternatives;
  bool progress = false;
  bool noProgress = false;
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
  d.gradeIndex = MarkedGradeItemIndex(o.gradeDefault);
  if (d.gradeIndex < 0)
    throw UsageError("--grade-default: «" + o.gradeDefault + "» — нет в списке марок (" +
                     GradeListText() + ")");
  if (o.rowsDefault != "1" && o.rowsDefault != "2")
    throw UsageError("--rows-default: «" + o.rowsDefault + "» — допустимо только 1 или 2");
  d.rows = o.rowsDefault == "2" ? 2 : 1;
  d.byCode = o.byCode;
  d.splitLoads = o.byCode;
  return d;
}

// The outputs, before anything is read or designed: one stream cannot take
// two of them, and the pages go into one PDF (or to standard output). The
// workbook is always a named file ("-" too).
void CheckOutputs(const BatchOptions& o) {
  CheckWorkbookTarget(o.xlsx);
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"-o", &o.output}, {"--sheets", &o.sheets}, {"--drawings", &o.drawings}};
  const char* onStdout = nullptr;
  for (const auto& [name, value] : outputs) {
    if (!*value || **value != "-")
      continue;
    if (onStdout != nullptr)
      throw UsageError(std::string(name) + " -: в стандартный вывод уже пишет " + onStdout +
                       " - (укажите файл)");
    onStdout = name;
  }
  for (const auto& [name, value] : {outputs[1], outputs[2]})
    if (*value && drawings::DrawingFormatOf(**value) != drawings::DrawingFormat::Pdf)
      throw UsageError(std::string(name) + ": «" + **value +
                       "» — нужен файл .pdf или - для стандартного вывода");
}

// The check's options with the row's class column over --class.
Sp63Options RowOptions(const RowDesign& row, const Sp63Options& options) {
  Sp63Options o = options;
  if (row.concreteClass)
    o.concreteClass = row.concreteClass;
  if (row.loads)
    o.loads = *row.loads;
  if (row.ownSlab) {
    o.slab = row.slab;
    o.topBars = row.topBars;
  }
  return o;
}

// The space with the row's own width and height cap over the options'.
codecheck::DesignSpace RowSpace(const RowDesign& row, codecheck::DesignSpace space) {
  if (row.widthMm)
    space.WidthMm = row.widthMm;
  if (row.maxHeightMm)
    space.MaxHeightMm = row.maxHeightMm;
  return space;
}

// The check's options of every row. A list's loads differ row by row: given
// split they are its columns, and the command gives only their factors.
Sp63Options BatchSp63Options(const BatchOptions& o) {
  if (!o.byCode)
    return Sp63OptionsFrom(o.code);
  const std::pair<const char*, const std::optional<std::string>*> split[] = {
      {"--permanent", &o.code.Permanent},
      {"--live", &o.code.Live},
      {"--slab-permanent", &o.code.SlabPermanent},
      {"--slab-live", &o.code.SlabLive},
      {"--tributary", &o.code.Tributary}};
  for (const auto& [name, text] : split)
    if (*text)
      throw UsageError(std::string(name) + ": «" + **text +
                       "» — в списке нагрузка раздельно и с перекрытия задается в строках: "
                       "столбцы permanent, live, slab_permanent, slab_live, tributary");
  if (const auto factors = codecheck::SplitLoadFactors(o.code); !factors)
    throw UsageError(factors.Error);
  codecheck::CheckRequest common = o.code;
  common.PermanentFactor.reset();
  common.LiveFactor.reset();
  common.LiveLongShare.reset();
  return Sp63OptionsFrom(common);
}

// Each designed row by the code, on every core: a row's search is tens of
// milliseconds where the original method's is microseconds. A row no
// candidate passes is not designed: its error names the check that fails
// closest and the section.
// The progress line counts the rows done from `before` on, redrawn by this
// thread alone.
void DesignRowsByCode(std::vector<RowDesign>& rows, section::Exposure where,
                      const Sp63Options& sp63, const codecheck::DesignSpace& space,
                      int alternatives, ProgressBar& progress, std::size_t before) {
  const std::size_t threads = std::max<std::size_t>(
      1, std::min<std::size_t>(std::thread::hardware_concurrency(), rows.size()));
  std::atomic<std::size_t> done{0};
  const auto work = [&](std::size_t first) {
    for (std::size_t i = first; i < rows.size(); i += threads) {
      RowDesign& row = rows[i];
      if (row.Ok()) {
        row.byCode = CodeDesignOf(row.input, where, RowOptions(row, sp63), RowSpace(row, space),
                                  alternatives);
        row.sp63 = row.byCode->sp63;
      }
      const std::size_t now = done.fetch_add(1, std::memory_order_relaxed) + 1;
      if (first == 0)
        progress.Update(before + now);
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t)
    pool.emplace_back(work, t);
  work(0);
  for (std::thread& t : pool)
    t.join();
  for (RowDesign& row : rows)
    if (row.byCode && !row.byCode->found) {
      row.note.clear();
      row.error = "строка " + std::to_string(row.line) + ": " + row.byCode->failure;
    }
}

// The row's loads as the check's options: its own columns (split, from
// the slab, its class of consequences) with the command's factors, or the
// command's loads on its one figure.
codecheck::CheckRequest RowLoadRequest(const RowDesign& row,
                                       const codecheck::CheckRequest& code) {
  codecheck::CheckRequest r = row.loadCells;
  r.NoSelfWeight = code.NoSelfWeight;
  if (!r.ConsequenceClass)
    r.ConsequenceClass = code.ConsequenceClass;
  if (row.SplitLoad()) {
    r.PermanentFactor = code.PermanentFactor;
    r.LiveFactor = code.LiveFactor;
    r.LiveLongShare = code.LiveLongShare;
  } else {
    r.LoadFactor = code.LoadFactor;
    r.LongTermShare = code.LongTermShare;
  }
  return r;
}

// The check page of each row's sheet: the check's options, the row's class,
// and by the code the section it chose, given as that section, with the
// row's loads.
std::optional<codecheck::CheckRequest> CheckPageOf(const BatchOptions& o,
                                                   const RowDesign& row) {
  if (!o.withSp63 && !o.byCode)
    return std::nullopt;
  codecheck::CheckRequest r = o.code;
  if (row.concreteClass)
    r.Class = std::string(codecheck::ConcreteOf(*row.concreteClass).Name);
  if (!(row.byCode && row.byCode->found))
    return r;
  r = codecheck::NamingSection(std::move(r), row.byCode->section);
  using Request = codecheck::CheckRequest;
  const Request loads = RowLoadRequest(row, o.code);
  for (std::optional<std::string> Request::*field :
       {&Request::Load, &Request::LongTermShare, &Request::LoadFactor, &Request::Permanent,
        &Request::Live, &Request::PermanentFactor, &Request::LiveFactor,
        &Request::LiveLongShare, &Request::SlabPermanent, &Request::SlabLive,
        &Request::Tributary, &Request::ConsequenceClass})
    r.*field = loads.*field;
  return r;
}

// The section a designed row's drawing and schedule show: the code's, or
// the original method's with the check's options as drawing applies them.
std::optional<codecheck::GivenSection> SectionOfRow(const BatchOptions& o, const RowDesign& row,
                                                    section::Exposure where,
                                                    const Sp63Options& sp63) {
  if (!row.Ok())
    return std::nullopt;
  if (o.byCode)
    return row.byCode && row.byCode->found ? std::optional(row.byCode->section) : std::nullopt;
  return Sp63SectionOf(row.input, row.result, row.twoRows, where, RowOptions(row, sp63));
}

// What each row is designed with.
struct RowContext {
  RowDefaults defaults;
  section::Exposure where;
  bool withSp63, byCode;
  Sp63Options sp63;
  const codecheck::CheckRequest& code;
  codecheck::DesignSpace space;
};

// The row's loads (RowLoadRequest). A value the check refuses is the
// row's error, naming the column where the check's line names the option.
void ReadRowLoads(RowDesign& row, const TableHead& input, const RowContext& c) {
  if (!row.SplitLoad() && !row.loadCells.ConsequenceClass)
    return; // the command's, as read once
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      RowLoadRequest(row, c.code), codecheck::DesignFrame(row.input, c.where), ".");
  if (s) {
    row.loads = s->Loads;
    return;
  }
  const std::pair<std::string_view, std::optional<std::size_t>> columns[] = {
      {"--permanent", input.columns.permanent},
      {"--live", input.columns.live},
      {"--slab-permanent", input.columns.slabPermanent},
      {"--slab-live", input.columns.slabLive},
      {"--tributary", input.columns.tributary},
      {"--consequence-class", input.columns.consequenceClass}};
  std::string line = s.Error;
  for (const auto& [option, column] : columns)
    if (column && line.starts_with(std::string(option) + ":")) {
      line = input.header[*column] + line.substr(option.size());
      break;
    }
  row.note.clear();
  row.error = "строка " + std::to_string(row.line) + ": " + line;
}

bool HasSlabCells(const RowDesign& row) {
  const codecheck::SlabTexts& t = row.slabCells;
  return t.Thickness || t.FlangeWidth || t.CrossbarSpacing || row.topBarsCell;
}

void RowError(RowDesign& row, const std::string& line) {
  row.note.clear();
  row.error = "строка " + std::to_string(row.line) + ": " + line;
}

// The row's slab and top bars columns in place of the command's: by the
// code the slab its candidates are cast with (the top bars are the
// design's to choose), with the check of SP 63 the flange and top bars of
// the original method's section. A value that cannot be built is the row's
// error, naming the column.
void ReadRowSlab(RowDesign& row, const TableHead& input, const RowContext& c) {
  if (!HasSlabCells(row))
    return;
  const ColumnMap& m = input.columns;
  const auto header = [&](std::optional<std::size_t> column, std::string_view option) {
    return column ? input.header[*column] : std::string(option);
  };
  const std::string width = header(m.flangeWidth, "flange_width");
  const std::string thickness = header(m.slabThickness, "slab_thickness");
  const std::string spacing = header(m.crossbarSpacing, "crossbar_spacing");
  const std::string top = header(m.topBars, "top_bars");
  row.ownSlab = true;
  if (c.byCode) {
    if (row.topBarsCell) {
      RowError(row, top + ": «" + *row.topBarsCell +
                        "» — при подборе сжатую арматуру выбирает подбор (--compression-bars)");
      return;
    }
    const codecheck::Parsed<std::optional<codecheck::Flange>> slab = codecheck::ParseDesignSlab(
        row.slabCells, RowSpace(row, c.space), {thickness, width, spacing});
    if (slab)
      row.slab = *slab;
    else
      RowError(row, slab.Error);
    return;
  }
  codecheck::CheckRequest r = c.code;
  const codecheck::SlabTexts& t = row.slabCells;
  // As by the code, a slab given by its spacing alone is as wide as it.
  const std::optional<std::string> built = t.FlangeWidth ? t.FlangeWidth : t.CrossbarSpacing;
  if (t.Thickness || t.FlangeWidth) {
    if (!t.Thickness || !built) {
      RowError(row, (t.Thickness ? thickness : width) + " задается вместе с " +
                        (t.Thickness ? width + " или " + spacing : thickness));
      return;
    }
    r.Flange = *built + "x" + *t.Thickness;
  }
  if (t.CrossbarSpacing)
    r.CrossbarSpacing = t.CrossbarSpacing;
  if (row.topBarsCell)
    r.TopBars = row.topBarsCell;
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      r, Sp63SectionOf(row.input, row.result, row.twoRows, c.where, RowOptions(row, c.sp63)),
      ".");
  if (!s) {
    std::string line = s.Error;
    const std::pair<std::string_view, std::string> named[] = {
        {"--flange", width + " × " + thickness},
        {"--crossbar-spacing", spacing},
        {"--top-bars", top}};
    for (const auto& [option, column] : named)
      if (line.starts_with(std::string(option) + ":")) {
        line = column + line.substr(option.size());
        break;
      }
    RowError(row, line);
    return;
  }
  row.slab = s->Slab;
  row.topBars = s->TopBars;
}

// A slab or compression bars that cannot stand on the row's section make
// the row's error, naming the option as check does.
void RefuseSlabOnRow(RowDesign& row, const RowContext& c) {
  if ((!c.sp63.slab && !c.sp63.topBars) || row.ownSlab)
    return;
  const codecheck::Parsed<codecheck::GivenSection> s = codecheck::RequestedSection(
      c.code,
      Sp63SectionOf(row.input, row.result, row.twoRows, c.where, RowOptions(row, c.sp63)), ".");
  if (!s) {
    row.note.clear();
    row.error = "строка " + std::to_string(row.line) + ": " + s.Error;
  }
}

// One row of the batch by the original method: designed, its detailing
// columns and, when asked, its check by SP 63. By the code, the original
// method's section is only the sheet's first page: its detailing is not
// the list's (DesignRowsByCode does the rest).
RowDesign DesignBatchRow(const CsvRecord& record, const TableHead& input, const RowContext& c) {
  RowDesign row = DesignRow(record, input.columns, input.header.size(), c.defaults);
  if (row.Ok() && (c.withSp63 || c.byCode))
    ReadRowLoads(row, input, c);
  if (row.Ok() && (c.withSp63 || c.byCode))
    ReadRowSlab(row, input, c);
  if (row.Ok() && !c.byCode)
    row.checks = ChecksOf(row.result, row.twoRows, c.where);
  if (row.Ok() && c.withSp63 && !c.byCode)
    RefuseSlabOnRow(row, c);
  if (row.Ok() && c.withSp63 && !c.byCode)
    row.sp63 = Sp63Of(row.input, row.result, row.twoRows, c.where, RowOptions(row, c.sp63));
  return row;
}

// Rows are read, designed and written this many at a time: enough for
// the design by the code to keep every core busy, little to hold.
constexpr std::size_t kRowsAtOnce = 1024;

// By the code --crossbar-spacing is the designed slab's, not a given
// section's.
BatchOptions SlabSpacingByCode(BatchOptions o) {
  if (o.byCode && o.code.CrossbarSpacing) {
    o.space.slab.CrossbarSpacing = o.code.CrossbarSpacing;
    o.code.CrossbarSpacing.reset();
  }
  return o;
}

int RunBatch(const BatchOptions& given, std::ostream& out, std::ostream& err) {
  const BatchOptions o = SlabSpacingByCode(given);
  const ReadOptions readOptions = ReadOptionsFrom(o);
  const drawings::CageKind cage = CageOf(o.cage);
  const RowDefaults defaults = DefaultsFrom(o);
  const section::Exposure where = ExposureFrom(o.exposure);
  const Sp63Options sp63 = BatchSp63Options(o);
  const codecheck::DesignSpace space = SpaceFrom(o.space);
  // The sections each row's note lists: only notes weigh them.
  const int alternatives =
      !o.sheets ? 1
      : o.alternatives
          ? Checked(codecheck::ParseAlternatives("--alternatives", *o.alternatives))
          : sheet::kNoteAlternatives;
  CheckOutputs(o);
  const bool showProgress =
      o.progress || (!o.noProgress && &err == &std::cerr && ::isatty(2) == 1);
  if (o.sheet && !IsXlsxPath(o.file))
    throw UsageError("--sheet: лист выбирается только в книге Excel (.xlsx), а «" +
                     OneReadableLine(o.file) + "» — не она");
  if ((sp63.slab || sp63.topBars) && (o.byCode || !o.withSp63))
    throw UsageError("--flange и --top-bars задаются только с --with-sp63, без --by-code");
  // The rows designed by the code are cast with the slab the options give.
  Sp63Options designed = sp63;
  designed.slab = SlabFrom(o.space, space);

  // The pages' painter is looked for before any row is designed.
  if ((o.sheets || o.drawings) && !SheetProgramPath()) {
    err << kPrefix << "не найдена программа rigel-sheet рядом с rigel-cli\n";
    return 2;
  }

  // Read in passes, never held whole: the checks that need every row
  // (the workbook's limits, the carried columns' formats) come first.
  std::optional<BatchInput> input;
  try {
    input.emplace(o.file, readOptions, o.sheet);
  } catch (const FileError& e) {
    err << kPrefix << e.what() << '\n';
    return 2;
  }
  // By the code the workbook ends with a row of totals.
  const std::size_t room = kXlsxMaxRows - 1 - (o.byCode ? 1 : 0);
  if (o.xlsx && input->Rows() > room) {
    err << kPrefix << "в книге Excel помещается не больше " << room
        << " строк расчета, а в файле " << input->Rows() << '\n';
    return 2;
  }
  const std::vector<OutputColumn> layout =
      OutputLayout(input->Head(), input->Formats(), o.withSp63, o.byCode);
  if (o.xlsx && layout.size() > kXlsxMaxColumns) {
    err << kPrefix << "в книге Excel помещается не больше " << kXlsxMaxColumns
        << " столбцов, а с результатами расчета их " << layout.size() << '\n';
    return 2;
  }

  const RowContext context{defaults, where, o.withSp63, o.byCode, sp63, o.code, space};
  OutputTargets targets;
  // A workbook, sheets or drawings alone replace the CSV unless -o asks
  // for it too.
  if (o.output || (!o.xlsx && !o.sheets && !o.drawings))
    targets.csv = o.output.value_or("-");
  targets.style = o.excel ? kExcelCsv : kPlainCsv;
  targets.xlsx = o.xlsx;
  targets.sheets = o.sheets;
  targets.drawings = o.drawings;
  targets.exposure = o.exposure;
  targets.cage = cage;
  targets.checkPage = [&o](const RowDesign& row) { return CheckPageOf(o, row); };
  targets.sectionOf = [&](const RowDesign& row) { return SectionOfRow(o, row, where, sp63); };

  // Each block of rows is designed and written before the next is read.
  std::size_t rows = 0, undetailed = 0, failed = 0, failsCode = 0;
  ProgressBar bar(err, showProgress, input->Rows(), "список");
  bool stopped = false; // at a failed write, the rest not designed
  CodeTotals totals;
  ListScheduleSum schedule(cage);
  try {
    BatchOutputs outputs(targets, input->Head(), layout, out);
    bar.Update(0, true);
    std::vector<CsvRecord> records(kRowsAtOnce);
    std::vector<RowDesign> block;
    for (bool more = !outputs.Failed(); more && !outputs.Failed();) {
      std::size_t n = 0;
      while (n < kRowsAtOnce && (more = input->Next(records[n])))
        ++n;
      block.clear();
      for (std::size_t r = 0; r < n; ++r) {
        block.push_back(DesignBatchRow(records[r], input->Head(), context));
        const RowDesign& row = block.back();
        undetailed += row.Ok() && !o.byCode && !PassesDetailing(row, where) ? 1 : 0;
      }
      if (o.byCode)
        DesignRowsByCode(block, where, designed, space, alternatives, bar, rows);
      for (std::size_t r = 0; r < n; ++r) {
        const RowDesign& row = block[r];
        ++rows;
        bar.Update(rows);
        failed += row.Ok() ? 0 : 1;
        if (row.byCode) {
          failsCode += row.byCode->found ? 0 : 1;
          totals.Add(*row.byCode);
        } else if (row.Ok() && o.withSp63) {
          failsCode += row.sp63.back().value == 1 ? 0 : 1;
        }
        if (o.schedule)
          if (std::optional<codecheck::GivenSection> s = targets.sectionOf(row))
            schedule.Add(*s);
        outputs.Add(records[r], row);
      }
    }
    const ListSchedule list = schedule.Total();
    stopped = outputs.Failed();
    outputs.Finish(totals, o.schedule ? &list : nullptr, err);
    bar.Finish(rows);
  } catch (const FileError& e) {
    err << kPrefix << e.what() << '\n';
    return 2;
  } catch (const std::runtime_error& e) {
    err << kPrefix << e.what() << '\n';
    return 1;
  }

  // Standard output that failed: its end tells why; counts of part of the
  // list would mislead.
  if (stopped)
    return 1;
  // Rows that fail detailing are designed all the same: they tell, not fail.
  if (undetailed > 0)
    err << kPrefix << "не проходят конструктивных проверок: " << undetailed << " из " << rows
        << '\n';
  if (failsCode > 0)
    err << kPrefix << "не проходят проверку по СП 63.13330.2018: " << failsCode << " из "
        << rows << '\n';
  if (failed > 0)
    err << kPrefix << "не рассчитано строк: " << failed << " из " << rows
        << " (причины в столбце error)\n";
  if (o.byCode)
    err << kPrefix << "итого по списку: бетон " << GroupedStr(totals.concreteM3, 3, ",")
        << " м³, сталь " << GroupedStr(totals.steelKg, 1, ",") << " кг\n";
  return failed > 0 ? 1 : 0;
}

} // namespace

Command AddBatchCommand(CLI::App& app) {
  auto o = std::make_shared<BatchOptions>();
  CLI::App* sub = app.add_subcommand(
      "batch", "расчет каждого ригеля списка: таблицы CSV или книги Excel (.xlsx), одна строка "
               "— один ригель");
  sub->footer("Столбцы узнаются по заголовку без учета регистра и пробелов:\n"
              "  длина      length_cm, «Пролет, см» или «Длина, см» (обязателен)\n"
              "  нагрузка   load_kn или «Нагрузка, кН/м» (обязателен)\n"
              "  марка      grade или «Марка бетона» (150, 200, 250, 300, 350, 400)\n"
              "  ряды       rows, «Рядов» или «Ряды» (1 или 2)\n"
              "  класс      class или «Класс бетона» (B10…B40, для проверки по СП 63)\n"
              "  ширина     width или «Ширина, мм» (с --by-code: ширина ровно столько)\n"
              "  высота     max_height или «Наибольшая высота, мм» (с --by-code)\n"
              "  плита      slab_thickness или «Толщина плиты, мм», flange_width или\n"
              "             «Ширина полки, мм», crossbar_spacing или «Шаг ригелей, мм»\n"
              "             (с --by-code или --with-sp63)\n"
              "  сжатые     top_bars или «Сжатые стержни», NxD (с --with-sp63)\n"
              "Остальные столбцы (марка балки, этаж…) переносятся в вывод на своих местах.\n"
              "CSV: UTF-8 (с BOM или без) или Windows-1251 (UTF-16 не читается);\n"
              "строка «sep=;» Excel учитывается; разделитель ';', ',' или табуляция\n"
              "определяется по заголовку. Книга Excel (.xlsx): первый лист или --sheet,\n"
              "формулы — по сохраненным значениям.\n"
              "Код выхода: 0 — рассчитаны все строки, 1 — не все (см. столбец error),\n"
              "2 — ошибка в командной строке или файл не прочитать.\n");
  // The positional is named in the usage line and in CLI11's messages: in Russian.
  sub->add_option("ФАЙЛ", o->file,
                  "таблица CSV, книга Excel (.xlsx) или - для CSV со стандартного ввода")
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
                  "балки; с --with-sp63 или --by-code и страница проверки по СП 63); CSV "
                  "тогда пишется только с -o")
      ->type_name("ФАЙЛ.pdf");
  sub->add_option("--drawings", o->drawings,
                  "рабочие чертежи (A3) всех рассчитанных строк в один PDF; CSV тогда "
                  "пишется только с -o")
      ->type_name("ФАЙЛ.pdf");
  sub->add_option("--sheet", o->sheet, "лист книги Excel (по умолчанию первый)")
      ->type_name("ЛИСТ");
  sub->add_option("--encoding", o->encoding,
                  "кодировка файла: utf-8 или cp1251 (по умолчанию определяется)")
      ->type_name("КОДИРОВКА");
  sub->add_option("--delimiter", o->delimiter,
                  "разделитель полей: ';', ',' или tab (по умолчанию по заголовку)")
      ->type_name("C");
  sub->add_flag("--with-sp63", o->withSp63,
                "добавить столбцы проверки по СП 63.13330.2018 (как у table --with-sp63)");
  sub->add_flag("--by-code", o->byCode,
                "подобрать сечение каждой строки по СП 63.13330.2018 (как design): столбцы "
                "сечения, бетона и стали вместо результатов исходного метода, итог на stderr");
  sub->add_flag("--schedule", o->schedule,
                "ведомость расхода стали и бетон всего списка (по чертежу каждой строки): "
                "последней таблицей CSV и листом книги Excel");
  AddCageOption(*sub, o->cage);
  AddCheckOptions(*sub, o->code, {true, {}, nullptr, true});
  AddSpaceOptions(*sub, o->space);
  sub->add_option("--alternatives", o->alternatives,
                  "с --by-code и --sheets: столько вариантов в таблице записки каждой строки "
                  "(1…" +
                      std::to_string(codecheck::kMaxAlternatives) + ", по умолчанию " +
                      std::to_string(sheet::kNoteAlternatives) + "; 1 — без таблицы)")
      ->type_name("N")
      ->needs(sub->get_option("--by-code"))
      ->needs(sub->get_option("--sheets"));
  auto* progress = sub->add_flag("--progress", o->progress, "показывать ход расчета в stderr");
  auto* noProgress = sub->add_flag("--no-progress", o->noProgress,
                                   "не показывать ход расчета (по умолчанию он виден, "
                                   "только когда stderr — терминал)");
  progress->excludes(noProgress);
  return {sub, [o](std::ostream& out, std::ostream& err) { return RunBatch(*o, out, err); }};
}

} // namespace rigel::cli
