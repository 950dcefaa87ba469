#include "tables/decode.h"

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

std::string FromCp1251(std::string_view bytes) {
  Converter cd("UTF-8", "CP1251");
  std::string out;
  out.reserve(bytes.size() * 2);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t r = iconv(cd.get(), &in, &inLeft, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (r == static_cast<std::size_t>(-1) && errno == EILSEQ) {
      // 0x98 has no character in Windows-1251: keep the row, mark the byte.
      out += "\xEF\xBF\xBD";
      ++in;
      --inLeft;
    } else if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      throw FileError("ошибка перекодировки из Windows-1251");
    }
  }
  return out;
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

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Cp1251)
    return FromCp1251(bytes);
  const bool bom = bytes.starts_with(kBom);
  if (bom)
    bytes.remove_prefix(kBom.size());
  if (IsValidUtf8(bytes))
    return std::string(bytes);
  if (encoding == TextEncoding::Utf8 || bom)
    throw FileError("файл не в кодировке UTF-8 (неверная последовательность байтов)");
  return FromCp1251(bytes);
}

} // namespace rigel::tables
