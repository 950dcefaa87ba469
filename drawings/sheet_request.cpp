/*
 * Converts a sheet request to one compact JSON line and back. Parsing reads each key through
 * helpers that throw a RequestError naming the key, holds every number to a range, and resolves
 * the names of the class, the steels, the exposure and the cage. It then applies the command
 * line's section limits unless the section is marked as laid. Writing emits the optional keys only
 * when they differ from the values the parser assumes for a missing key.
 */
#include "drawings/sheet_request.h"

#include <nlohmann/json.hpp>

#include "codecheck/parse.h"
#include "codecheck/section_limits.h"
#include "drawings/sheet.h"
#include "report/run.h"

namespace rigel::drawings {

namespace {

using nlohmann::json;

constexpr int kMaxSizeMm = codecheck::kMaxSectionMm;
// The original method's smallest section is about 50 x 100 mm, below the
// 100 mm a user's section must have for the check; the drawing takes it.
constexpr int kMinSizeMm = 10;
// Far above what fits across any section: the width says how many fit.
constexpr int kMaxCount = 1000;
// The check has a dozen findings; each a line.
constexpr std::size_t kMaxFailures = 64;
// The limit on a finding's text, measured in bytes by std::string::size.
constexpr std::size_t kMaxFindingChars = 4000;

// A missing key reads as false; any value but a JSON boolean is refused, so 0 or "true" is an
// error.
bool BoolKey(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end())
    return false;
  if (!it->is_boolean())
    throw RequestError(std::string("«") + key + "» должно быть true или false");
  return it->get<bool>();
}

// A missing key gives the fallback, or an error when required. A present key must be a JSON
// integer, so 600.0 or "600" is refused; it is read as 64-bit and held to lo..hi before the
// narrowing cast.
int IntKey(const json& j, const char* key, int lo, int hi, int fallback, bool required) {
  const auto it = j.find(key);
  if (it == j.end()) {
    if (required)
      throw RequestError(std::string("нет ключа «") + key + "»");
    return fallback;
  }
  if (!it->is_number_integer())
    throw RequestError(std::string("«") + key + "» должно быть целым числом");
  const auto v = it->get<std::int64_t>();
  if (v < lo || v > hi)
    throw RequestError(std::string("«") + key + "» должно быть от " + std::to_string(lo) +
                       " до " + std::to_string(hi));
  return static_cast<int>(v);
}

// A missing key gives the fallback; an empty string that is present is returned as it stands.
std::string TextKey(const json& j, const char* key, const std::string& fallback) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  if (!it->is_string())
    throw RequestError(std::string("«") + key + "» должно быть строкой");
  return it->get<std::string>();
}

// The check's failing findings as the face that ran it hands them on.
std::vector<section::Finding> Failures(const json& j) {
  const auto it = j.find("check_failures");
  if (it == j.end())
    return {};
  // An array of more than 64 findings, or any value but an array, refuses the whole request.
  if (!it->is_array() || it->size() > kMaxFailures)
    throw RequestError("«check_failures» должно быть списком не длиннее " +
                       std::to_string(kMaxFailures) + " находок");
  std::vector<section::Finding> out;
  for (const json& f : *it) {
    if (!f.is_object())
      throw RequestError("«check_failures»: находка должна быть объектом");
    section::Finding finding;
    // Rule, clause and text may each be left out and read as empty; only the text's length is
    // bounded.
    finding.Rule = TextKey(f, "rule", "");
    finding.Clause = TextKey(f, "clause", "");
    finding.Text = TextKey(f, "text", "");
    if (finding.Text.size() > kMaxFindingChars)
      throw RequestError("«check_failures»: текст находки длиннее " +
                         std::to_string(kMaxFindingChars) + " байт");
    out.push_back(std::move(finding));
  }
  return out;
}

// Unwraps a codecheck parse result, or throws its message as a RequestError.
template <class T> T Checked(const codecheck::Parsed<T>& p) {
  if (!p)
    throw RequestError(p.Error);
  return *p;
}

} // namespace

