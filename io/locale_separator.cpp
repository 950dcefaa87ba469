#include "io/locale_separator.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "io/error_text.h"
#include "io/usage_error.h"

namespace rigel::io {

std::string RegionalDecimalSeparator() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = current ? current : "C";
  std::string separator = ".";
  if (std::setlocale(LC_NUMERIC, "")) {
    const char* point = std::localeconv()->decimal_point;
    if (point && *point)
      separator = point;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  return separator;
}

namespace {

bool FitsANumber(UChar32 c) {
  if (c == '+' || c == '-' || c == 0x2212) // the minus sign
    return false;
  switch (u_charType(c)) {
  case U_CONNECTOR_PUNCTUATION:
  case U_DASH_PUNCTUATION:
  case U_START_PUNCTUATION:
  case U_END_PUNCTUATION:
  case U_INITIAL_PUNCTUATION:
  case U_FINAL_PUNCTUATION:
  case U_OTHER_PUNCTUATION:
  case U_MATH_SYMBOL:
  case U_CURRENCY_SYMBOL:
  case U_MODIFIER_SYMBOL:
  case U_OTHER_SYMBOL:
    return true;
  default: // letters, digits, marks, spaces, controls, unassigned
    return false;
  }
}

} // namespace

std::string CheckedSeparator(const std::string& text) {
  if (text.empty())
    throw UsageError("--separator: пустой разделитель");
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 8));
  std::int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(s, i, length, c);
  if (c < 0 || static_cast<std::size_t>(i) != text.size())
    throw UsageError("--separator: «" + Shortened(text) +
                     "» — нужен один символ (не цифра, не знак, не буква и не пробел)");
  if (!FitsANumber(c))
    throw UsageError("--separator: «" + Shortened(text) +
                     "» — цифра, знак, буква, пробел или управляющий символ не годятся");
  return text;
}

} // namespace rigel::io
