#include "tables/decode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <iconv.h>

namespace rigel::tables {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// iconv's handle, closed however the conversion ends.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw FileError("в системе нет преобразования из Windows-1251 (iconv)");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }

private:
  iconv_t cd_;
};

// Each byte's UTF-8, made once: Windows-1251 maps byte by byte, so a field
// decoded alone reads as it would in the whole text.
const std::array<std::string, 256>& Cp1251Table() {
  static const std::array<std::string, 256> table = [] {
    Converter cd("UTF-8", "CP1251");
    std::array<std::string, 256> t;
    for (std::size_t b = 0; b < t.size(); ++b) {
      char byte = static_cast<char>(b);
      char* in = &byte;
      std::size_t inLeft = 1;
      char buffer[8];
      char* to = buffer;
      std::size_t toLeft = sizeof buffer;
      if (iconv(cd.get(), &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
        t[b].assign(buffer, static_cast<std::size_t>(to - buffer));
      else if (errno == EILSEQ)
        t[b] = "\xEF\xBF\xBD"; // 0x98 has no character in Windows-1251: keep the row, mark the
                               // byte
      else
        throw FileError("ошибка перекодировки из Windows-1251");
    }
    return t;
  }();
  return table;
}

} // namespace

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07u;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) <= n)
      return false;
    for (std::size_t i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0u) != 0x80u)
        return false;
      cp = (cp << 6) | (p[i] & 0x3Fu);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += n + 1;
  }
  return true;
}

void RefuseUtf16(std::string_view head) {
  head = head.substr(0, kUtf16Probe);
  bool utf16 = head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF");
  if (!utf16) {
    std::array<std::size_t, 2> nuls{};
    for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
      nuls[0] += head[i] == '\0' ? 1 : 0;
      nuls[1] += head[i + 1] == '\0' ? 1 : 0;
    }
    // A probe of a few letters sets the bar lower, never to nothing.
    const std::size_t many = std::clamp<std::size_t>(head.size() / 4, 1, 4);
    utf16 = (nuls[0] >= many && nuls[1] == 0) || (nuls[1] >= many && nuls[0] == 0);
  }
  if (utf16)
    throw FileError("файл в UTF-16: сохраните его как UTF-8 или CSV (разделители — запятые)");
}

bool StartsWithBom(std::string_view bytes) { return bytes.starts_with(kBom); }

std::size_t BomSize(TextEncoding requested, bool bom) {
  return requested != TextEncoding::Cp1251 && bom ? kBom.size() : 0;
}

TextEncoding DecideEncoding(TextEncoding requested, bool bom, bool validUtf8) {
  if (requested == TextEncoding::Cp1251)
    return TextEncoding::Cp1251;
  if (validUtf8)
    return TextEncoding::Utf8;
  if (requested == TextEncoding::Utf8 || bom)
    throw FileError("файл не в кодировке UTF-8 (неверная последовательность байтов)");
  return TextEncoding::Cp1251;
}

void AppendCp1251(std::string& out, std::string_view bytes) {
  const std::array<std::string, 256>& table = Cp1251Table();
  for (const char c : bytes)
    out += table[static_cast<unsigned char>(c)];
}

} // namespace rigel::tables
