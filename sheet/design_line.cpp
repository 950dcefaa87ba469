/*
 * Reads and writes the one-line JSON that describes one sheet. It holds the span, load, steel
 * grade, bar rows, exposure, title and title-block cells, an optional check request and an
 * optional note with alternatives. ParseDesign checks every key and throws DesignError with a
 * Russian message naming the key. ParseDesignLine skips blank lines and adds the line number to
 * the message. SheetDesignJson writes the keys in a fixed order. The reader and writer share the
 * tables kTitleBlockKeys, kCheckKeys and kAlternativeKeys, which pair each JSON key with the
 * member it fills through a pointer to member.
 */
#include "sheet/design_line.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/grades.h"
#include "section/exposure.h"

namespace rigel::sheet {

namespace {

using nlohmann::json;

// The keys, for the reader and the writer alike.
constexpr const char* kLengthKey = "length_cm";
constexpr const char* kLoadKey = "load_kn";
constexpr const char* kGradeIndexKey = "grade_index";
constexpr const char* kGradeTextKey = "grade_text";
constexpr const char* kRowsKey = "rows";
constexpr const char* kExposureKey = "exposure";
constexpr const char* kTitleKey = "title";

// The title block's cells but the object, which is "title".
struct TitleBlockKey {
  // A pointer to member lets one loop fill the title cells when reading and read them when
  // writing.
  const char* Key;
  std::string drawings::TitleFields::*Field;
};
constexpr TitleBlockKey kTitleBlockKeys[] = {{"code", &drawings::TitleFields::Code},
                                             {"structure", &drawings::TitleFields::Title},
                                             {"author", &drawings::TitleFields::Author},
                                             {"checker", &drawings::TitleFields::Checker},
                                             {"date", &drawings::TitleFields::Date}};

// A missing key yields the fallback unless it is required. Values such as 12.5 or "12" are
// refused, not converted.
std::int32_t IntKey(const json& j, const char* key, std::int32_t fallback, bool required) {
  const auto it = j.find(key);
  if (it == j.end()) {
    if (required)
      throw DesignError(std::string("нет ключа «") + key + "»");
    return fallback;
  }
  if (!it->is_number_integer())
    throw DesignError(std::string("«") + key + "» должно быть целым числом");
  // Read as 64 bits and then range-checked, so 3000000000 is refused instead of wrapping to a
  // negative int.
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    throw DesignError(std::string("«") + key + "» вне 32-битного целого");
  return std::int32_t(v);
}

// A missing key yields the fallback. Any non-string value throws, while an empty string is
// accepted as it is.
std::string TextKey(const json& j, const char* key, const std::string& fallback) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  if (!it->is_string())
    throw DesignError(std::string("«") + key + "» должно быть строкой");
  return it->get<std::string>();
}

// The check's option keys as the design line spells them, with the
// request's field each fills.
using TextField = std::optional<std::string> codecheck::CheckRequest::*;
struct CheckKey {
  const char* Key;
  TextField Field;
};
constexpr CheckKey kCheckKeys[] = {
    {"class", &codecheck::CheckRequest::Class},
    {"steel", &codecheck::CheckRequest::BarSteel},
    {"stirrup_steel", &codecheck::CheckRequest::StirrupSteel},
    {"long_term_share", &codecheck::CheckRequest::LongTermShare},
    {"load_factor", &codecheck::CheckRequest::LoadFactor},
    {"load", &codecheck::CheckRequest::Load},
    {"permanent", &codecheck::CheckRequest::Permanent},
    {"live", &codecheck::CheckRequest::Live},
    {"permanent_factor", &codecheck::CheckRequest::PermanentFactor},
    {"live_factor", &codecheck::CheckRequest::LiveFactor},
    {"live_long_share", &codecheck::CheckRequest::LiveLongShare},
    {"slab_permanent", &codecheck::CheckRequest::SlabPermanent},
    {"slab_live", &codecheck::CheckRequest::SlabLive},
    {"tributary", &codecheck::CheckRequest::Tributary},
    {"consequence_class", &codecheck::CheckRequest::ConsequenceClass},
    {"section", &codecheck::CheckRequest::Section},
    {"bars", &codecheck::CheckRequest::Bars},
    {"bar_rows", &codecheck::CheckRequest::BarRows},
    {"stirrups", &codecheck::CheckRequest::Stirrups},
    {"flange", &codecheck::CheckRequest::Flange},
    {"crossbar_spacing", &codecheck::CheckRequest::CrossbarSpacing},
    {"top_bars", &codecheck::CheckRequest::TopBars},
    {"top_steel", &codecheck::CheckRequest::TopSteel},
};

// The "check" key: absent, false, or an object of the check's options. A
// number is taken as the text it is written with.
std::optional<codecheck::CheckRequest> CheckOf(const json& j) {
  // An absent "check" means a check with default options, not no check. Only false turns it off.
  const auto it = j.find("check");
  if (it == j.end())
    return codecheck::CheckRequest{};
  // true gives the same default request as an absent key.
  if (it->is_boolean())
    return *it ? std::optional(codecheck::CheckRequest{}) : std::nullopt;
  if (!it->is_object())
    throw DesignError("«check» должно быть false или объектом");
  codecheck::CheckRequest r;
  for (const auto& [key, value] : it->items()) {
    // self_weight false sets NoSelfWeight, and true leaves it clear. A string here is refused.
    if (key == "self_weight") {
      if (!value.is_boolean())
        throw DesignError("«check.self_weight» должно быть true или false");
      r.NoSelfWeight = !value.get<bool>();
      continue;
    }
    const CheckKey* known = nullptr;
    for (const CheckKey& k : kCheckKeys)
      if (key == k.Key)
        known = &k;
    if (!known)
      throw DesignError("«check»: неизвестный ключ «" + key + "»");
    // A number is kept as its JSON text, so 0.7 becomes "0.7". Booleans, arrays and objects are
    // refused.
    if (value.is_string())
      r.*known->Field = value.get<std::string>();
    else if (value.is_number())
      r.*known->Field = value.dump();
    else
      throw DesignError("«check." + key + "» должно быть строкой");
  }
  return r;
}

// The note's alternatives, each as design's JSON names it, with the
// field it fills and the most it may be (a whole number where it counts).
struct AlternativeKey {
  const char* Key;
  // Each entry sets exactly one of Number and Count, and that choice decides whether an integer is
  // required. Every value must lie between 0 and Most.
  double NoteAlternative::*Number = nullptr;
  int NoteAlternative::*Count = nullptr;
  double Most = 1e6;
};
constexpr AlternativeKey kAlternativeKeys[] = {
    {"b_mm", &NoteAlternative::WidthMm},
    {"h_mm", &NoteAlternative::HeightMm},
    {"bar_count", nullptr, &NoteAlternative::BarCount, 1000},
    {"bar_diameter_mm", nullptr, &NoteAlternative::BarDiameterMm, 100},
    {"bar_rows", nullptr, &NoteAlternative::BarRows, 2},
    {"stirrup_legs", nullptr, &NoteAlternative::StirrupLegs, 100},
    {"stirrup_diameter_mm", nullptr, &NoteAlternative::StirrupDiameterMm, 100},
    {"stirrup_step_mm", &NoteAlternative::StirrupStepMm},
    {"concrete_m3_per_m", &NoteAlternative::ConcreteM3},
    {"steel_kg_per_m", &NoteAlternative::SteelKg},
    {"cost_per_m", &NoteAlternative::CostM3},
};

// The "note" key: absent for the original method's sheet, or an object:
// {"designed":true,"with_original":false,
//  "alternatives":[{"b_mm":350,"h_mm":800,"bar_count":14,"bar_diameter_mm":20,
//  "bar_rows":2,"stirrup_legs":2,"stirrup_diameter_mm":8,"stirrup_step_mm":250,
//  "concrete_m3_per_m":0.28,"steel_kg_per_m":37.1,"cost_per_m":1.02}]}.
std::optional<NoteOptions> NoteOf(const json& j) {
  const auto it = j.find("note");
  if (it == j.end())
    return std::nullopt;
  if (!it->is_object())
    throw DesignError("«note» должно быть объектом");
  NoteOptions n;
  const auto flag = [&](const char* key) {
    const auto f = it->find(key);
    if (f == it->end())
      return false;
    if (!f->is_boolean())
      throw DesignError(std::string("«note.") + key + "» должно быть true или false");
    return f->get<bool>();
  };
  // Every key of a row there, each a number in its range.
  const auto alternative = [](const json& row) {
    // Every key in the table must be present in each row. For example, bar_rows 3 or a bar_count
    // of 12.5 throws.
    if (!row.is_object())
      throw DesignError("«note.alternatives»: нужны объекты");
    NoteAlternative alt;
    for (const AlternativeKey& k : kAlternativeKeys) {
      const auto f = row.find(k.Key);
      const bool count = k.Count != nullptr;
      // The value is read as a double for the range test even for count keys, so one test covers
      // both kinds.
      if (f == row.end() || !(count ? f->is_number_integer() : f->is_number()) ||
          !std::isfinite(f->get<double>()) || f->get<double>() < 0 || f->get<double>() > k.Most)
        throw DesignError(std::string("«note.alternatives.") + k.Key + "» должно быть " +
                          (count ? "целым числом" : "числом"));
      // The range test has already run, so get<int> receives at most Most.
      if (count)
        alt.*k.Count = f->get<int>();
      else
        alt.*k.Number = f->get<double>();
    }
    return alt;
  };
  // Unknown keys are refused before the flags are read, so a misspelt flag fails instead of
  // quietly becoming false.
  for (const auto& [key, value] : it->items())
    if (key != "designed" && key != "with_original" && key != "alternatives")
      throw DesignError("«note»: неизвестный ключ «" + key + "»");
  // A missing flag reads as false.
  n.Designed = flag("designed");
  n.WithOriginal = flag("with_original");
  if (const auto a = it->find("alternatives"); a != it->end()) {
    if (!a->is_array())
      throw DesignError("«note.alternatives» должно быть массивом");
    for (const json& row : *a)
      n.Alternatives.push_back(alternative(row));
  }
  return n;
}

} // namespace

