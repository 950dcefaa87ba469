#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"
#include "tables/xlsx_book.h"

namespace rigel::tables {

inline constexpr const char* kXlsxSheetName = "Ригели";

// The workbook's columns for the layout, and one row of it (at 1 and on),
// for a book written as the rows are designed.
std::vector<XlsxColumn> XlsxColumns(const std::vector<OutputColumn>& layout);
void WriteXlsxRow(XlsxBook& book, std::uint32_t at, const CsvRecord& record,
                  const RowDesign& row, const std::vector<OutputColumn>& layout);

// The same rows as the CSV, as a workbook: numbers as numeric cells in their
// column's format, the header in Russian with units. A row that could not be
// designed keeps its inputs that read as numbers as numbers, each shown with
// the decimals it was written with. std::runtime_error when it cannot be written.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout);

} // namespace rigel::tables
