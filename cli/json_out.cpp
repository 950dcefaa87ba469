#include "cli/json_out.h"

#include "engine/format.h"

namespace rigel::cli {

std::string JsonText(const nlohmann::ordered_json& j) {
  using Json = nlohmann::ordered_json;
  if (j.is_number_float())
    return ShortestText(j.get<double>());
  if (j.is_object()) {
    std::string text = "{";
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it != j.begin())
        text += ", ";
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
