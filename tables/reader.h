#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/columns.h"
#include "tables/csv_tokens.h"
#include "tables/decode.h"
#include "tables/text_source.h"

namespace rigel::tables {

struct ReadOptions {
  TextEncoding encoding = TextEncoding::Auto;
  std::optional<char> delimiter; // found from the header when not given
};

// What the file's first lines tell: the delimiter, the header and its columns.
struct TableHead {
  char delimiter = ',';
  std::vector<std::string> header;
  ColumnMap columns;
};

// The file as the batch sees it: a header and the records under it.
struct InputTable : TableHead {
  std::vector<CsvRecord> rows; // every record after the header, empty ones at the end dropped
};

// A record that is dropped when only such records follow it: no field holds anything.
bool DroppedAtEnd(const CsvRecord& record);

// The records of a text in a known encoding (Utf8 or Cp1251), one at a time
// and decoded to UTF-8, from the source's offset on (past any BOM): honours
// a "sep=" line, picks the delimiter, reads the header. FileError when there
// is no usable header or a record runs past maxBytes.
class RecordReader {
public:
  RecordReader(TextSource& source, TextEncoding encoding, const ReadOptions& options,
               std::size_t maxBytes = static_cast<std::size_t>(-1));

  const TableHead& Head() const { return head_; }
  // The next record after the header (the empty ones at the end included).
  bool Next(CsvRecord& record);

private:
  void Decode(std::vector<std::string>& fields) const;

  TextEncoding encoding_;
  TableHead head_;
  std::optional<CsvTokenizer> tokens_;
};

// Decodes, honours a "sep=" line, picks the delimiter and splits the
// records; FileError when there is no usable header.
InputTable ReadInput(std::string_view bytes, const ReadOptions& options);

} // namespace rigel::tables
