#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "io/output_sink.h"
#include "tables/xlsx_book.h"

namespace rigel::tables {

// The table's CSV as Russian Excel opens it by double-click: a UTF-8 BOM,
// ';' between fields, a decimal comma, CRLF. The table's fields hold no
// commas or points of their own, so the text is mapped byte by byte.
class ExcelCsvSink final : public io::Sink {
public:
  explicit ExcelCsvSink(io::Sink& next) : next_(next) {}
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override { return next_.Failure(); }

private:
  io::Sink& next_;
  bool started_ = false;
  std::string buffer_;
};

// The table's CSV read back into a workbook: every field a numeric cell
// (the shortest text of a double reads back to its bits) in its column's
// format, the header in Russian with units. Commit finishes the file.
class XlsxTableSink final : public io::Sink {
public:
  XlsxTableSink(const std::string& path, bool withChecks, bool withSp63 = false);
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override { return failure_; }
  void Commit() { book_.Commit(); }

private:
  void Lines(std::string_view text); // throws when the book cannot be written
  void Line(std::string_view line);

  XlsxBook book_;
  std::string partial_;
  std::uint32_t row_ = 0; // the CSV's header is replaced by the titles
  std::string failure_;
};

} // namespace rigel::tables
