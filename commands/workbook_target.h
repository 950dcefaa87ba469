#pragma once

// The workbook's target as table and batch take it.
#include <optional>
#include <string>

namespace rigel::cli {

// A workbook is a zip its library writes to a named file: "-" would make a
// file called "-" where a user means the standard output, so it is a
// usage error.
void CheckWorkbookTarget(const std::optional<std::string>& xlsx);

} // namespace rigel::cli
