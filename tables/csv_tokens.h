#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/text_source.h"

namespace rigel::tables {

// One record of the file: its fields and the line it starts on.
struct CsvRecord {
  std::vector<std::string> fields;
  std::size_t line = 0;    // 1-based, of the record's first character
  bool strayQuote = false; // fields then hold that one line split as it stands
  std::string fault;       // what the reader found wrong in it (a workbook's cell), or empty
};

// Excel's "sep=X" first line: the delimiter it names, and in `rest` the text
// after that line; a line end when the line names none. Nothing when the
// first line is something else.
std::optional<char> ReadSepLine(std::string_view text, std::string_view& rest);

// Why a "sep=" line's delimiter cannot be used, or nothing when it can: a
// digit, '.', '+', '-' or a space would split the numbers, a quote the
// quoting, and a line end names none. A comma stays: cells holding a
// decimal comma are quoted, as Excel writes them under "sep=,".
std::optional<std::string> BadSepText(char sep);

// RFC 4180 records: fields quoted or not, "" for a quote inside quotes,
// quoted delimiters and line ends, CRLF, LF or CR alone between records.
// A quote where none may stand, or one never closed, marks that record's
// first line as faulty and reading goes on at the next line, so one stray
// quote costs one row, not the rest of the file.
class CsvTokenizer {
public:
  CsvTokenizer(std::string_view text, char delimiter, std::size_t firstLine = 1)
      : own_(text), source_(&own_), delimiter_(delimiter), line_(firstLine) {}
  // From the source's offset on; a record whose bytes run past maxBytes
  // (a file with no line end in sight) throws FileError.
  CsvTokenizer(TextSource& source, char delimiter, std::size_t firstLine, std::size_t maxBytes)
      : own_(std::string_view()), source_(&source), delimiter_(delimiter), line_(firstLine),
        max_(maxBytes) {}
  CsvTokenizer(const CsvTokenizer&) = delete;
  CsvTokenizer& operator=(const CsvTokenizer&) = delete;

  // The next record, or false at the end of the text.
  bool Next(CsvRecord& record);

private:
  bool ReadRecord(CsvRecord& record);
  int Take();
  void Keep(std::string* field, int c);
  void SkipLineEnd();
  int Delimiter() const { return static_cast<unsigned char>(delimiter_); }

  TextSource own_;
  TextSource* source_;
  char delimiter_;
  std::size_t line_;
  std::size_t max_ = static_cast<std::size_t>(-1);
  std::size_t taken_ = 0; // bytes of the record read so far
  std::size_t ends_ = 0;  // line ends among them
};

} // namespace rigel::tables
