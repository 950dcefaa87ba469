#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "report/run.h"
#include "tables/check_columns.h"
#include "tables/columns.h"
#include "tables/csv_tokens.h"

namespace rigel::tables {

// What a row leaves out: a grade list item and a rows choice.
struct RowDefaults {
  std::int32_t gradeIndex = 5; // "400"
  int rows = 1;
};

// One row designed, or why it could not be.
struct RowDesign {
  std::size_t line = 0;
  std::string error; // "строка N: …", empty when designed
  std::int32_t lengthCm = 0, loadKn = 0, gradeIndex = -1;
  int rows = 1;
  RunResult result;
  CheckValues checks{}; // the detailing columns of a designed row

  bool Ok() const { return error.empty(); }
};

// The row's inputs read and checked, then designed as `rigel-cli report`
// would design them; every problem of the row is named, not just the first.
RowDesign DesignRow(const CsvRecord& record, const ColumnMap& columns, std::size_t headerSize,
                    const RowDefaults& defaults);

} // namespace rigel::tables
