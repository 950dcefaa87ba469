#pragma once

#include <cstdint>
#include <string_view>

namespace rigel::tables {

// A cell read as a whole number the way a spreadsheet writes one: a point or
// a comma before the decimals, spaces or no-break spaces between the digits.
struct WholeNumber {
  enum class Status { Ok, Empty, NotNumber, NotWhole, Huge };
  Status status = Status::Empty;
  std::int64_t value = 0; // when Ok
};

// "720", "720,0", "1 000", "-5" read; "12,5" is NotWhole, never truncated;
// more digits than any accepted input could have is Huge.
WholeNumber ReadWholeNumber(std::string_view cell);

// The cell without the spaces (no-break ones too) around it.
std::string_view TrimCell(std::string_view cell);

} // namespace rigel::tables
