#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/atomic_file.h"
#include "tables/number_format.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rigel::tables {

// The most rows a worksheet holds, its header row included, and the most columns.
inline constexpr std::size_t kXlsxMaxRows = 1048576;
inline constexpr std::size_t kXlsxMaxColumns = 16384;

// A column of the workbook: its header and how its numbers show.
struct XlsxColumn {
  std::string title;
  NumberFormat format;
};

// One worksheet with a bold, frozen header row, filled row by row (rows in
// order: the workbook is built in constant memory), column widths fitted to
// what was written, each column's numbers in its format (every format made
// once, not per cell). It goes through an AtomicFile: complete at Commit, or
// the old file untouched. Every write is checked, those of the library's
// own temporary files (put beside the target) too: any failure throws
// std::runtime_error with the reason, after which the book is only dropped.
class XlsxBook {
public:
  XlsxBook(const std::string& path, const char* sheetName,
           const std::vector<XlsxColumn>& columns);
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  // Row 0 is the header; data rows start at 1. Columns past the titles' are not written.
  void Number(std::uint32_t row, std::uint16_t column, double value);
  // A figure not of the column's kind (a failed row's input as it was written).
  void Number(std::uint32_t row, std::uint16_t column, double value, NumberFormat format);
  // A string cell, never a formula; controls XML cannot hold (a NUL among
  // them) are dropped, here and in the titles.
  void Text(std::uint32_t row, std::uint16_t column, std::string_view text);

  // Ends the sheet being written and starts another, written the same way.
  void NextSheet(const char* sheetName, const std::vector<XlsxColumn>& columns);

  // Finishes the file; std::runtime_error with the reason when it cannot.
  void Commit();

private:
  struct Closer {
    void operator()(lxw_workbook* book) const;
  };
  void Head(const std::vector<XlsxColumn>& columns);
  void FitColumns();
  void Widen(std::uint16_t column, std::size_t chars);
  // The book's format for f, made on first use; nullptr for General.
  lxw_format* FormatFor(NumberFormat f);
  // Throws when the call just made (its result given), or a write of the
  // library's behind it, failed.
  void Check(int result);

  io::AtomicFile file_;
  std::string shown_;           // the name for messages
  std::string tmpdir_;          // the target's folder, for the library's temporaries
  std::shared_ptr<void> watch_; // a file size limit caught while the book is written
  std::unique_ptr<lxw_workbook, Closer> book_; // closed before the file is dropped
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  std::vector<std::pair<NumberFormat, lxw_format*>> made_;
  std::vector<NumberFormat> formats_;      // per column
  std::vector<lxw_format*> columnFormats_; // per column, from made_
  std::vector<std::size_t> widths_;
  int failure_ = 0; // the errno of the first failed write, -1 for the library's own error
};

} // namespace rigel::tables
