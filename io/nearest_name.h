#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rigel::io {

// The known name a mistyped one most likely meant: one or two letters off
// (a transposition counts as one), or the start of it typed; none when
// nothing is that near.
std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& known);

} // namespace rigel::io
