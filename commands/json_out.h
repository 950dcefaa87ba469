#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rigel::cli {

// One-line JSON text of j. Doubles are written in the shortest form that
// reads back to the same double (std::to_chars guarantees it, the library's
// own writer does not always), non-finite ones as null; strings are escaped
// by the library, invalid UTF-8 from the command line replaced, not thrown on.
std::string JsonText(const nlohmann::ordered_json& j);

} // namespace rigel::cli
