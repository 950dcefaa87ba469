#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/reread_input.h"
#include "io/spool_file.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/text_source.h"
#include "tables/xlsx_reader.h"

namespace rigel::cli::batch {

using io::kMaxSpoolBytes;
using io::SpoolFile;

// The batch's input, read in passes and never held whole
// (io::RereadableInput): the first checks the bytes (encoding, line
// lengths), the second reads the header and goes over every record for what
// the layout needs, the third (Next) gives the records one by one. Every
// fault is a FileError naming the file where it is the file's. A workbook
// (.xlsx) is read from its sheet (the first, or the one named) in the same
// passes.
class BatchInput {
public:
  BatchInput(const std::string& path, const tables::ReadOptions& options,
             const std::optional<std::string>& sheet = std::nullopt);
  BatchInput(const BatchInput&) = delete;
  BatchInput& operator=(const BatchInput&) = delete;

  const tables::TableHead& Head() const { return xlsx_ ? xlsx_->Head() : reader_->Head(); }
  const tables::CarriedFormats& Formats() const { return *formats_; }
  std::size_t Rows() const { return rows_; } // after the empty ones at the end
  // The next record of those Rows(), in order.
  bool Next(tables::CsvRecord& record);

private:
  std::unique_ptr<tables::RecordReader> Reader();
  void Survey(const std::function<bool(tables::CsvRecord&)>& next);

  std::string path_;
  tables::ReadOptions options_;
  std::optional<io::RereadableInput> input_; // a text table's bytes
  tables::TextEncoding encoding_ = tables::TextEncoding::Utf8;
  std::uint64_t start_ = 0; // where the text begins, past any BOM
  std::optional<tables::TextSource> source_;
  std::unique_ptr<tables::RecordReader> reader_;
  std::unique_ptr<tables::XlsxInput> xlsx_;
  std::optional<tables::CarriedFormats> formats_;
  std::size_t rows_ = 0, given_ = 0;
};

} // namespace rigel::cli::batch
