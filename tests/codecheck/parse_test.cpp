/*
 * Tests the command-line value parsers. Each parser takes the option name and the text and returns
 * a result that converts to false on refusal. A refused result carries an Error of the form
 * "option: «text» — reason", and an accepted one gives its value through * or ->. The section,
 * bars and stirrups parsers share one Case row type and one test body shape, and their refusal
 * reasons are matched only as a prefix.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "codecheck/parse.h"

namespace rigel::codecheck {
namespace {

// The letter may be Latin or Cyrillic, upper or lower case. Only the seven listed classes pass, so
// the well-formed "B45" is refused, and that refusal text is compared whole. A decimal class, a
// missing letter and empty text are all refused.
TEST(ParseClass, LatinOrCyrillicLetter) {
  EXPECT_EQ(*ParseClass("--class", "B25"), ConcreteClass::B25);
  EXPECT_EQ(*ParseClass("--class", "В25"), ConcreteClass::B25); // Cyrillic В
  EXPECT_EQ(*ParseClass("--class", "в40"), ConcreteClass::B40);
  EXPECT_EQ(*ParseClass("--class", "B10"), ConcreteClass::B10);
  const auto bad = ParseClass("--class", "B45");
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.Error,
            "--class: «B45» — допустимо только B10, B15, B20, B25, B30, B35 или B40");
  EXPECT_FALSE(ParseClass("--class", "B12,5"));
  EXPECT_FALSE(ParseClass("--class", "25"));
  EXPECT_FALSE(ParseClass("--class", ""));
}

TEST(ParseSteel, ThreeGrades) {
  EXPECT_EQ(*ParseSteel("--steel", "A400"), Steel::A400);
  EXPECT_EQ(*ParseSteel("--steel", "А500"), Steel::A500); // Cyrillic А
  // The option name given is echoed in the error, so one parser serves both the main and the
  // stirrup steel options.
  EXPECT_EQ(*ParseSteel("--stirrup-steel", "a240"), Steel::A240);
  const auto bad = ParseSteel("--stirrup-steel", "A300");
  EXPECT_EQ(bad.Error, "--stirrup-steel: «A300» — допустимо только A240, A400 или A500");
  // A grade written in Roman numerals is refused; only the A-number form is read.
  EXPECT_FALSE(ParseSteel("--steel", "AIII"));
}

// One row per text: accepted with its figures, or refused with the start of its reason.
struct Case {
  const char* text;
  bool ok;
  // Section uses a and b as width and height, Bars uses them as count and diameter, and Stirrups
  // uses a, b and c as legs, diameter and step; rows with no c put 0 there.
  int a, b, c;        // the parsed figures when accepted
  const char* reason; // after "«text» — " when refused
};

// Gives gtest the row's text to print, so a failing parameter is named by its input rather than
// shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }

// Builds the expected start of a refusal; the tests compare with starts_with, so anything the
// parser writes after the given reason is not checked.
std::string Refusal(const char* option, const Case& c) {
  return std::string(option) + ": «" + c.text + "» — " + c.reason;
}

class Section : public ::testing::TestWithParam<Case> {};
TEST_P(Section, AcceptsOrRefuses) {
  const Case& c = GetParam();
  const auto p = ParseSectionSize("--section", c.text);
  // ASSERT ends the case when accept and refuse disagree, so p-> is never reached on a refused
  // result; streaming Error shows why it was refused.
  ASSERT_EQ(bool(p), c.ok) << p.Error;
  if (c.ok) {
    EXPECT_EQ(p->WidthMm, c.a);
    EXPECT_EQ(p->HeightMm, c.b);
  } else {
    EXPECT_TRUE(p.Error.starts_with(Refusal("--section", c))) << p.Error;
  }
}
// The separator may be x, X, × or a Cyrillic х. Width must be at least 100, so 100x100 passes and
// 99x300 fails. Height must be at least the width (400x399 fails) and at most 5000, so 5000x5000
// passes and 400x5001 fails. Three figures, a decimal, a sign, a missing width or a leading space
// all get the same shape message, so the text is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, Section,
    ::testing::Values(Case{"400x750", true, 400, 750, 0, ""},
                      Case{"400X750", true, 400, 750, 0, ""},
                      Case{"400×750", true, 400, 750, 0, ""},
                      Case{"400х750", true, 400, 750, 0, ""}, // Cyrillic х
                      Case{"100x100", true, 100, 100, 0, ""},
                      Case{"99x300", false, 0, 0, 0, "ширина b не меньше 100 мм"},
                      Case{"400x399", false, 0, 0, 0, "высота h не меньше ширины b"},
                      Case{"5000x5000", true, 5000, 5000, 0, ""},
                      Case{"400x5001", false, 0, 0, 0, "высота h не больше 5000 мм"},
                      Case{"6000x6000", false, 0, 0, 0, "высота h не больше 5000 мм"},
                      Case{"400", false, 0, 0, 0, "нужны ширина и высота"},
                      Case{"400x750x2", false, 0, 0, 0, "нужны ширина и высота"},
                      Case{"400.5x750", false, 0, 0, 0, "нужны ширина и высота"},
                      Case{"-400x750", false, 0, 0, 0, "нужны ширина и высота"},
                      Case{"x750", false, 0, 0, 0, "нужны ширина и высота"},
                      Case{" 400x750", false, 0, 0, 0, "нужны ширина и высота"}));

class Bars : public ::testing::TestWithParam<Case> {};
TEST_P(Bars, AcceptsOrRefuses) {
  const Case& c = GetParam();
  const auto p = ParseBars("--bars", c.text);
  ASSERT_EQ(bool(p), c.ok) << p.Error;
  if (c.ok) {
    EXPECT_EQ(p->Count, c.a);
    EXPECT_EQ(p->DiameterMm, c.b);
  } else {
    EXPECT_TRUE(p.Error.starts_with(Refusal("--bars", c))) << p.Error;
  }
}
// The diameter must come from the listed range of sizes, so 27 is refused with the whole list
// written out. The count must be at least 1, and a missing diameter or a count written in words is
// refused as malformed.
INSTANTIATE_TEST_SUITE_P(
    Table, Bars,
    ::testing::Values(Case{"8x28", true, 8, 28, 0, ""}, Case{"1x6", true, 1, 6, 0, ""},
                      Case{"2x40", true, 2, 40, 0, ""},
                      Case{"8x27", false, 0, 0, 0,
                           "диаметра 27 мм нет в сортаменте (6, 8, 10, 12, 14, 16, 18, 20, "
                           "22, 25, 28, 32, 36, 40 мм)"},
                      Case{"0x28", false, 0, 0, 0, "стержней должно быть не меньше 1"},
                      Case{"8", false, 0, 0, 0, "нужны число стержней и диаметр"},
                      Case{"8x", false, 0, 0, 0, "нужны число стержней и диаметр"},
                      Case{"eightx28", false, 0, 0, 0, "нужны число стержней и диаметр"}));

class Stirrups : public ::testing::TestWithParam<Case> {};
TEST_P(Stirrups, AcceptsOrRefuses) {
  const Case& c = GetParam();
  const auto p = ParseStirrups("--stirrups", c.text);
  ASSERT_EQ(bool(p), c.ok) << p.Error;
  if (c.ok) {
    EXPECT_EQ(p->Legs, c.a);
    EXPECT_EQ(p->DiameterMm, c.b);
    EXPECT_EQ(p->StepMm, c.c);
  } else {
    EXPECT_TRUE(p.Error.starts_with(Refusal("--stirrups", c))) << p.Error;
  }
}
// The step is bounded inclusively: 50 and 1000 pass, while 49 and 1001 fail. Stirrup diameters are
// limited to 6–12 mm, so 14 is refused even though bars accept it. A step that is missing, empty
// or decimal is malformed.
INSTANTIATE_TEST_SUITE_P(
    Table, Stirrups,
    ::testing::Values(
        Case{"3x8@150", true, 3, 8, 150, ""}, Case{"2x12@50", true, 2, 12, 50, ""},
        Case{"4х6@300", true, 4, 6, 300, ""}, Case{"2x8@1000", true, 2, 8, 1000, ""},
        Case{"3x8@0", false, 0, 0, 0, "шаг хомутов от 50 до 1000 мм"},
        Case{"2x8@1", false, 0, 0, 0, "шаг хомутов от 50 до 1000 мм"},
        Case{"2x8@49", false, 0, 0, 0, "шаг хомутов от 50 до 1000 мм"},
        Case{"2x8@1001", false, 0, 0, 0, "шаг хомутов от 50 до 1000 мм"},
        Case{"3x14@150", false, 0, 0, 0, "диаметр хомутов только 6, 8, 10 или 12 мм"},
        Case{"0x8@150", false, 0, 0, 0, "ветвей хомутов должно быть не меньше 1"},
        Case{"3x8", false, 0, 0, 0, "нужны число ветвей, диаметр и шаг"},
        Case{"3x8@", false, 0, 0, 0, "нужны число ветвей, диаметр и шаг"},
        Case{"3x8@1.5", false, 0, 0, 0, "нужны число ветвей, диаметр и шаг"},
        Case{"3@150", false, 0, 0, 0, "нужны число ветвей, диаметр и шаг"}));

// A point or a comma may mark the decimals, and the exact == holds because both spellings must
// give the same double. The range 0–1 is inclusive. NaN, infinity, exponent form, two points and
// empty text each get the same message.
TEST(ParseShare, ZeroToOneWithPointOrComma) {
  EXPECT_EQ(*ParseShare("--long-term-share", "0.6"), 0.6);
  EXPECT_EQ(*ParseShare("--long-term-share", "0,6"), 0.6);
  EXPECT_EQ(*ParseShare("--long-term-share", "0"), 0);
  EXPECT_EQ(*ParseShare("--long-term-share", "1"), 1);
  for (const char* bad : {"1.01", "-0.1", "nan", "inf", "", "0.5.1", "1e-1", "half"}) {
    const auto p = ParseShare("--long-term-share", bad);
    EXPECT_FALSE(p) << bad;
    EXPECT_EQ(p.Error, std::string("--long-term-share: «") + bad + "» — нужна доля от 0 до 1");
  }
}

// The range excludes 0, written either as "0" or "0.0", and includes 3, so 3.0001 is refused.
TEST(ParseLoadFactor, AboveZeroUpToThree) {
  EXPECT_EQ(*ParseLoadFactor("--load-factor", "1.2"), 1.2);
  EXPECT_EQ(*ParseLoadFactor("--load-factor", "1,15"), 1.15);
  EXPECT_EQ(*ParseLoadFactor("--load-factor", "3"), 3);
  for (const char* bad : {"0", "0.0", "-1", "3.0001", "x"}) {
    const auto p = ParseLoadFactor("--load-factor", bad);
    EXPECT_FALSE(p) << bad;
    EXPECT_EQ(p.Error, std::string("--load-factor: «") + bad +
                           "» — нужен коэффициент больше 0 и не больше 3");
  }
}

TEST(ParseBarRows, OneOrTwo) {
  EXPECT_EQ(*ParseBarRows("--bar-rows", "1"), BarRows::One);
  EXPECT_EQ(*ParseBarRows("--bar-rows", "2"), BarRows::Two);
  EXPECT_EQ(ParseBarRows("--bar-rows", "3").Error,
            "--bar-rows: «3» — допустимо только 1 или 2");
}

} // namespace
} // namespace rigel::codecheck
