#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/spool_file.h"
#include "tables/csv_tokens.h"
#include "tables/input_check.h"
#include "tables/reader.h"

namespace rigel::tables {

// How much of a workbook the batch will unpack: a sheet as much as the CSV
// reader takes of a file, a row as much as one of its records; a part that
// unpacks to many times its packed size and to more than bombFloor is a ZIP
// bomb, refused before it is inflated.
struct XlsxLimits {
  std::uint64_t sheetBytes = io::kMaxSpoolBytes;
  std::uint64_t stringsBytes = std::uint64_t{256} << 20;
  std::uint64_t partBytes = std::uint64_t{16} << 20; // the workbook, its relations
  std::size_t rowBytes = kMaxRecordBytes;
  std::uint64_t bombRatio = 200;
  std::uint64_t bombFloor = std::uint64_t{64} << 20;
};

// Whether path names a workbook by its extension, ".xlsx" in any case.
bool IsXlsxPath(const std::string& path);

// One sheet of an Excel workbook (.xlsx) as the batch reads a CSV: the
// first row as the header, mapped as the CSV's, then one record a row with
// its sheet row number as its line; a missing row between two others is an
// empty record, as Excel writes it to a CSV. Cells: shared and inline
// strings, numbers as written (an exponent spelt out), booleans as Russian
// Excel writes them (ИСТИНА, ЛОЖЬ), error values as their text, formulas by
// their cached value; a formula without one is its record's fault. The
// sheet is unpacked as it is read (libzip) and parsed as a stream (expat);
// the shared strings are held. FileError, in Russian, for a file that is
// not a workbook (a renamed CSV, an .xls), one cut short or damaged, a part
// over the limits, no such sheet or no header.
class XlsxInput {
public:
  // sheet: its name; the first sheet of the book when none is given.
  XlsxInput(const std::string& path, const std::optional<std::string>& sheet,
            const XlsxLimits& limits = {});
  ~XlsxInput();
  XlsxInput(const XlsxInput&) = delete;
  XlsxInput& operator=(const XlsxInput&) = delete;

  const TableHead& Head() const { return head_; }
  // The next record after the header; false past the last row.
  bool Next(CsvRecord& record);
  // Back to the first record after the header.
  void Rewind();

  struct Book;
  struct Sheet;

private:
  void OpenSheet();
  bool NextRow(CsvRecord& row);

  std::string path_;
  XlsxLimits limits_;
  std::unique_ptr<Book> book_;
  std::unique_ptr<Sheet> sheet_;
  TableHead head_;
  std::size_t headerRow_ = 0;
  std::size_t lastLine_ = 0;         // the last record given
  std::optional<CsvRecord> pending_; // a row read ahead across a gap
};

} // namespace rigel::tables
