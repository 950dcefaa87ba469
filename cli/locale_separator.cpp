#include "cli/locale_separator.h"

#include <clocale>
#include <string>

namespace rigel::cli {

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

} // namespace rigel::cli
