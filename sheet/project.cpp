/*
 * Converts a project between its saved JSON text and a Project holding the main window's design
 * and the engineer's section. ProjectJson writes the version, the design as SheetDesignJson
 * renders it, and a "section" object with its "loads". ReadProject checks size, JSON and version,
 * then hands the design to ParseDesign and the section fields to the form they are typed into, so
 * the form's reader (ReadSectionForm) decides which values are valid. Every refusal inside becomes
 * a Refused exception and leaves ReadProject as one message prefixed with the file's shown name.
 */
#include "sheet/project.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "codecheck/load_table.h"
#include "codecheck/materials.h"
#include "codecheck/parse.h"
#include "report/run.h"
#include "section/exposure.h"
#include "sheet/design_line.h"

namespace rigel::sheet {

namespace {

using codecheck::FormField;
using codecheck::SectionForm;
using nlohmann::json;

constexpr const char* kVersionKey = "version";
constexpr const char* kDesignKey = "design";
constexpr const char* kSectionKey = "section";

// The section's numbers: each a field of the form, whose reader judges it.
struct NumberKey {
  const char* Key;
  FormField Field;
  // Points at the SectionForm string the number's text is written into, so one loop fills every
  // field.
  std::string SectionForm::*Text;
};
// Read in this order; the first bad key throws, so it is the one the message names.
constexpr NumberKey kNumberKeys[] = {
    {"length_cm", FormField::Length, &SectionForm::LengthCm},
    {"b_mm", FormField::Width, &SectionForm::WidthMm},
    {"h_mm", FormField::Height, &SectionForm::HeightMm},
    {"bar_count", FormField::BarCount, &SectionForm::BarCount},
    {"bar_diameter_mm", FormField::BarDiameter, &SectionForm::BarDiameterMm},
    {"stirrup_legs", FormField::StirrupLegs, &SectionForm::StirrupLegs},
    {"stirrup_diameter_mm", FormField::StirrupDiameter, &SectionForm::StirrupDiameterMm},
    {"stirrup_step_mm", FormField::StirrupStep, &SectionForm::StirrupStepMm},
};
constexpr const char* kBarsKey = "bar_count"; // whether the bars fit, with bar_rows

// The loads, in an object of their own with the keys of the form they are
// given in, as check --json names them; a factor may be null: its default.
constexpr const char* kLoadsKey = "loads";
constexpr const char* kFormKey = "form";
constexpr const char* kConsequenceClassKey = "consequence_class";
struct LoadKey {
  const char* Key;
  FormField Field;
  std::string SectionForm::*Text;
  // True lets null stand for the factor's default; a null on a false entry fails the number test
  // and is refused.
  bool Nullable;
};
constexpr LoadKey kOneFigureKeys[] = {
    {"load_kn_m", FormField::Load, &SectionForm::LoadKnM, false},
    {"load_factor", FormField::LoadFactor, &SectionForm::LoadFactor, true},
    {"long_term_share", FormField::LongTermShare, &SectionForm::LongTermShare, false},
};
constexpr LoadKey kSplitKeys[] = {
    {"permanent_kn_m", FormField::Permanent, &SectionForm::PermanentKnM, false},
    {"live_kn_m", FormField::Live, &SectionForm::LiveKnM, false},
    {"permanent_factor", FormField::PermanentFactor, &SectionForm::PermanentFactor, true},
    {"live_factor", FormField::LiveFactor, &SectionForm::LiveFactor, true},
    {"live_long_share", FormField::LiveLongShare, &SectionForm::LiveLongShare, false},
};
constexpr LoadKey kSlabKeys[] = {
    {"slab_permanent_kpa", FormField::SlabPermanent, &SectionForm::SlabPermanentKpa, false},
    {"slab_live_kpa", FormField::SlabLive, &SectionForm::SlabLiveKpa, false},
    {"tributary_m", FormField::Tributary, &SectionForm::TributaryM, false},
};
// The order is shared by the name lookup in ReadLoads and the key search in KeyOf.
constexpr codecheck::LoadForm kLoadForms[] = {
    codecheck::LoadForm::OneFigure, codecheck::LoadForm::Split, codecheck::LoadForm::Collected};

// The keys of a form: the one figure's, or the split's with the slab's.
std::vector<LoadKey> LoadKeysOf(codecheck::LoadForm form) {
  // Collected reuses every split key and adds the slab keys, so it needs all eight figures, e.g.
  // permanent_kn_m as well as tributary_m.
  if (form == codecheck::LoadForm::OneFigure)
    return {std::begin(kOneFigureKeys), std::end(kOneFigureKeys)};
  std::vector<LoadKey> keys(std::begin(kSplitKeys), std::end(kSplitKeys));
  if (form == codecheck::LoadForm::Collected)
    keys.insert(keys.end(), std::begin(kSlabKeys), std::end(kSlabKeys));
  return keys;
}

constexpr const char* kClassKey = "class"; // null: by the design's grade
constexpr const char* kSteelKey = "steel";
constexpr const char* kStirrupSteelKey = "stirrup_steel";
constexpr const char* kExposureKey = "exposure";
constexpr const char* kRowsKey = "bar_rows";
constexpr const char* kSelfWeightKey = "self_weight";
constexpr const char* kAsDesignedKey = "as_designed";

struct RowsName {
  codecheck::BarRows Rows;
  const char* Name;
};
// Both reading and writing map rows through this table, so the three names are the only ones a
// project holds.
constexpr RowsName kRowsNames[] = {{codecheck::BarRows::Auto, "auto"},
                                   {codecheck::BarRows::One, "1"},
                                   {codecheck::BarRows::Two, "2"}};

// A field that does not read: its key and why.
class Refused : public std::runtime_error {
public:
  // Gives «поле «section.b_mm»: должно быть числом», which ReadProject then prefixes with the
  // file's name.
  Refused(const std::string& key, const std::string& why)
      : std::runtime_error("поле «" + key + "»: " + why) {}
  // For messages that already name their field, such as the parsers' own errors.
  explicit Refused(const std::string& why) : std::runtime_error(why) {}
};

// Path("b_mm") is "section.b_mm"; LoadPath("form") is "section.loads.form".
std::string Path(const char* key) { return std::string(kSectionKey) + "." + key; }
std::string LoadPath(const char* key) { return Path(kLoadsKey) + "." + key; }

// A JSON number as the form's text: exact, so the double read back is the one written.
std::string NumberText(const json& v) {
  // Integers keep every digit this way; a double would lose them above 2^53.
  if (v.is_number_integer())
    return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                  : std::to_string(v.get<std::int64_t>());
  const double d = v.get<double>();
  // Fixed notation of the largest double needs 309 integer digits, so 400 holds any value; 1e20 is
  // written "100000000000000000000".
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
  // to_chars with a format but no precision writes the shortest text that reads back to the same
  // double; a failure gives an empty text.
  return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

// A missing key throws, so even nullable factors must be present, with null if not given.
const json& Member(const json& j, const char* key, const std::string& path) {
  const auto it = j.find(key);
  if (it == j.end())
    throw Refused(path, "нет такого поля");
  return *it;
}

std::string TextMember(const json& j, const char* key, const std::string& path) {
  const json& v = Member(j, key, path);
  if (!v.is_string())
    throw Refused(path, "должно быть строкой");
  return v.get<std::string>();
}
std::string TextMember(const json& j, const char* key) { return TextMember(j, key, Path(key)); }

// Only JSON true or false passes; 0, 1 or "true" are refused.
bool FlagMember(const json& j, const char* key) {
  const json& v = Member(j, key, Path(key));
  if (!v.is_boolean())
    throw Refused(Path(key), "должно быть true или false");
  return v.get<bool>();
}

// The parser's own message already names the field, so it is thrown as it stands.
codecheck::Steel SteelMember(const json& j, const char* key) {
  const auto steel = codecheck::ParseSteel(Path(key), TextMember(j, key));
  if (!steel)
    throw Refused(steel.Error);
  return *steel;
}

// The key of a field as messages name it.
std::string KeyOf(FormField f) {
  // FormField::Width gives "section.b_mm"; FormField::Permanent gives
  // "section.loads.permanent_kn_m".
  for (const NumberKey& k : kNumberKeys)
    if (k.Field == f)
      return Path(k.Key);
  for (const codecheck::LoadForm form : kLoadForms)
    for (const LoadKey& k : LoadKeysOf(form))
      if (k.Field == f)
        return LoadPath(k.Key);
  if (f == FormField::ConsequenceClass)
    return LoadPath(kConsequenceClassKey);
  // Any field in neither table, and not the consequence class, is reported under bar_count.
  return Path(kBarsKey);
}

// The loads object into the form's fields.
void ReadLoads(const json& s, SectionForm& form) {
  const json& loads = Member(s, kLoadsKey, Path(kLoadsKey));
  if (!loads.is_object())
    throw Refused(Path(kLoadsKey), "должно быть объектом");
  const std::string name = TextMember(loads, kFormKey, LoadPath(kFormKey));
  const codecheck::LoadForm* form_ = nullptr;
  // Compared with the names LoadFormKey gives, the same ones LoadsJson writes, so a saved form
  // reads back.
  for (const codecheck::LoadForm& f : kLoadForms)
    if (name == codecheck::LoadFormKey(f))
      form_ = &f;
  if (!form_)
    throw Refused(LoadPath(kFormKey), "«" + name + "» — нужно one_figure, split или collected");
  form.Loads = *form_;
  // Only the chosen form's keys are read; keys of the other forms are ignored.
  for (const LoadKey& k : LoadKeysOf(*form_)) {
    const json& v = Member(loads, k.Key, LoadPath(k.Key));
    // A null factor becomes empty text, which the form's field holds for "not given".
    if (v.is_null() && k.Nullable)
      form.*k.Text = std::string();
    else if (!v.is_number())
      throw Refused(LoadPath(k.Key),
                    k.Nullable ? "должно быть числом или null" : "должно быть числом");
    else
      form.*k.Text = NumberText(v);
  }
  // The consequence class and self weight are read for every form, after its figures.
  const json& c = Member(loads, kConsequenceClassKey, LoadPath(kConsequenceClassKey));
  if (!c.is_number())
    throw Refused(LoadPath(kConsequenceClassKey), "должно быть числом");
  form.ConsequenceClass = NumberText(c);
  const json& self = Member(loads, kSelfWeightKey, LoadPath(kSelfWeightKey));
  if (!self.is_boolean())
    throw Refused(LoadPath(kSelfWeightKey), "должно быть true или false");
  form.SelfWeight = self.get<bool>();
}

// Writes the same keys, in the same order, as ReadLoads and LoadKeysOf read for the form;
// ordered_json keeps that order in the file.
nlohmann::ordered_json LoadsJson(const codecheck::LoadInput& in) {
  nlohmann::ordered_json o;
  o[kFormKey] = codecheck::LoadFormKey(in.Form);
  const auto number = [](double v) { return nlohmann::ordered_json(v); };
  if (in.Form == codecheck::LoadForm::OneFigure) {
    o["load_kn_m"] = in.LoadKnM;
    o["load_factor"] = in.LoadFactor;
    o["long_term_share"] = in.LongTermShare;
  } else {
    o["permanent_kn_m"] = in.PermanentKnM;
    o["live_kn_m"] = in.LiveKnM;
    o["permanent_factor"] = in.PermanentFactor;
    // Absent live factor is written as null, the value ReadLoads accepts for a nullable key.
    o["live_factor"] = in.LiveFactor ? number(*in.LiveFactor) : nlohmann::ordered_json(nullptr);
    o["live_long_share"] = in.LiveLongShare;
  }
  // Added after the split keys, as LoadKeysOf adds the slab keys.
  if (in.Form == codecheck::LoadForm::Collected) {
    o["slab_permanent_kpa"] = in.SlabPermanentKpa;
    o["slab_live_kpa"] = in.SlabLiveKpa;
    o["tributary_m"] = in.TributaryM;
  }
  o[kConsequenceClassKey] = in.ConsequenceClass;
  o[kSelfWeightKey] = in.SelfWeight;
  return o;
}

// Reads the design with the main window's own parser, then holds it to the window's ranges.
SheetDesign DesignOf(const json& j) {
  const json& d = Member(j, kDesignKey, kDesignKey);
  if (!d.is_object())
    throw Refused(kDesignKey, "должно быть объектом");
  SheetDesign design;
  try {
    // ParseDesign takes text, so the object is dumped back; its errors are wrapped with the key
    // "design".
    design = ParseDesign(d.dump());
  } catch (const DesignError& e) {
    throw Refused(std::string("«") + kDesignKey + "»: " + e.what());
  }
  // The main window's fields hold no more than its range.
  if (design.Input.LengthCm < kMinLengthCm || design.Input.LengthCm > kMaxLengthCm)
    throw Refused("design.length_cm",
                  "от " + std::to_string(kMinLengthCm) + " до " + std::to_string(kMaxLengthCm));
  if (design.Input.LoadKn < kMinLoadKn || design.Input.LoadKn > kMaxLoadKn)
    throw Refused("design.load_kn",
                  "от " + std::to_string(kMinLoadKn) + " до " + std::to_string(kMaxLoadKn));
  // Whatever check the design text carried is replaced by a default request, the one ProjectJson
  // always writes.
  design.Check = codecheck::CheckRequest{};
  return design;
}

// The section through the window's form; the design gives a class not named.
Project SectionOf(const json& j, SheetDesign design) {
  // Runs as the argument's callee after DesignOf, so a bad design is reported before any section
  // field.
  const json& s = Member(j, kSectionKey, kSectionKey);
  if (!s.is_object())
    throw Refused(kSectionKey, "должно быть объектом");
  SectionForm form;
  // Every number is passed as text, so ranges and whole-number rules stay with the form's reader.
  for (const NumberKey& k : kNumberKeys) {
    const json& v = Member(s, k.Key, Path(k.Key));
    if (!v.is_number())
      throw Refused(Path(k.Key), "должно быть числом");
    form.*k.Text = NumberText(v);
  }
  ReadLoads(s, form);
  const json& klass = Member(s, kClassKey, Path(kClassKey));
  // Null means no class was named: the design's grade picks it, and ProjectJson writes null again
  // for such a class.
  if (klass.is_null()) {
    form.Concrete = codecheck::ClassForGrade(design.Input.GradeIndex);
  } else if (klass.is_string()) {
    const auto c = codecheck::ParseClass(Path(kClassKey), klass.get<std::string>());
    if (!c)
      throw Refused(c.Error);
    // Marked Given so that ProjectJson writes its name back; the other members are set to 0, 0 and
    // false.
    form.Concrete = {*c, codecheck::ClassOrigin::Given, 0, 0, false};
  } else {
    throw Refused(Path(kClassKey), "должно быть строкой или null");
  }
  form.BarSteel = SteelMember(s, kSteelKey);
  form.StirrupSteel = SteelMember(s, kStirrupSteelKey);
  const std::string exposure = TextMember(s, kExposureKey);
  const std::optional<section::Exposure> where = section::ParseExposure(exposure);
  if (!where)
    throw Refused(Path(kExposureKey), section::BadExposureText(exposure));
  form.Where = *where;
  const std::string rows = TextMember(s, kRowsKey);
  const RowsName* named = nullptr;
  // Compared exactly: "auto", "1" or "2", and 1 as a number fails TextMember.
  for (const RowsName& r : kRowsNames)
    if (rows == r.Name)
      named = &r;
  if (!named)
    throw Refused(Path(kRowsKey), "«" + rows + "» — нужно auto, 1 или 2");
  form.Rows = named->Rows;
  form.LaidAsGiven = FlagMember(s, kAsDesignedKey);

  // "." matches the texts NumberText wrote, which use a point whatever the locale.
  const codecheck::FormReading reading = codecheck::ReadSectionForm(form, ".");
  // Only the first error is reported, under its key as KeyOf finds it.
  if (!reading.Errors.empty())
    throw Refused(KeyOf(reading.Errors.front().Field), reading.Errors.front().Why);
  Project p;
  p.Design = std::move(design);
  p.Section = *reading.Section;
  p.AsDesigned = form.LaidAsGiven;
  return p;
}

} // namespace

// Writes version, design and section in that order; the section keys follow the window's layout,
// not the read order.
std::string ProjectJson(const Project& p) {
  nlohmann::ordered_json j;
  j[kVersionKey] = kProjectVersion;
  // SheetDesignJson returns text, so it is parsed back to nest it as an object; the check request
  // is always the default one.
  j[kDesignKey] = nlohmann::ordered_json::parse(SheetDesignJson(
      p.Design.Input, p.Design.TwoRows, section::ExposureName(p.Design.Exposure),
      p.Design.Title, codecheck::CheckRequest{}, p.Design.TitleBlock));
  const codecheck::GivenSection& s = p.Section;
  nlohmann::ordered_json o;
  o["length_cm"] = s.LengthCm;
  o[kLoadsKey] = LoadsJson(s.Loads);
  // Only a class given by name is saved; one picked by grade stays null, so it is picked again on
  // reading.
  o[kClassKey] = s.Concrete.Origin == codecheck::ClassOrigin::Given
                     ? nlohmann::ordered_json(codecheck::ConcreteOf(s.Concrete.Class).Name)
                     : nullptr;
  o[kSteelKey] = codecheck::SteelOf(s.BarSteel).Name;
  o[kStirrupSteelKey] = codecheck::SteelOf(s.StirrupSteel).Name;
  o[kExposureKey] = section::ExposureName(s.Where);
  o["b_mm"] = s.WidthMm;
  o["h_mm"] = s.HeightMm;
  o["bar_count"] = s.BarCount;
  o["bar_diameter_mm"] = s.BarDiameterMm;
  // Writes the name of the matching entry of kRowsNames, the one SectionOf accepts.
  for (const RowsName& r : kRowsNames)
    if (r.Rows == s.Rows)
      o[kRowsKey] = r.Name;
  o["stirrup_legs"] = s.StirrupLegs;
  o["stirrup_diameter_mm"] = s.StirrupDiameterMm;
  o["stirrup_step_mm"] = s.StirrupStepMm;
  o[kAsDesignedKey] = p.AsDesigned;
  j[kSectionKey] = o;
  // The replace handler writes invalid UTF-8 in the title or names as U+FFFD instead of throwing;
  // the file ends with a newline.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string ProjectFileError(std::string_view shownName, std::string_view why) {
  return "Проект «" + std::string(shownName) + "»: " + std::string(why);
}

// Succeeds with a Project and empty Error, or fails with no value and one message naming the file.
ProjectReading ReadProject(std::string_view text, std::string_view shownName) {
  const auto fail = [&](const std::string& why) {
    return ProjectReading{std::nullopt, ProjectFileError(shownName, why)};
  };
  // Checked before parsing, so a file over kMaxProjectBytes is never parsed.
  if (text.size() > kMaxProjectBytes)
    return fail("файл больше 1 МБ");
  // Parsed without exceptions: invalid JSON yields a discarded value, tested next.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded())
    return fail("не файл проекта: не читается как JSON");
  if (!j.is_object())
    return fail("не файл проекта: нужен объект JSON");
  const auto version = j.find(kVersionKey);
  if (version == j.end() || !version->is_number_integer())
    return fail("поле «version»: нужен номер версии проекта");
  // A later version is refused with both numbers, e.g. "версия проекта 2, эта читает до 1"; a
  // version below 1 is refused after.
  if (version->get<std::int64_t>() > kProjectVersion)
    return fail("сохранен более новой версией программы (версия проекта " +
                std::to_string(version->get<std::int64_t>()) + ", эта читает до " +
                std::to_string(kProjectVersion) + ")");
  if (version->get<std::int64_t>() < 1)
    return fail("поле «version»: нет такой версии проекта");
  try {
    // DesignOf runs first; any Refused from either part becomes the message after the file's name.
    return {SectionOf(j, DesignOf(j)), {}};
  } catch (const Refused& e) {
    return fail(e.what());
  }
}

// Turns the saved section back into the form's texts, with the window's decimal separator.
codecheck::SectionForm ProjectForm(const Project& p, std::string_view separator) {
  return codecheck::FormOf(p.Section, separator, p.AsDesigned);
}

} // namespace rigel::sheet
