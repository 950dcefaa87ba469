#include "io/usage_error.h"

#include "engine/grades.h"
#include "engine/spin_text.h"

namespace rigel::io {

std::int32_t ParseIntOption(std::string_view option, const std::string& text) {
  if (const auto value = ReadSpinInt(text))
    return *value;
  throw UsageError(std::string(option) + ": «" + text + "» — не целое число в пределах 32 бит");
}

std::int32_t ParseIntOption(std::string_view option, const std::string& text,
                            std::string_view wanted) {
  if (const auto value = ReadSpinInt(text))
    return *value;
  throw UsageError(std::string(option) + ": " + std::string(wanted) + ": «" + text + "»");
}

std::string GradeListText() {
  std::string text;
  for (const std::string_view item : kGradeItems) {
    if (!text.empty())
      text += ", ";
    text += item;
  }
  return text;
}

} // namespace rigel::io
