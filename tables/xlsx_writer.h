#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/list_schedule.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"
#include "tables/xlsx_book.h"

namespace rigel::tables {

// The first cell of the workbook's last row when it sums the design by the code.
inline constexpr std::string_view kTotalsTitle = "Итого";

inline constexpr const char* kXlsxSheetName = "Ригели";

// The workbook's columns for the layout, one row of it (at 1 and on), and
// what follows the rows (the totals row by the code, the schedule's sheet),
// for a book written as the rows are designed.
std::vector<XlsxColumn> XlsxColumns(const std::vector<OutputColumn>& layout);
void WriteXlsxRow(XlsxBook& book, std::uint32_t at, const CsvRecord& record,
                  const RowDesign& row, const std::vector<OutputColumn>& layout);
void WriteXlsxEnd(XlsxBook& book, std::size_t rows, const std::vector<OutputColumn>& layout,
                  const CodeTotals& totals, const ListSchedule* schedule);

// The same rows as the CSV, as a workbook: numbers as numeric cells in their
// column's format, the header in Russian with units. A row that could not be
// designed keeps its inputs that read as numbers as numbers, each shown with
// the decimals it was written with; by the code, a last row of totals; with
// a schedule, its sheet after the rows'. std::runtime_error when it cannot
// be written.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout,
               const ListSchedule* schedule = nullptr);

} // namespace rigel::tables