std::string SheetRequestJson(const SheetRequest& r) {
  const codecheck::GivenSection& s = r.Section;
  nlohmann::ordered_json j;
  // Sizes and the step are rounded to the nearest whole mm, since the parser accepts only
  // integers: a b of 357.7 is written as 358.
  j["b_mm"] = static_cast<int>(s.WidthMm + 0.5);
  j["h_mm"] = static_cast<int>(s.HeightMm + 0.5);
  j["bars"] = s.BarCount;
  j["bar_mm"] = s.BarDiameterMm;
  // Auto rows are written as 0, which the parser reads back as Auto.
  j["rows"] = s.Rows == codecheck::BarRows::One ? 1 : s.Rows == codecheck::BarRows::Two ? 2 : 0;
  j["legs"] = s.StirrupLegs;
  j["stirrup_mm"] = s.StirrupDiameterMm;
  j["step_mm"] = static_cast<int>(s.StirrupStepMm + 0.5);
  j["class"] = codecheck::ConcreteOf(s.Concrete.Class).Name;
  j["steel"] = codecheck::SteelOf(s.BarSteel).Name;
  j["stirrup_steel"] = codecheck::SteelOf(s.StirrupSteel).Name;
  j["exposure"] = section::ExposureName(s.Where);
  j["length_cm"] = s.LengthCm;
  if (r.AsLaid)
    j["as_laid"] = true;
  if (r.Options.BearingMm > 0)
    j["bearing_mm"] = r.Options.BearingMm;
  if (r.Options.Cage != CageKind::Welded)
    j["cage"] = CageName(r.Options.Cage);
  if (!r.Options.Mark.empty())
    j["mark"] = r.Options.Mark;
  if (!r.Options.CheckFailures.empty()) {
    nlohmann::ordered_json failing = nlohmann::ordered_json::array();
    for (const section::Finding& f : r.Options.CheckFailures)
      failing.push_back({{"rule", f.Rule}, {"clause", f.Clause}, {"text", f.Text}});
    j["check_failures"] = failing;
  }
  const TitleFields& f = r.Fields;
  j["object"] = f.Object;
  j["code"] = f.Code;
  j["title"] = f.Title;
  j["author"] = f.Author;
  j["checker"] = f.Checker;
  j["date"] = f.Date;
  j["sheet"] = f.Sheet;
  j["sheets"] = f.Sheets;
  // Compact one-line output, as JSON Lines needs; invalid UTF-8 in a text is replaced instead of
  // throwing, and non-ASCII characters are written as they are.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

SheetRequest ParseSheetRequest(const std::string& text) {
  // With exceptions off, malformed JSON comes back discarded and is reported as a RequestError
  // like any other fault.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw RequestError("ожидался объект JSON");
  SheetRequest r;
  codecheck::GivenSection& s = r.Section;
  s.WidthMm = IntKey(j, "b_mm", kMinSizeMm, kMaxSizeMm, 0, true);
  s.HeightMm = IntKey(j, "h_mm", kMinSizeMm, kMaxSizeMm, 0, true);
  if (s.HeightMm < s.WidthMm) // as --section takes it
    throw RequestError("«h_mm» — высота h не меньше ширины b");
  s.BarCount = IntKey(j, "bars", 1, kMaxCount, 0, true);
  s.BarDiameterMm = IntKey(j, "bar_mm", 1, 100, 0, true);
  // A diameter within range but absent from the bar assortment has zero area and is refused.
  if (codecheck::BarAreaMm2(s.BarDiameterMm) == 0)
    throw RequestError("«bar_mm» — нет в сортаменте");
  // Rows are optional; a missing key or 0 leaves the layout to the check (Auto).
  const int rows = IntKey(j, "rows", 0, 2, 0, false);
  s.Rows = rows == 1   ? codecheck::BarRows::One
           : rows == 2 ? codecheck::BarRows::Two
                       : codecheck::BarRows::Auto;
  s.StirrupLegs = IntKey(j, "legs", 1, kMaxCount, 0, true);
  s.StirrupDiameterMm = IntKey(j, "stirrup_mm", 1, 100, 0, true);
  if (!codecheck::IsStirrupDiameter(s.StirrupDiameterMm))
    throw RequestError("«stirrup_mm» должно быть 6, 8, 10 или 12");
  s.StirrupStepMm =
      IntKey(j, "step_mm", codecheck::kMinStirrupStepMm, codecheck::kMaxStirrupStepMm, 0, true);
  // Missing names default to B30, A400 for both steels, and indoor exposure.
  s.Concrete.Class = Checked(codecheck::ParseClass("«class»", TextKey(j, "class", "B30")));
  s.BarSteel = Checked(codecheck::ParseSteel("«steel»", TextKey(j, "steel", "A400")));
  s.StirrupSteel =
      Checked(codecheck::ParseSteel("«stirrup_steel»", TextKey(j, "stirrup_steel", "A400")));
  const std::string exposure = TextKey(j, "exposure", "indoor");
  const std::optional<section::Exposure> where = section::ParseExposure(exposure);
  if (!where)
    throw RequestError("«exposure»: «" + exposure +
                       "» — допустимо indoor, humid, outdoor или ground");
  s.Where = *where;
  s.LengthCm = IntKey(j, "length_cm", kMinLengthCm, kMaxLengthCm, 0, true);
  r.AsLaid = BoolKey(j, "as_laid");
  // The bearing's bound is a quarter of the beam in mm, so length_cm must be read first: 600 cm
  // gives 6000 mm and allows 0..1500.
  r.Options.BearingMm = IntKey(j, "bearing_mm", 0, s.LengthCm * 10 / 4, 0, false);
  const std::string cage = TextKey(j, "cage", "welded");
  const std::optional<CageKind> kind = ParseCage(cage);
  if (!kind)
    throw RequestError("«cage»: «" + cage + "» — допустимо welded или tied");
  r.Options.Cage = *kind;
  r.Options.Mark = TextKey(j, "mark", "");
  r.Options.CheckFailures = Failures(j);
  // The same limits as a section of the user's own on the command line.
  if (const auto fault =
          r.AsLaid ? std::nullopt : codecheck::SectionLimitFault(s, kDrawingSeparator)) {
    // The limit's field is mapped back to the request key; any other field is reported as «bars».
    const char* key = fault->Field == codecheck::LimitField::Rows       ? "rows"
                      : fault->Field == codecheck::LimitField::Stirrups ? "legs"
                                                                        : "bars";
    throw RequestError(std::string("«") + key + "» — " + fault->Why);
  }
  TitleFields& f = r.Fields;
  f.Object = TextKey(j, "object", "");
  f.Code = TextKey(j, "code", "");
  f.Title = TextKey(j, "title", "");
  f.Author = TextKey(j, "author", "");
  f.Checker = TextKey(j, "checker", "");
  f.Date = TextKey(j, "date", "");
  // The sheet number and the sheet count each default to 1 and must lie within 1..9999.
  f.Sheet = IntKey(j, "sheet", 1, 9999, 1, false);
  f.Sheets = IntKey(j, "sheets", 1, 9999, 1, false);
  return r;
}

std::optional<SheetRequest> ParseSheetRequestLine(const std::string& line, long number) {
  // Empty lines, and lines of only spaces, tabs or CR, are skipped, such as the blank lines of a
  // CRLF file.
  if (line.find_first_not_of(" \t\r") == std::string::npos)
    return std::nullopt;
  try {
    return ParseSheetRequest(line);
  } catch (const RequestError& e) {
    // Only a RequestError gets the line-number prefix; other exceptions pass through unchanged.
    throw RequestError("строка " + std::to_string(number) + ": " + e.what());
  }
}

} // namespace rigel::drawings
