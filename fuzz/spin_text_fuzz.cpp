// ReadSpinInt against a reading built on std::from_chars: the same value, or
// nothing, for any text.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/spin_text.h"

namespace {

std::optional<std::int32_t> Reference(std::string_view text) {
  std::string digits;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-')
      digits = "-";
    text.remove_prefix(1);
  }
  // from_chars takes its own '-', so a second sign must be refused here.
  if (text.empty() || text.front() < '0' || text.front() > '9')
    return std::nullopt;
  digits += text;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (rigel::ReadSpinInt(text) != Reference(text))
    std::abort();
  return 0;
}
