#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "codecheck/given_section.h"
#include "drawings/reinforcement.h"
#include "drawings/title_block.h"

// One working drawing asked of the sheet program: the section, its length
// and materials, and the title block's fields, as one line of JSON, e.g.
// {"b_mm":300,"h_mm":600,"bars":4,"bar_mm":20,"rows":1,"legs":2,
//  "stirrup_mm":8,"step_mm":150,"class":"B25","steel":"A400",
//  "stirrup_steel":"A240","exposure":"indoor","length_cm":600,
//  "object":"…","code":"…","title":"…","author":"…","checker":"…",
//  "date":"…","sheet":1,"sheets":1}. "rows" 0 lays the bars as the check
// does when no rows are named. "as_laid": true marks a design's section,
// laid by its method and drawn as laid, as the check takes it: the limits
// of a section of the user's own (section_limits.h) are not applied to it.
// "bearing_mm", each support's length under the beam, up to a quarter of
// it, is left out when 0; "cage" ("welded" or "tied") when welded; "mark",
// the element's mark, when none is given.
namespace rigel::drawings {

class RequestError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct SheetRequest {
  codecheck::GivenSection Section;
  TitleFields Fields;
  bool AsLaid = false; // a design's section
  ElementOptions Options;
};

std::string SheetRequestJson(const SheetRequest& request);

// The request, or a RequestError naming the key and why; the values are
// held to what the tool itself accepts.
SheetRequest ParseSheetRequest(const std::string& json);

// A line of JSON Lines, one request a line: none for a blank line, which is
// skipped; a RequestError names the line by its number.
std::optional<SheetRequest> ParseSheetRequestLine(const std::string& line, long number);

} // namespace rigel::drawings
