#pragma once

#include <CLI/CLI.hpp>

#include "drawings/title_block.h"

namespace rigel::cli {

// The title block's fields, declared once for the commands that print one:
// --code, --author and --checker always; --object, --title and --date when
// namesAndDate (the drawing; the sheet names its object with its own
// --title and dates its heading and title block with its own --date).
void AddTitleOptions(CLI::App& sub, drawings::TitleFields& fields, bool namesAndDate);

} // namespace rigel::cli
