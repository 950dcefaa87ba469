#pragma once

#include <cstddef>

namespace rigel {

// Room ShortestChars needs at its destination: it writes its text (24
// characters at most) with whole 16-byte stores that may touch any byte of it.
inline constexpr std::size_t kShortestCharsRoom = 40;

// The shortest text that reads back to the same double, byte for byte what
// std::to_chars(first, first + 32, value) writes ("720", "0.25", "1e-05"),
// from Dragonbox's digits (the shortest round-trip digits are unique, so any
// correct algorithm gives the same ones) laid out as to_chars lays them.
// first must have kShortestCharsRoom bytes; returns the end of the text.
char* ShortestChars(char* first, double value);

} // namespace rigel