sheet::SheetDesign ParseDesign(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw DesignError("ожидался объект JSON");
  sheet::SheetDesign d;
  // Length and load are required. grade_index may be missing, in which case it is -1 and no list
  // item is picked.
  d.Input.LengthCm = IntKey(j, kLengthKey, 0, true);
  d.Input.LoadKn = IntKey(j, kLoadKey, 0, true);
  d.Input.GradeIndex = IntKey(j, kGradeIndexKey, -1, false);
  // The upper bound comes from kGradeItems, so the index always selects an existing item.
  if (d.Input.GradeIndex < -1 || d.Input.GradeIndex >= std::int32_t(kGradeItems.size()))
    throw DesignError("«grade_index» должно быть от -1 до 5");
  // The default grade text is the picked item's text, or "400" when no item is picked. An explicit
  // grade_text overrides either.
  const std::string picked = d.Input.GradeIndex >= 0
                                 ? std::string(kGradeItems[std::size_t(d.Input.GradeIndex)])
                                 : "400";
  d.Input.GradeText = TextKey(j, kGradeTextKey, picked);
  // rows defaults to 1 and allows only 1 or 2, stored as the TwoRows flag.
  const std::int32_t rows = IntKey(j, kRowsKey, 1, false);
  if (rows != 1 && rows != 2)
    throw DesignError("«rows» должно быть 1 или 2");
  d.TwoRows = rows == 2;
  // The default is the indoor exposure's own name. It is parsed back like any other value, so an
  // unknown name throws with BadExposureText.
  const std::string exposure =
      TextKey(j, kExposureKey, std::string(section::ExposureName(section::Exposure::Indoor)));
  const std::optional<section::Exposure> where = section::ParseExposure(exposure);
  if (!where)
    throw DesignError("«exposure»: " + section::BadExposureText(exposure));
  d.Exposure = *where;
  d.Title = TextKey(j, kTitleKey, "");
  for (const TitleBlockKey& k : kTitleBlockKeys)
    d.TitleBlock.*k.Field = TextKey(j, k.Key, "");
  d.Check = CheckOf(j);
  d.Note = NoteOf(j);
  // A note is allowed only with a check that sets "section". Without one, DesignError is thrown.
  if (d.Note && !(d.Check && d.Check->Section))
    throw DesignError("«note» нужна проверка заданного сечения («check.section»)");
  // Read whole here, so a sheet is never made from an option that does not.
  if (d.Check) {
    // The section is built from the design input and exposure alone, with "." as the separator, so
    // a bad option fails here whatever the sheet's separator.
    const auto s =
        codecheck::RequestedSection(*d.Check, codecheck::DesignFrame(d.Input, d.Exposure), ".");
    if (!s)
      throw DesignError("«check»: " + s.Error);
  }
  return d;
}

