#include "commands/batch/outputs.h"

#include <stdexcept>

#include "tables/xlsx_writer.h"

namespace rigel::cli::batch {

using namespace tables;

namespace {

// The CSV goes out in pieces of about this size.
constexpr std::size_t kCsvPiece = 1 << 16;

} // namespace

BatchOutputs::BatchOutputs(const OutputTargets& targets, const TableHead& input,
                           const std::vector<OutputColumn>& layout, std::ostream& out)
    : layout_(layout), style_(targets.style), out_(out), csv_(targets.csv.has_value()),
      checkPage_(targets.checkPage), sectionOf_(targets.sectionOf) {
  if (csv_ && *targets.csv != "-") {
    csvFile_.emplace(*targets.csv);
    // Nothing is written yet: no need to design every row first.
    if (!csvFile_->Ok())
      throw std::runtime_error(csvFile_->Error());
  }
  if (csv_) {
    AppendCsvHeader(pending_, layout_, style_);
    // The header goes at once, so a dead standard output is found before
    // any row is designed (by the code, a row takes tens of milliseconds).
    if (!csvFile_) {
      FlushCsv();
      out_.flush();
    }
  }
  if (targets.xlsx) {
    try {
      book_.emplace(*targets.xlsx, kXlsxSheetName, XlsxColumns(layout_));
    } catch (const std::runtime_error& e) {
      bookFailure_ = e.what();
    }
  }
  using Pages = PageFeed::Pages;
  try {
    if (targets.sheets)
      sheets_.emplace(Pages::Sheets, *targets.sheets, input, targets.exposure);
    if (targets.drawings)
      drawings_.emplace(Pages::Drawings, *targets.drawings, input, targets.exposure,
                        targets.cage);
  } catch (const FileError& e) {
    throw std::runtime_error(e.what()); // an output's fault, not the input's
  }
}

void BatchOutputs::Add(const CsvRecord& record, const RowDesign& row) {
  ++rows_;
  if (csv_) {
    AppendCsvRow(pending_, record, row, layout_, style_);
    if (pending_.size() >= kCsvPiece)
      FlushCsv();
  }
  if (book_) {
    try {
      WriteXlsxRow(*book_, static_cast<std::uint32_t>(rows_), record, row, layout_);
    } catch (const std::runtime_error& e) {
      bookFailure_ = e.what();
      book_.reset();
    }
  }
  if (sheets_)
    sheets_->AddSheet(record, row, row.Ok() ? checkPage_(row) : std::nullopt);
  if (drawings_)
    drawings_->AddDrawing(record, sectionOf_(row));
}

bool BatchOutputs::Failed() const {
  if (csv_ && (csvFile_ ? !csvFile_->Ok() : !out_.good()))
    return true;
  return !bookFailure_.empty();
}

void BatchOutputs::FlushCsv() {
  if (csvFile_) {
    csvFile_->Write(pending_); // a failure is kept and told at Finish
  } else {
    // The process's end checks standard output and tells of a failure
    // once (a closed pipe without a word).
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  }
  pending_.clear();
}

void BatchOutputs::Finish(const CodeTotals& totals, const ListSchedule* schedule,
                          std::ostream& err) {
  if (csv_) {
    if (schedule)
      AppendSchedule(pending_, *schedule, style_);
    FlushCsv();
    if (csvFile_) {
      if (!csvFile_->Commit())
        throw std::runtime_error(csvFile_->Error());
    } else {
      out_.flush();
    }
  }
  if (!bookFailure_.empty())
    throw std::runtime_error(bookFailure_);
  if (book_) {
    try {
      WriteXlsxEnd(*book_, rows_, layout_, totals, schedule);
      book_->Commit();
    } catch (const std::runtime_error&) {
      book_.reset(); // the temporary goes, the old file stays
      throw;
    }
  }
  if (sheets_)
    if (const std::string why = sheets_->Finish(err); !why.empty())
      throw std::runtime_error(why);
  if (drawings_)
    if (const std::string why = drawings_->Finish(err); !why.empty())
      throw std::runtime_error(why);
}

} // namespace rigel::cli::batch
