// The batch's reader on any bytes: it either refuses the file with a
// FileError or yields rows whose lines only grow, and the CSV written from
// them reads back as exactly one record per row, each as wide as the header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tables/csv_tokens.h"
#include "tables/csv_writer.h"
#include "tables/decode.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

using namespace rigel::tables;

namespace {

void Check(bool ok) {
  if (!ok)
    std::abort();
}

// Every output record back, as wide as the layout.
void ReadsBack(const std::string& csv, const CsvStyle& style, std::size_t rows,
               std::size_t columns) {
  std::string_view text = csv;
  if (style.bom)
    text.remove_prefix(3);
  CsvTokenizer tokens(text, style.delimiter);
  CsvRecord r;
  std::size_t records = 0;
  while (tokens.Next(r)) {
    Check(!r.strayQuote);
    Check(r.fields.size() == columns);
    ++records;
  }
  Check(records == rows + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte picks the options a user could give.
  ReadOptions options;
  options.encoding = static_cast<TextEncoding>(data[0] % 3);
  constexpr char kDelimiters[] = {0, ';', ',', '\t'};
  if (const char d = kDelimiters[(data[0] >> 2) % 4]; d != 0)
    options.delimiter = d;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  InputTable input;
  try {
    input = ReadInput(bytes, options);
  } catch (const FileError&) {
    return 0;
  }
  Check(input.columns.length && input.columns.load);
  std::vector<RowDesign> rows;
  std::size_t line = 0;
  for (const CsvRecord& r : input.rows) {
    Check(r.line > line);
    line = r.line;
    for (const std::string& f : r.fields)
      Check(IsValidUtf8(f));
    rows.push_back(DesignRow(r, input.columns, input.header.size(), {}));
    Check(rows.back().Ok() || rows.back().error.starts_with("строка "));
  }
  const std::vector<OutputColumn> layout = OutputLayout(input);
  for (const CsvStyle& style : {kPlainCsv, kExcelCsv})
    ReadsBack(WriteCsv(input, rows, layout, style), style, rows.size(), layout.size());
  return 0;
}
