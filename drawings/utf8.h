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

// The code points Unicode keeps out of interchange (U+FDD0…U+FDEF and the
// last two of every plane, U+FFFE and U+FFFF among them): XML does not
// allow U+FFFE and U+FFFF, and none of them shows anything.
constexpr bool IsNonCharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

void AppendUtf8(std::string& out, char32_t c);

// A code point XML 1.0 takes in text.
constexpr bool XmlAllows(char32_t c) {
  return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && !IsNonCharacter(c);
}

// The bytes of a stream of XML another writer made, appended to out without
// the characters XML 1.0 does not allow, byte for byte otherwise. Returns
// how many bytes at the end begin a sequence cut short: give them again
// with what follows.
std::size_t AppendXmlAllowed(std::string& out, std::string_view utf8);
std::string EncodeUtf8(const std::vector<char32_t>& text);

} // namespace rigel::drawings
