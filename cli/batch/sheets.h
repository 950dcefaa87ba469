#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codecheck/given_section.h"
#include "codecheck/request.h"
#include "section/exposure.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::cli::batch {

// The column that names each beam on its sheet, if the input has one
// ("Марка", "Марка балки", "Обозначение", mark, title).
std::optional<std::size_t> MarkColumn(const tables::InputTable& input);

// What a row's sheet checks on its second page; none for no such page.
using CheckPage =
    std::function<std::optional<codecheck::CheckRequest>(const tables::RowDesign&)>;

// One calculation sheet per designed row, into one PDF made by the sheet
// program: run directly (no shell, no PATH), the designs handed over as JSON
// Lines on its standard input. The empty string on success, else why not.
std::string WriteSheets(const std::string& program, const std::string& pdfPath,
                        const tables::InputTable& input,
                        const std::vector<tables::RowDesign>& rows, const std::string& exposure,
                        const CheckPage& checkPage);

// The section a row's drawing and schedule show; none for none.
using RowSection =
    std::function<std::optional<codecheck::GivenSection>(const tables::RowDesign&)>;

// One working drawing (A3) per row with a section, into one PDF by the sheet
// program as WriteSheets does; the mark names the crossbar in the title
// block. The empty string on success, else why not.
std::string WriteDrawings(const std::string& program, const std::string& pdfPath,
                          const tables::InputTable& input,
                          const std::vector<tables::RowDesign>& rows,
                          const RowSection& sectionOf);

} // namespace rigel::cli::batch
