#pragma once

#include <string>
#include <string_view>

namespace rigel::io {

// A system error in Russian whatever the user's locale: our own words for
// the errors an output can meet, glibc's Russian translation for the rest,
// and the bare number when even that is missing. Never English.
std::string SystemErrorText(int errnum);

// A text to quote in a message, cut after maxChars code points with «…» so
// a huge argument or path still gives a readable line.
std::string Shortened(std::string_view text, std::size_t maxChars = 60);

// A message fit for one line of a terminal: control characters shown as
// escapes (\n, \x01), every word longer than 60 code points cut (a closing
// quote kept), and the whole cut after 300.
std::string OneReadableLine(std::string_view message);

} // namespace rigel::io
