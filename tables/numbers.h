#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rigel::tables {

// A cell read as a whole number the way a spreadsheet writes one: a point or
// a comma before the decimals, spaces or no-break spaces between the digits.
struct WholeNumber {
  enum class Status { Ok, Empty, NotNumber, NotWhole, Huge };
  Status status = Status::Empty;
  std::int64_t value = 0; // when Ok; when NotWhole, the next whole number up
};

// "720", "720,0", "1 000", "-5" read; "12,5" is NotWhole, never truncated;
// more digits than any accepted input could have is Huge.
WholeNumber ReadWholeNumber(std::string_view cell);

// A cell that reads as a number the way a spreadsheet writes one ("1 200",
// "42,5", "-0.25"), with the decimals it was written with. Not one: a code
// with leading zeros ("007"), more digits than a double keeps, an exponent.
struct SheetNumber {
  double value = 0;
  int decimals = 0;
};
std::optional<SheetNumber> ReadSheetNumber(std::string_view cell);

// The cell without the spaces (no-break ones too) around it.
std::string_view TrimCell(std::string_view cell);

} // namespace rigel::tables
