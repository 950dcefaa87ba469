#pragma once

#include <string>
#include <string_view>

// The texts a user gives for the title block, made safe to print and fitted
// to their cells.
namespace rigel::drawings {

// Without control characters (C0, DEL, C1), non-characters (U+FFFE, U+FFFF
// and the rest of IsNonCharacter) and without the marks that turn
// the writing direction (U+061C, U+200E, U+200F, U+202A…U+202E,
// U+2066…U+2069), which would reorder or hide what the cell shows; a tab or a
// line break becomes a space, as a cell has one line. Bytes that are not
// UTF-8 become U+FFFD.
std::string CleanUserText(std::string_view utf8);

struct FittedText {
  std::string Utf8;
  double SizeMm = 0;
  bool Cut = false; // shortened, "…" at its end
};

// The text at sizeMm when it fits widthMm; otherwise in smaller type, down
// to minSizeMm; below that, at minSizeMm and cut to fit with "…".
FittedText FitText(std::string_view utf8, double widthMm, double sizeMm, double minSizeMm,
                   bool bold = false);

} // namespace rigel::drawings
