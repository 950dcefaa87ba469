#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rigel::drawings {

inline constexpr char32_t kReplacement = 0xFFFD;

// Code points of UTF-8 text; a byte that does not start a well-formed
// sequence (overlong, surrogate, past U+10FFFF, cut short) reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

// The marks that turn the direction text is shown in (embeddings,
// overrides, isolates, LRM, RLM, ALM): in a user's text they can disguise
// what it says, so it is cleaned or escaped of them.
constexpr bool TurnsDirection(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(const std::vector<char32_t>& text);

} // namespace rigel::drawings
