#include "sheet/design_line.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/grades.h"
#include "section/exposure.h"

namespace rigel::sheet {

namespace {

using nlohmann::json;

std::int32_t IntKey(const json& j, const char* key, std::int32_t fallback, bool required) {
  const auto it = j.find(key);
  if (it == j.end()) {
    if (required)
      throw DesignError(std::string("нет ключа «") + key + "»");
    return fallback;
  }
  if (!it->is_number_integer())
    throw DesignError(std::string("«") + key + "» должно быть целым числом");
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    throw DesignError(std::string("«") + key + "» вне 32-битного целого");
  return std::int32_t(v);
}

std::string TextKey(const json& j, const char* key, const std::string& fallback) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  if (!it->is_string())
    throw DesignError(std::string("«") + key + "» должно быть строкой");
  return it->get<std::string>();
}

} // namespace

sheet::SheetDesign ParseDesign(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw DesignError("ожидался объект JSON");
  sheet::SheetDesign d;
  d.Input.LengthCm = IntKey(j, "length_cm", 0, true);
  d.Input.LoadKn = IntKey(j, "load_kn", 0, true);
  d.Input.GradeIndex = IntKey(j, "grade_index", -1, false);
  if (d.Input.GradeIndex < -1 || d.Input.GradeIndex >= std::int32_t(kGradeItems.size()))
    throw DesignError("«grade_index» должно быть от -1 до 5");
  const std::string picked = d.Input.GradeIndex >= 0
                                 ? std::string(kGradeItems[std::size_t(d.Input.GradeIndex)])
                                 : "400";
  d.Input.GradeText = TextKey(j, "grade_text", picked);
  const std::int32_t rows = IntKey(j, "rows", 1, false);
  if (rows != 1 && rows != 2)
    throw DesignError("«rows» должно быть 1 или 2");
  d.TwoRows = rows == 2;
  const std::string exposure = TextKey(j, "exposure", "indoor");
  const std::optional<section::Exposure> where = section::ParseExposure(exposure);
  if (!where)
    throw DesignError("«exposure»: «" + exposure +
                      "» — допустимо indoor, humid, outdoor или ground");
  d.Exposure = *where;
  d.Title = TextKey(j, "title", "");
  return d;
}

std::vector<sheet::SheetDesign> ReadDesigns(std::istream& in) {
  std::vector<sheet::SheetDesign> designs;
  std::string line;
  for (long n = 1; std::getline(in, line); ++n) {
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    try {
      designs.push_back(ParseDesign(line));
    } catch (const DesignError& e) {
      throw DesignError("строка " + std::to_string(n) + ": " + e.what());
    }
  }
  return designs;
}

std::string SheetDesignJson(const TRigelInput& input, bool twoRows, std::string_view exposure,
                            const std::optional<std::string>& title) {
  nlohmann::ordered_json j;
  j["length_cm"] = input.LengthCm;
  j["load_kn"] = input.LoadKn;
  j["grade_index"] = input.GradeIndex;
  j["grade_text"] = input.GradeText;
  j["rows"] = twoRows ? 2 : 1;
  j["exposure"] = exposure;
  if (title)
    j["title"] = *title;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace rigel::sheet
