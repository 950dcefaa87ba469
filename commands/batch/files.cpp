/*
 * Reads the batch's table in passes without holding it whole. For a workbook, one survey pass runs
 * over its rows and then it is rewound. For CSV, a first pass feeds every byte to InputCheck to
 * settle the encoding and where the text starts. A second pass then surveys the rows, counting
 * them and gathering the formats of their columns. Last, a fresh reader is built at that start for
 * Next.
 */
#include "commands/batch/files.h"

#include "io/error_text.h"
#include "tables/decode.h"
#include "tables/input_check.h"

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

// The file's own name before a fault of its contents, as the batch tells it.
template <typename Fn> auto Named(const std::string& path, Fn fn) {
  // A FileError from fn is thrown again with the path's shown name in front; other exceptions pass
  // unchanged.
  try {
    return fn();
  } catch (const FileError& e) {
    throw FileError(ShownName(path) + ": " + e.what());
  }
}

} // namespace

BatchInput::BatchInput(const std::string& path, const ReadOptions& options,
                       const std::optional<std::string>& sheet)
    : path_(path), options_(options) {
  if (IsXlsxPath(path)) {
    xlsx_ = std::make_unique<XlsxInput>(path, sheet);
    Survey([this](CsvRecord& r) { return xlsx_->Next(r); });
    xlsx_->Rewind();
    return;
  }
  input_.emplace(path, "таблицу");
  // The first pass checks the bytes, keeping what cannot be read twice.
  InputCheck check(options.encoding);
  std::string piece(1 << 16, '\0');
  for (std::size_t n; (n = input_->Read(piece.data(), piece.size())) > 0;)
    Named(path, [&] { check.Feed(std::string_view(piece.data(), n)); });
  encoding_ = Named(path, [&] { return check.Finish(); });
  if (const std::string* held = input_->Held()) {
    source_.emplace(std::string_view(*held));
    start_ = check.TextStart();
  } else {
    source_.emplace(input_->Fd());
    start_ = input_->Start() + check.TextStart();
  }

  // The second pass: what the layout and the workbook's limits need.
  std::unique_ptr<RecordReader> survey = Reader();
  reader_ = std::move(survey);
  Named(path, [&] { Survey([this](CsvRecord& r) { return reader_->Next(r); }); });
  // The survey used up its reader, so Next gets a new one that Reader seeks back to start_.
  reader_ = Reader();
}

void BatchInput::Survey(const std::function<bool(CsvRecord&)>& next) {
  formats_.emplace(Head().header.size());
  std::size_t seen = 0;
  for (CsvRecord r; next(r);) {
    ++seen;
    // Records dropped at the end are not counted: with kept, kept, dropped, rows_ is 2, so Next
    // never gives the last one.
    if (!DroppedAtEnd(r))
      rows_ = seen;
    formats_->Add(r);
  }
}

std::unique_ptr<RecordReader> BatchInput::Reader() {
  source_->Seek(start_);
  return Named(path_, [&] {
    return std::make_unique<RecordReader>(*source_, encoding_, options_, kMaxRecordBytes);
  });
}

bool BatchInput::Next(CsvRecord& record) {
  // Next stops at the surveyed count. A pass that ends sooner means the file changed between
  // passes.
  if (given_ == rows_)
    return false;
  if (xlsx_) {
    if (!xlsx_->Next(record))
      throw FileError(ShownName(path_) + ": файл изменился, пока его читали");
    ++given_;
    return true;
  }
  if (!Named(path_, [&] { return reader_->Next(record); }))
    throw FileError(ShownName(path_) + ": файл изменился, пока его читали");
  ++given_;
  return true;
}

} // namespace rigel::cli::batch
