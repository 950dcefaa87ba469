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

// The same rows as the CSV, as a workbook: numbers as numeric cells, the
// header in Russian with units; by the code, a last row of totals.
// std::runtime_error when it cannot be written.
// With a schedule, its sheet after the rows'.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout,
               const ListSchedule* schedule = nullptr);

} // namespace rigel::tables
