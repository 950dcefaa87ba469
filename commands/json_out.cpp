/*
 * Builds JSON text by walking the value itself. Floats go through ShortestText, objects and arrays
 * recurse with ", " and ": " between items, and every other value is left to the library's dump.
 */
#include "commands/json_out.h"

#include <cmath>

#include "engine/format.h"

namespace rigel::cli {

std::string JsonText(const nlohmann::ordered_json& j) {
  using Json = nlohmann::ordered_json;
  if (j.is_number_float()) {
    const double value = j.get<double>();
    // JSON has no infinities or NaN; null keeps the object readable.
    return std::isfinite(value) ? ShortestText(value) : "null";
  }
  if (j.is_object()) {
    std::string text = "{";
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it != j.begin())
        text += ", ";
      // The key is wrapped as a JSON string, so dump escapes it exactly as it escapes string
      // values.
      text += JsonText(Json(it.key()));
      text += ": ";
      text += JsonText(it.value());
    }
    return text + "}";
  }
  if (j.is_array()) {
    std::string text = "[";
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it != j.begin())
        text += ", ";
      text += JsonText(*it);
    }
    return text + "]";
  }
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace rigel::cli
