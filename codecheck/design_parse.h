#pragma once

#include <string_view>

#include "codecheck/parse.h"

// The values of the design's own options (its space, its prices, the
// alternatives), read as the tool, the batch and the window read them: the
// value or one Russian line naming the option and the value.
namespace rigel::codecheck {

// The least width: whole mm, 150 ... 1000 in 50 mm steps.
Parsed<int> ParseMinWidth(std::string_view option, std::string_view text);

// A fixed width: any whole mm 150 ... 1000.
Parsed<int> ParseFixedWidth(std::string_view option, std::string_view text);

// A height cap: whole mm, 300 ... 2500.
Parsed<int> ParseHeightCap(std::string_view option, std::string_view text);

// The price of a square metre of formwork in cubic metres of concrete,
// [0, kMaxFormworkPrice], with a decimal point or comma.
Parsed<double> ParseFormworkPrice(std::string_view option, std::string_view text);

// How many alternatives to list: 1 ... kMaxAlternatives.
Parsed<int> ParseAlternatives(std::string_view option, std::string_view text);

} // namespace rigel::codecheck
