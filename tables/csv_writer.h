#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

struct CsvStyle {
  char delimiter = ',';
  char decimal = '.';
  std::string_view lineEnd = "\n";
  bool bom = false;
};

// RFC 4180 with ',' and '.' and the table's LF line ends.
inline constexpr CsvStyle kPlainCsv{};
// What Russian Excel opens by double-click: a BOM so it reads UTF-8, ';'
// because its list separator is, a decimal comma, CRLF.
inline constexpr CsvStyle kExcelCsv{';', ',', "\r\n", true};

// The field, quoted when it holds the delimiter, a quote or a line end.
void AppendField(std::string& out, std::string_view field, const CsvStyle& style);

// The whole output: header, then one line per input row in input order.
std::string WriteCsv(const InputTable& input, const std::vector<RowDesign>& rows,
                     const std::vector<OutputColumn>& layout, const CsvStyle& style);

} // namespace rigel::tables
