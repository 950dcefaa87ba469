#include "dxf/dxf_text.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <map>

#include "drawings/utf8.h"

namespace rigel::dxf {

namespace {

// The upper half of Windows-1251 by character, read once from the C
// library's converter rather than typed out again.
const std::map<char32_t, unsigned char>& Cp1251() {
  static const std::map<char32_t, unsigned char> table = [] {
    std::map<char32_t, unsigned char> t;
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
      return t;
    for (int b = 0x80; b < 0x100; ++b) {
      char in = static_cast<char>(b);
      std::array<unsigned char, 4> out{};
      char* inp = &in;
      char* outp = reinterpret_cast<char*>(out.data());
      std::size_t inLeft = 1, outLeft = out.size();
      if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) &&
          outLeft == 0) {
        const char32_t c =
            out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
        t.emplace(c, static_cast<unsigned char>(b));
      }
    }
    iconv_close(cd);
    return t;
  }();
  return table;
}

constexpr char32_t kDiameter = 0x00D8; // Ø

} // namespace

std::string DxfText(std::string_view utf8) {
  const std::vector<char32_t> text = drawings::DecodeUtf8(utf8);
  const auto& cp = Cp1251();
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c == 0xFFFE || c == 0xFFFF) {
      continue; // non-characters, not text
    } else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += "%%%"; // a percent sign by itself, not the start of a code
    } else if (c == '^') {
      out += "^ ";
    } else if (c == '\\') {
      out += "\\U+005C"; // else a reader takes it for the start of a code
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == kDiameter) {
      out += "%%c";
    } else if (const auto it = cp.find(c); it != cp.end()) {
      out += static_cast<char>(it->second);
    } else {
      // A reader takes four hex digits: a character past them, or a lone
      // surrogate, is written as the replacement character.
      const bool bmp = c < 0x10000 && (c < 0xD800 || c >= 0xE000);
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\U+%04X",
                    static_cast<unsigned>(bmp ? c : drawings::kReplacement));
      out += buf;
    }
  }
  return out;
}

} // namespace rigel::dxf
