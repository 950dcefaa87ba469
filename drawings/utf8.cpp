/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads bytes into code points and puts
 * U+FFFD for each malformed sequence; AppendUtf8 and EncodeUtf8 write code points back.
 * AppendXmlAllowed copies another writer's bytes unchanged and drops only the characters XML
 * forbids. It cuts each multi-byte sequence by its lead byte and decodes it alone with DecodeUtf8.
 */
#include "drawings/utf8.h"

namespace rigel::drawings {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0, least = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if (b >= 0xC2 && b < 0xE0) {
      // Starting at 0xC2 turns away 0xC0 and 0xC1, which could only begin overlong two-byte forms.
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // Reads at most extra continuation bytes and stops at the first byte outside 0x80–0xBF.
    for (; j < s.size() && j <= i + extra; ++j) {
      const auto k = static_cast<unsigned char>(s[j]);
      if ((k & 0xC0) != 0x80)
        break;
      c = (c << 6) | (k & 0x3F);
    }
    // For E2 82 followed by 'A', j stops at i+2, so whole is false: one U+FFFD is pushed and
    // decoding resumes at 'A'.
    const bool whole = j == i + 1 + extra;
    if (!whole || c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out.push_back(kReplacement);
      i = j; // the bytes read so far stand for one bad sequence
      continue;
    }
    out.push_back(c);
    i = j;
  }
  return out;
}

std::size_t AppendXmlAllowed(std::string& out, std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (XmlAllows(b))
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A stray continuation byte (0x80–0xBF) gets length 1, is decoded alone to U+FFFD and is
    // copied through.
    const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // Nothing of the cut sequence is appended; the returned count tells the caller how many
    // trailing bytes to keep for the next call.
    if (i + length > s.size())
      return s.size() - i;
    const std::string_view sequence = s.substr(i, length);
    const std::vector<char32_t> c = DecodeUtf8(sequence);
    // A sequence that does not decode to one code point is the writer's to answer for.
    if (c.size() != 1 || c.front() == kReplacement || XmlAllows(c.front()))
      out += sequence;
    i += length;
  }
  return 0;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(const std::vector<char32_t>& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text)
    AppendUtf8(out, c);
  return out;
}

} // namespace rigel::drawings
