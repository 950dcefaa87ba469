#pragma once

#include <string>
#include <vector>

#include "cli/batch/design.h"
#include "cli/batch/layout.h"
#include "cli/batch/reader.h"

namespace rigel::cli::batch {

// The same rows as the CSV, as a workbook: numbers as numeric cells, the
// header in Russian with units. std::runtime_error when it cannot be written.
void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout);

} // namespace rigel::cli::batch
