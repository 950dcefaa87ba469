#pragma once

#include <string>
#include <vector>

#include "cli/batch/design.h"
#include "cli/batch/reader.h"

namespace rigel::cli::batch {

// The column that names each beam on its sheet, if the input has one
// ("Марка", "Марка балки", "Обозначение", mark, title).
std::optional<std::size_t> MarkColumn(const InputTable& input);

// One calculation sheet per designed row, into one PDF made by the sheet
// program: run directly (no shell, no PATH), the designs handed over as JSON
// Lines on its standard input. The empty string on success, else why not.
std::string WriteSheets(const std::string& program, const std::string& pdfPath,
                        const InputTable& input, const std::vector<RowDesign>& rows,
                        const std::string& exposure);

} // namespace rigel::cli::batch
