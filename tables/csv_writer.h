#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/list_schedule.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

struct CsvStyle {
  char delimiter = ',';
  char decimal = '.';
  std::string_view lineEnd = "\n";
  bool bom = false;
  // A text cell that a spreadsheet would take for a formula gets a leading
  // apostrophe (see AppendField).
  bool neutraliseFormulas = false;
};

// RFC 4180 with ',' and '.' and the table's LF line ends.
inline constexpr CsvStyle kPlainCsv{};
// What Russian Excel opens by double-click: a BOM so it reads UTF-8, ';'
// because its list separator is, a decimal comma, CRLF; it is opened by
// double-click, so no cell of the input may run as a formula there.
inline constexpr CsvStyle kExcelCsv{';', ',', "\r\n", true, true};

// Whether a text cell would be read as a formula: it begins with '=', '+',
// '-', '@', a tab or a carriage return and is not a plain number ("-1",
// "+2,5" stay numbers).
bool LooksLikeFormula(std::string_view field);

// The field, quoted when it holds the delimiter, a quote or a line end;
// under neutraliseFormulas one that looks like a formula is written after
// an apostrophe ("'=1+1"), which makes it text, as OWASP's advice on CSV
// injection has it.
void AppendField(std::string& out, std::string_view field, const CsvStyle& style);

// The header line (after the BOM when the style has one), one line a row,
// and after the rows, an empty line and the schedule's table: output written
// as the rows are designed.
void AppendCsvHeader(std::string& out, const std::vector<OutputColumn>& layout,
                     const CsvStyle& style);
void AppendCsvRow(std::string& out, const CsvRecord& record, const RowDesign& row,
                  const std::vector<OutputColumn>& layout, const CsvStyle& style);
void AppendSchedule(std::string& out, const ListSchedule& schedule, const CsvStyle& style);

// The whole output: header, then one line per input row in input order;
// with a schedule, after an empty line, its table.
std::string WriteCsv(const InputTable& input, const std::vector<RowDesign>& rows,
                     const std::vector<OutputColumn>& layout, const CsvStyle& style,
                     const ListSchedule* schedule = nullptr);

} // namespace rigel::tables
