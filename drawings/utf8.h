#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rigel::drawings {

inline constexpr char32_t kReplacement = 0xFFFD;

// Code points of UTF-8 text; a byte that does not start a well-formed
// sequence (overlong, surrogate, past U+10FFFF, cut short) reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(const std::vector<char32_t>& text);

} // namespace rigel::drawings
