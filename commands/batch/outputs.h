#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/batch/sheets.h"
#include "io/atomic_file.h"
#include "tables/csv_writer.h"
#include "tables/list_schedule.h"
#include "tables/output_layout.h"
#include "tables/xlsx_book.h"

namespace rigel::cli::batch {

// Where the batch's rows go and in what form.
struct OutputTargets {
  std::optional<std::string> csv; // "-" or a file; nothing: no CSV
  tables::CsvStyle style;
  std::optional<std::string> xlsx;
  std::optional<std::string> sheets, drawings;
  std::string exposure;
  drawings::CageKind cage = drawings::CageKind::Welded; // each drawing's
  CheckPage checkPage;                                  // each sheet's check page
  RowSection sectionOf;                                 // each drawing's section
};

// Every output of the batch, fed a row at a time as it is designed: the
// CSV in pieces to standard output or to a temporary file beside its
// target, the workbook row by row, the sheets' designs into their own
// temporary file. Finish completes them in the order the batch always
// has: the CSV, the workbook, the sheets, the drawings; the first that
// fails throws std::runtime_error with the reason, and those after it are
// not made. A named file is complete or not written at all. What comes
// after the rows (the totals row by the code, the schedule) is given to
// Finish.
class BatchOutputs {
public:
  BatchOutputs(const OutputTargets& targets, const tables::TableHead& input,
               const std::vector<tables::OutputColumn>& layout, std::ostream& out);

  void Add(const tables::CsvRecord& record, const tables::RowDesign& row);
  // A write has failed (the CSV's, standard output's or the workbook's):
  // nothing more is worth designing; Finish or the process's end tells why.
  bool Failed() const;
  // The sheet program's own lines, and why it did not start, go to err.
  void Finish(const tables::CodeTotals& totals, const tables::ListSchedule* schedule,
              std::ostream& err);

private:
  void FlushCsv();

  const std::vector<tables::OutputColumn>& layout_;
  tables::CsvStyle style_;
  std::ostream& out_;
  bool csv_ = false;
  std::optional<io::AtomicFile> csvFile_;
  std::string pending_;
  std::optional<tables::XlsxBook> book_;
  std::string bookFailure_;
  std::size_t rows_ = 0;
  std::optional<PageFeed> sheets_, drawings_;
  CheckPage checkPage_;
  RowSection sectionOf_;
};

} // namespace rigel::cli::batch
