#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rigel {

// Reads a spin field's text: an optional '+' or '-' then ASCII decimal digits,
// fitting a 32-bit signed integer. Anything else (empty, a sign alone, a
// decimal separator, spaces, other scripts' digits, overflow) reads as nothing;
// the window counts that as 0.
std::optional<std::int32_t> ReadSpinInt(std::string_view text);

} // namespace rigel