std::optional<sheet::SheetDesign> ParseDesignLine(const std::string& line, long number) {
  // Lines of only spaces, tabs or carriage returns give nullopt, so blank lines and CRLF endings
  // are skipped.
  if (line.find_first_not_of(" \t\r") == std::string::npos)
    return std::nullopt;
  try {
    return ParseDesign(line);
  } catch (const DesignError& e) {
    throw DesignError("строка " + std::to_string(number) + ": " + e.what());
  }
}

// ordered_json keeps insertion order, so these five keys always lead the line in this order.
void AppendDesignKeys(nlohmann::ordered_json& j, const TRigelInput& input, bool twoRows) {
  j[kLengthKey] = input.LengthCm;
  j[kLoadKey] = input.LoadKn;
  j[kGradeIndexKey] = input.GradeIndex;
  j[kGradeTextKey] = input.GradeText;
  j[kRowsKey] = twoRows ? 2 : 1;
}

std::string SheetDesignJson(const TRigelInput& input, bool twoRows, std::string_view exposure,
                            const std::optional<std::string>& title,
                            const std::optional<codecheck::CheckRequest>& check,
                            const drawings::TitleFields& titleBlock,
                            const std::optional<NoteOptions>& note) {
  nlohmann::ordered_json j;
  AppendDesignKeys(j, input, twoRows);
  j[kExposureKey] = exposure;
  if (title)
    j[kTitleKey] = *title;
  for (const TitleBlockKey& k : kTitleBlockKeys)
    if (!(titleBlock.*k.Field).empty())
      j[k.Key] = titleBlock.*k.Field;
  // No check is written as an explicit false, because a missing key reads back as a default check.
  // A default request is left out for the same reason.
  if (!check) {
    j["check"] = false;
  } else if (*check != codecheck::CheckRequest{}) {
    // Only the options that are set are written, each as its text, in the order of kCheckKeys.
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    for (const CheckKey& k : kCheckKeys)
      if (const std::optional<std::string>& text = (*check).*k.Field)
        c[k.Key] = *text;
    // self_weight is written only when it is off, which matches the reader treating a missing key
    // as on.
    if (check->NoSelfWeight)
      c["self_weight"] = false;
    j["check"] = c;
  }
  if (note) {
    nlohmann::ordered_json n = nlohmann::ordered_json::object();
    // Both flags are always written. The alternatives key appears only when there are rows.
    n["designed"] = note->Designed;
    n["with_original"] = note->WithOriginal;
    if (!note->Alternatives.empty()) {
      nlohmann::ordered_json rows = nlohmann::ordered_json::array();
      for (const NoteAlternative& a : note->Alternatives) {
        nlohmann::ordered_json row;
        // Every table key is written for each row, because the reader requires all of them.
        for (const AlternativeKey& k : kAlternativeKeys)
          if (k.Count)
            row[k.Key] = a.*k.Count;
          else
            row[k.Key] = a.*k.Number;
        rows.push_back(row);
      }
      n["alternatives"] = rows;
    }
    j["note"] = n;
  }
  // -1 gives a single line with no indentation, one design per line. replace puts U+FFFD in place
  // of invalid UTF-8 rather than throwing.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace rigel::sheet
