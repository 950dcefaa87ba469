#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "section/exposure.h"

// The materials of the check by SP 63.13330.2018, MPa.
namespace rigel::codecheck {

enum class ConcreteClass { B10, B15, B20, B25, B30, B35, B40 };

inline constexpr ConcreteClass kAllClasses[] = {
    ConcreteClass::B10, ConcreteClass::B15, ConcreteClass::B20, ConcreteClass::B25,
    ConcreteClass::B30, ConcreteClass::B35, ConcreteClass::B40};

// One row of tables 6.7, 6.8, 6.11 and 6.12.
struct Concrete {
  std::string_view Name; // "B25", the option's value
  double RbMpa;          // design compressive strength
  double RbtMpa;         // design tensile strength
  double RbSerMpa;       // the same for the second group of limit states
  double RbtSerMpa;
  double EbMpa;       // initial modulus
  double CreepHumid;  // phi_b,cr, air above 75 %
  double CreepNormal; // phi_b,cr, air 40-75 %
};

const Concrete& ConcreteOf(ConcreteClass c);

enum class Steel { A240, A400, A500 };

inline constexpr Steel kAllSteels[] = {Steel::A240, Steel::A400, Steel::A500};

// Tables 6.14 and 6.15.
struct SteelGrade {
  std::string_view Name; // "A400"
  double RsMpa;          // longitudinal bars in tension
  double RswMpa;         // stirrups
  double RscMpa;         // longitudinal bars in compression
};

const SteelGrade& SteelOf(Steel s);

inline constexpr double kEsMpa = 200000;
// Long-term action (6.1.12): multiplies Rb and Rbt in every strength check.
inline constexpr long double kGammaB1 = 0.9L;

// The air humidity the exposure stands for: it sets the creep and the
// long-term strain of the concrete.
enum class Humidity { Normal, High }; // 40-75 %, above 75 %

Humidity HumidityOf(section::Exposure where);
double CreepOf(const Concrete& c, Humidity h);
// eps_b1,red of the long-term deformation diagram (0.0015 short-term).
long double LongTermStrain(Humidity h);
std::string_view HumidityText(Humidity h); // "40–75 %", "выше 75 %"

// Where a section's class comes from, for its basis line.
enum class ClassOrigin {
  Given,       // the user named it
  GradeItem,   // a design's grade list item
  NoGradeItem, // no item picked: the grade 400, whose strength the sizing then takes
};

struct ClassChoice {
  ConcreteClass Class = ConcreteClass::B30;
  ClassOrigin Origin = ClassOrigin::Given;
  int GradeKgf = 0;              // the grade list item, kgf/cm2, for a design
  int EquivalentClassTenths = 0; // B12.5 -> 125: the class the grade stands for
  bool NextLower = false;        // that class is not in the tables: the next lower taken
};

// The class of a design's grade list item: 150 -> B10, 200 -> B15, 250 and
// 300 -> B20, 350 -> B25, 400 -> B30; none (or an index past the list) -> B30.
// 150 and 300 stand for B12.5 and B22.5, which the tables do not list: the
// next lower listed class is taken.
ClassChoice ClassForGrade(std::int32_t gradeIndex);

// The basis line of the class: where it comes from and its figures.
std::string ClassBasisLine(const ClassChoice& choice, std::string_view separator);

} // namespace rigel::codecheck
