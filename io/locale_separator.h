#pragma once

#include <string>

namespace rigel::io {

// The decimal separator of the user's regional settings (LC_NUMERIC from the
// environment), read afresh at every call; the C library's own locale is
// restored before it returns.
std::string RegionalDecimalSeparator();

// --separator's text when it is one character (one UTF-8 code point) that
// cannot be mistaken for part of a number or split a line: no digit, sign,
// letter, space, control or invisible character. A UsageError otherwise.
std::string CheckedSeparator(const std::string& text);

} // namespace rigel::io
