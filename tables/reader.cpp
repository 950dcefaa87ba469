#include "tables/reader.h"

#include <array>

namespace rigel::tables {

namespace {

constexpr std::array<char, 3> kDelimiters = {'\t', ';', ','};

bool AllEmpty(const CsvRecord& r) {
  for (const std::string& f : r.fields)
    if (!f.empty())
      return false;
  return true;
}

std::vector<std::string> FirstRecord(std::string_view text, char delimiter) {
  CsvTokenizer tokens(text, delimiter);
  CsvRecord r;
  if (!tokens.Next(r) || r.strayQuote)
    return {};
  return r.fields;
}

// The delimiter that splits the header into a length and a load column;
// failing that, the first of tab, ';' and ',' that the header line holds
// outside quotes, so the missing column gets named in the message.
char FindDelimiter(std::string_view text) {
  for (const char d : kDelimiters)
    if (HasDesignColumns(FirstRecord(text, d)))
      return d;
  bool quoted = false;
  std::array<bool, kDelimiters.size()> seen{};
  for (const char c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r'))
      break;
    for (std::size_t i = 0; i < kDelimiters.size(); ++i)
      seen[i] = seen[i] || (!quoted && c == kDelimiters[i]);
  }
  for (std::size_t i = 0; i < kDelimiters.size(); ++i)
    if (seen[i])
      return kDelimiters[i];
  return ',';
}

} // namespace

InputTable ReadInput(std::string_view bytes, const ReadOptions& options) {
  const std::string text = DecodeText(bytes, options.encoding);
  std::string_view body = text;
  std::size_t firstLine = 1;
  std::optional<char> sep = ReadSepLine(body, body);
  if (sep)
    firstLine = 2;

  InputTable table;
  table.delimiter = options.delimiter ? *options.delimiter : sep ? *sep : FindDelimiter(body);
  CsvTokenizer tokens(body, table.delimiter, firstLine);
  CsvRecord header;
  if (!tokens.Next(header))
    throw FileError("в файле нет строки заголовка");
  if (header.strayQuote)
    throw FileError("в строке заголовка лишняя или незакрытая кавычка");
  table.header = std::move(header.fields);
  table.columns = MapColumns(table.header);
  for (CsvRecord r; tokens.Next(r);)
    table.rows.push_back(std::move(r));
  while (!table.rows.empty() && !table.rows.back().strayQuote && AllEmpty(table.rows.back()))
    table.rows.pop_back();
  return table;
}

} // namespace rigel::tables
