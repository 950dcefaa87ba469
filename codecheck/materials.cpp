/*
 * Keeps the concrete and steel tables as constant arrays indexed by their enums' order, maps an
 * exposure to a humidity and a humidity to creep and long-term strain, and turns a design's grade
 * list item into a concrete class. ClassForGrade reads the item's text from kGradeItems, finds the
 * grade in kGradeClasses and falls back to grade 400 when nothing fits; ClassBasisLine then
 * formats that choice with the class's strengths and moduli as one Russian line.
 */
#include "codecheck/materials.h"

#include <array>
#include <charconv>

#include "engine/format.h"
#include "engine/grades.h"

namespace rigel::codecheck {

namespace {

// ConcreteOf indexes this array by the enum's value, so the rows must stay in ConcreteClass order;
// each row's figures follow the field order of Concrete.
constexpr std::array<Concrete, 7> kConcretes = {{
    {"B10", 6.0, 0.56, 7.5, 0.85, 19000, 2.8, 3.9},
    {"B15", 8.5, 0.75, 11.0, 1.10, 24000, 2.4, 3.4},
    {"B20", 11.5, 0.90, 15.0, 1.35, 27500, 2.0, 2.8},
    {"B25", 14.5, 1.05, 18.5, 1.55, 30000, 1.8, 2.5},
    {"B30", 17.0, 1.15, 22.0, 1.75, 32500, 1.6, 2.3},
    {"B35", 19.5, 1.30, 25.5, 1.95, 34500, 1.5, 2.1},
    {"B40", 22.0, 1.40, 29.0, 2.10, 36000, 1.4, 1.9},
}};

// Indexed by Steel's value, so the order must match the enum: A240, A400, A500.
constexpr std::array<SteelGrade, 3> kSteels = {{
    {"A240", 210, 170, 210},
    {"A400", 350, 280, 350},
    {"A500", 435, 300, 400},
}};

struct GradeClass {
  int GradeKgf;
  int EquivalentTenths; // the class the grade stands for, B x 10
  ConcreteClass Taken;  // the class the check takes
  bool NextLower;       // the equivalent class is not in the tables
};

// Looked up by exact grade; any other grade finds no row.
constexpr std::array<GradeClass, 6> kGradeClasses = {{
    {150, 125, ConcreteClass::B10, true},
    {200, 150, ConcreteClass::B15, false},
    {250, 200, ConcreteClass::B20, false},
    {300, 225, ConcreteClass::B20, true},
    {350, 250, ConcreteClass::B25, false},
    {400, 300, ConcreteClass::B30, false},
}};

// Must be a grade listed in kGradeClasses: ClassForGrade dereferences its row without a check.
constexpr int kUnpickedGradeKgf = 400; // whose strength the sizing used

const GradeClass* GradeClassOf(int gradeKgf) {
  for (const GradeClass& g : kGradeClasses)
    if (g.GradeKgf == gradeKgf)
      return &g;
  return nullptr;
}

std::string ClassTenthsText(int tenths, std::string_view sep) {
  // The tenths are divided by 10 and shown to one place, so 125 gives B12.5 with the given
  // separator.
  return "B" + RoundStr(tenths / 10.0, 1, sep);
}

} // namespace

// No bounds check: the seven enum values map onto the seven rows.
const Concrete& ConcreteOf(ConcreteClass c) { return kConcretes[static_cast<std::size_t>(c)]; }

const SteelGrade& SteelOf(Steel s) { return kSteels[static_cast<std::size_t>(s)]; }

Humidity HumidityOf(section::Exposure where) {
  using section::Exposure;
  // Humid and Ground exposures count as above 75 %; every other exposure counts as 40–75 %.
  return where == Exposure::Humid || where == Exposure::Ground ? Humidity::High
                                                               : Humidity::Normal;
}

double CreepOf(const Concrete& c, Humidity h) {
  return h == Humidity::High ? c.CreepHumid : c.CreepNormal;
}

long double LongTermStrain(Humidity h) { return h == Humidity::High ? 0.0024L : 0.0028L; }

std::string_view HumidityText(Humidity h) {
  return h == Humidity::High ? "выше 75 %" : "40–75 %";
}

// The origin stays NoGradeItem with grade 400 unless the item's text reads fully as an integer
// listed in kGradeClasses. A negative index, an index past the list, text with extra characters or
// an unlisted grade all fall back.
ClassChoice ClassForGrade(std::int32_t gradeIndex) {
  ClassChoice choice;
  choice.Origin = ClassOrigin::NoGradeItem;
  int grade = kUnpickedGradeKgf;
  if (gradeIndex >= 0 && static_cast<std::size_t>(gradeIndex) < kGradeItems.size()) {
    const std::string_view text = kGradeItems[static_cast<std::size_t>(gradeIndex)];
    int picked = 0;
    // The whole text must be consumed: "400 " or "400a" stop early and are not taken.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), picked);
    if (ec == std::errc{} && end == text.data() + text.size() && GradeClassOf(picked)) {
      grade = picked;
      choice.Origin = ClassOrigin::GradeItem;
    }
  }
  // Never null here: the grade is either a checked pick or the listed fallback 400.
  const GradeClass* g = GradeClassOf(grade);
  choice.Class = g->Taken;
  choice.GradeKgf = grade;
  choice.EquivalentClassTenths = g->EquivalentTenths;
  choice.NextLower = g->NextLower;
  return choice;
}

std::string ClassBasisLine(const ClassChoice& choice, std::string_view sep) {
  const Concrete& c = ConcreteOf(choice.Class);
  const std::string name(c.Name);
  std::string why;
  switch (choice.Origin) {
  case ClassOrigin::Given:
    why = "задан";
    break;
  case ClassOrigin::GradeItem:
    why = "по марке " + std::to_string(choice.GradeKgf) + " из списка";
    break;
  case ClassOrigin::NoGradeItem:
    why = "марка из списка не выбрана: как в подборе сечения, принята марка " +
          std::to_string(choice.GradeKgf);
    break;
  }
  // The note on the missing equivalent class is added only for a class that came from a grade,
  // never for one the user named.
  if (choice.Origin != ClassOrigin::Given && choice.NextLower)
    why += "; марке " + std::to_string(choice.GradeKgf) + " соответствует класс " +
           ClassTenthsText(choice.EquivalentClassTenths, sep) +
           ", которого нет в таблицах СП 63.13330.2018: принят ближайший меньший " + name;
  // Strengths are shown to two places, the modulus Eb as a whole number.
  return "Бетон " + name + " (" + why + "): Rb = " + RoundStr(c.RbMpa, 2, sep) +
         " МПа, Rbt = " + RoundStr(c.RbtMpa, 2, sep) +
         " МПа, Rb,ser = " + RoundStr(c.RbSerMpa, 2, sep) +
         " МПа, Rbt,ser = " + RoundStr(c.RbtSerMpa, 2, sep) +
         " МПа, Eb = " + RoundStr(c.EbMpa, 0, sep) +
         " МПа — СП 63.13330.2018, табл. 6.7, 6.8, 6.11";
}

} // namespace rigel::codecheck
