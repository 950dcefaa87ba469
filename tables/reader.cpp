#include "tables/reader.h"

#include <array>

namespace rigel::tables {

namespace {

constexpr std::array<char, 3> kDelimiters = {'\t', ';', ','};

// The bytes from the source's offset on, as many as n, the offset kept.
std::string Ahead(TextSource& source, std::size_t n) {
  const std::uint64_t at = source.Tell();
  std::string bytes;
  for (int c; bytes.size() < n && (c = source.Get()) >= 0;)
    bytes += static_cast<char>(c);
  source.Seek(at);
  return bytes;
}

// The delimiter that splits the header into a length and a load column;
// failing that, the first of tab, ';' and ',' that the header line holds
// outside quotes, so the missing column gets named in the message.
template <typename DecodeFn>
char FindDelimiter(TextSource& source, std::size_t maxBytes, DecodeFn decode) {
  const std::uint64_t start = source.Tell();
  for (const char d : kDelimiters) {
    source.Seek(start);
    CsvTokenizer tokens(source, d, 1, maxBytes);
    CsvRecord r;
    if (tokens.Next(r) && !r.strayQuote) {
      decode(r.fields);
      if (HasDesignColumns(r.fields)) {
        source.Seek(start);
        return d;
      }
    }
  }
  source.Seek(start);
  bool quoted = false;
  std::array<bool, kDelimiters.size()> seen{};
  for (int c; (c = source.Get()) >= 0;) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r'))
      break;
    for (std::size_t i = 0; i < kDelimiters.size(); ++i)
      seen[i] = seen[i] || (!quoted && c == kDelimiters[i]);
  }
  source.Seek(start);
  for (std::size_t i = 0; i < kDelimiters.size(); ++i)
    if (seen[i])
      return kDelimiters[i];
  return ',';
}

} // namespace

bool DroppedAtEnd(const CsvRecord& record) {
  if (record.strayQuote || !record.fault.empty())
    return false;
  for (const std::string& f : record.fields)
    if (!f.empty())
      return false;
  return true;
}

RecordReader::RecordReader(TextSource& source, TextEncoding encoding,
                           const ReadOptions& options, std::size_t maxBytes)
    : encoding_(encoding) {
  std::size_t firstLine = 1;
  // "sep=;" is seven bytes at most with its line end.
  const std::string head = Ahead(source, 7);
  std::string_view rest;
  std::optional<char> sep = ReadSepLine(head, rest);
  // A Windows-1251 letter is two bytes once decoded: no "sep=" line then.
  if (sep && encoding == TextEncoding::Cp1251 && static_cast<unsigned char>(*sep) >= 0x80)
    sep.reset();
  if (sep) {
    firstLine = 2;
    source.Seek(source.Tell() + (head.size() - rest.size()));
  }
  if (options.delimiter) {
    head_.delimiter = *options.delimiter;
  } else if (sep) {
    if (std::optional<std::string> bad = BadSepText(*sep))
      throw FileError(*bad);
    head_.delimiter = *sep;
  } else
    head_.delimiter =
        FindDelimiter(source, maxBytes, [this](std::vector<std::string>& f) { Decode(f); });
  tokens_.emplace(source, head_.delimiter, firstLine, maxBytes);
  CsvRecord header;
  if (!tokens_->Next(header))
    throw FileError("в файле нет строки заголовка");
  if (header.strayQuote)
    throw FileError("в строке заголовка лишняя или незакрытая кавычка");
  Decode(header.fields);
  head_.header = std::move(header.fields);
  head_.columns = MapColumns(head_.header);
}

void RecordReader::Decode(std::vector<std::string>& fields) const {
  if (encoding_ != TextEncoding::Cp1251)
    return;
  std::string text;
  for (std::string& f : fields) {
    text.clear();
    AppendCp1251(text, f);
    f.swap(text);
  }
}

bool RecordReader::Next(CsvRecord& record) {
  if (!tokens_->Next(record))
    return false;
  Decode(record.fields);
  return true;
}

InputTable ReadInput(std::string_view bytes, const ReadOptions& options) {
  RefuseUtf16(bytes);
  const bool bom = StartsWithBom(bytes);
  bytes.remove_prefix(BomSize(options.encoding, bom));
  const bool valid = options.encoding != TextEncoding::Cp1251 && IsValidUtf8(bytes);
  TextSource source(bytes);
  RecordReader reader(source, DecideEncoding(options.encoding, bom, valid), options);
  InputTable table;
  static_cast<TableHead&>(table) = reader.Head();
  for (CsvRecord r; reader.Next(r);)
    table.rows.push_back(std::move(r));
  while (!table.rows.empty() && DroppedAtEnd(table.rows.back()))
    table.rows.pop_back();
  return table;
}

} // namespace rigel::tables
