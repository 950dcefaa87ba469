#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/columns.h"
#include "tables/csv_tokens.h"
#include "tables/decode.h"

namespace rigel::tables {

struct ReadOptions {
  TextEncoding encoding = TextEncoding::Auto;
  std::optional<char> delimiter; // found from the header when not given
};

// The file as the batch sees it: a header and the records under it.
struct InputTable {
  char delimiter = ',';
  std::vector<std::string> header;
  ColumnMap columns;
  std::vector<CsvRecord> rows; // every record after the header, empty ones at the end dropped
};

// Decodes, honours a "sep=" line, picks the delimiter and splits the
// records; FileError when there is no usable header.
InputTable ReadInput(std::string_view bytes, const ReadOptions& options);

} // namespace rigel::tables
