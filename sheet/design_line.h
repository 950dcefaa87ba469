#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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
//  "rows":1,"exposure":"indoor","title":"Б-1","code":"12-КЖ",
//  "structure":"Ригель Р-1","author":"…","checker":"…","date":"…"}
// ("title" is the object; the next five fill the title block's cells);
// only the length and the
// load are required. The ranges are the calculation's to judge. "check"
// is false for no check page, or an object of the check's options in their
// own texts: {"class":"B25","steel":"A500","stirrup_steel":"A240",
// "long_term_share":"0,6","load_factor":"1,2","self_weight":false,
// "section":"400x750","bars":"8x28","bar_rows":"2","stirrups":"3x8@150"};
// without it the sheet checks the design's section with the defaults.
sheet::SheetDesign ParseDesign(const std::string& json);

// A line of JSON Lines, one design a line: none for a blank line, which is
// skipped; a DesignError names the line by its number.
std::optional<sheet::SheetDesign> ParseDesignLine(const std::string& line, long number);

// The design's inputs as JSON, appended to j in the order every output
// writes them: length_cm, load_kn, grade_index, grade_text, rows. The
// report's --json starts with them, and the design line below.
void AppendDesignKeys(nlohmann::ordered_json& j, const TRigelInput& input, bool twoRows);

// One design as the sheet program reads it (`--design`, or a line of
// `--designs`): a JSON object on one line. Invalid UTF-8 in a title becomes
// U+FFFD rather than a failed run. No check writes "check":false; the
// default check writes no key; a note writes its "note" object.
std::string
SheetDesignJson(const TRigelInput& input, bool twoRows, std::string_view exposure,
                const std::optional<std::string>& title,
                const std::optional<codecheck::CheckRequest>& check = codecheck::CheckRequest{},
                const drawings::TitleFields& titleBlock = {},
                const std::optional<NoteOptions>& note = std::nullopt);

} // namespace rigel::sheet
