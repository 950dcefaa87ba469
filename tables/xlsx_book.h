#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/atomic_file.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rigel::tables {

// The most rows a worksheet holds, its header row included.
inline constexpr std::size_t kXlsxMaxRows = 1048576;

// One worksheet with a bold, frozen header row, filled row by row (rows in
// order: the workbook is built in constant memory), column widths fitted to
// what was written. It goes through an AtomicFile: complete at Commit, or
// the old file untouched.
class XlsxBook {
public:
  XlsxBook(const std::string& path, const char* sheetName,
           const std::vector<std::string>& titles);
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  // Row 0 is the header; data rows start at 1.
  void Number(std::uint32_t row, std::uint16_t column, double value);
  void Text(std::uint32_t row, std::uint16_t column, std::string_view text);

  // Finishes the file; std::runtime_error with the reason when it cannot.
  void Commit();

private:
  void Widen(std::uint16_t column, std::size_t chars);

  io::AtomicFile file_;
  std::string shown_; // the name for messages
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  std::vector<std::size_t> widths_;
};

} // namespace rigel::tables
