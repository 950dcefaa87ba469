#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/list_schedule.h"
#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

// The first cell of the workbook's last row when it sums the design by the code.
inline constexpr std::string_view kTotalsTitle = "Итого";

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
