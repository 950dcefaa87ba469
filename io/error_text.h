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

// A file name fit for a message, cut as Shortened: control characters and
// bytes that are not UTF-8 shown as escapes (\n, \t, \x1b, \xff) and the
// marks that turn the writing direction as \u202e, so a name can neither
// drive the terminal nor reorder or hide part of the line. Every message
// that names a file names it so.
std::string ShownName(std::string_view name, std::size_t maxChars = 60);

// A message fit for one line of a terminal: escapes as ShownName's, every
// word longer than 60 code points cut (a closing quote kept), and the whole
// cut after 300.
std::string OneReadableLine(std::string_view message);

} // namespace rigel::io
