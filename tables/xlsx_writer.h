#pragma once

#include <string>
#include <vector>

#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

// The same rows as the CSV, as a workbook: numbers as numeric cells in their
// column's format, the header in Russian with units. A row that could not be
// designed keeps its inputs that read as numbers as numbers, each shown with
// the decimals it was written with. std::runtime_error when it cannot be written.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout);

} // namespace rigel::tables
