#pragma once

#include <string>
#include <string_view>

namespace rigel {

// Plain positional text of a value rounded to 15 significant digits: no
// exponent, no group separators, trailing fractional zeros dropped, "0" for
// zero of either sign. Infinities and NaN give "INF", "-INF" and "NAN".
// Never depends on the C library's locale: the separator is given.
std::string FloatText(long double value, std::string_view decimalSeparator);

// value rounded to `digits` decimals (ties to even), rendered by FloatText.
std::string RoundStr(double value, int digits, std::string_view decimalSeparator);

// RoundStr with the whole part's thousands set apart by a thin space
// (U+2009), as Russian text groups them: "12 345,6".
std::string GroupedStr(double value, int digits, std::string_view decimalSeparator);

// The shortest decimal text with a point that reads back to the same double,
// for machine-readable output ("720", "0.25", "1e-05").
std::string ShortestText(double value);

} // namespace rigel
