#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tables/number_format.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

// One column of the output and where its cells come from.
struct OutputColumn {
  enum class Kind {
    Carried, // an input column as it stands
    Length,  // the input's own columns, as read when the row was designed
    Load,
    Grade,
    Rows,
    Result, // kResultColumns[index]
    Check,  // kCheckColumns[index]
    Sp63,   // kSp63Columns[index]
    Code,   // kCodeDesignColumns[index]
    Error,
  };
  Kind kind = Kind::Carried;
  std::size_t index = 0; // the input field, or the result column
  std::string name;      // CSV header
  std::string title;     // workbook header, in Russian with units
  bool added = false;    // not in the input: shows the default the row used
  // The workbook's format of the column's numbers; for a carried column,
  // General when a cell of it is not a number (the column stays text).
  NumberFormat format;
};

// The input's columns in place (an earlier run's result columns left out),
// the grade and rows used when the input had none, the result columns, the
// error column. A carried column whose every cell reads as a number
// (ReadSheetNumber; empty cells aside) is numeric, with the most decimals
// any of its cells was written with; one text among them keeps it all text.
// With SP 63, its columns before the error. By the code, the design's
// columns in place of the original method's results and detailing, and with
// SP 63 its figures after them, the verdict said once.
std::vector<OutputColumn> OutputLayout(const InputTable& input, bool withSp63 = false,
                                       bool byCode = false);

// The carried columns' formats learned record by record, for a layout made
// without holding the rows: a column is Fixed with the most decimals of its
// cells while every cell that is not empty reads as a number.
class CarriedFormats {
public:
  explicit CarriedFormats(std::size_t columns);
  void Add(const CsvRecord& record);
  NumberFormat Of(std::size_t field) const;

private:
  struct Column {
    bool any = false, text = false;
    int decimals = 0;
  };
  std::vector<Column> columns_;
};

// The same layout from the head and the formats of all its records.
std::vector<OutputColumn> OutputLayout(const TableHead& input, const CarriedFormats& formats,
                                       bool withSp63, bool byCode);

// A cell that is not a result value, as text.
std::string CellText(const OutputColumn& column, const CsvRecord& record, const RowDesign& row);

} // namespace rigel::tables
