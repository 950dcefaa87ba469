#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"
#include "sheet/sheet.h"

namespace rigel::sheet {

// A design line that cannot be read; the message says which key and why.
class DesignError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One design from a JSON object such as
// {"length_cm":720,"load_kn":130,"grade_index":-1,"grade_text":"400",
//  "rows":1,"exposure":"indoor","title":"Б-1"}; only the length and the
// load are required. The ranges are the calculation's to judge.
sheet::SheetDesign ParseDesign(const std::string& json);

// JSON Lines: one design a line, blank lines skipped; a DesignError names
// the line.
std::vector<sheet::SheetDesign> ReadDesigns(std::istream& in);

// One design as the sheet program reads it (`--design`, or a line of
// `--designs`): a JSON object on one line. Invalid UTF-8 in a title becomes
// U+FFFD rather than a failed run.
std::string SheetDesignJson(const TRigelInput& input, bool twoRows, std::string_view exposure,
                            const std::optional<std::string>& title);

} // namespace rigel::sheet
