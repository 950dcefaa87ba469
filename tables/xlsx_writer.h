#pragma once

#include <string>
#include <vector>

#include "tables/output_layout.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {

// The same rows as the CSV, as a workbook: numbers as numeric cells, the
// header in Russian with units. std::runtime_error when it cannot be written.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout);

} // namespace rigel::tables
