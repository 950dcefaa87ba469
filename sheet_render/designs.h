#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace rigel::sheet_render {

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

} // namespace rigel::sheet_render
