/*
 * Parses a spin field's text into an optional 32-bit integer, with overflow detection.
 */
#include "engine/spin_text.h"

#include <limits>

namespace rigel {

std::optional<std::int32_t> ReadSpinInt(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty())
    return std::nullopt;
  // Accumulate as a negative number so INT32_MIN fits.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9')
      return std::nullopt;
    value = value * 10 - (ch - '0');
    // Stopping once the magnitude passes 2^31 keeps the 64-bit accumulator from overflowing on
    // long digit strings.
    if (value < kMin)
      return std::nullopt;
  }
  if (!negative) {
    value = -value;
    // "2147483648" accumulates to INT32_MIN, then negates to 2^31 and is rejected here.
    if (value > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

} // namespace rigel
