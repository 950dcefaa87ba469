#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codecheck/check.h"
#include "drawings/notes.h"
#include "drawings/sheet_request.h"

namespace rigel::drawings {
namespace {

using codecheck::BarRows;
using codecheck::GivenSection;

GivenSection Given(int b, int h, int n, int d, int legs, int dw, int s) {
  GivenSection g;
  g.WidthMm = b;
  g.HeightMm = h;
  g.BarCount = n;
  g.BarDiameterMm = d;
  g.Rows = BarRows::One;
  g.StirrupLegs = legs;
  g.StirrupDiameterMm = dw;
  g.StirrupStepMm = s;
  g.StirrupSteel = codecheck::Steel::A240;
  g.Concrete.Class = codecheck::ConcreteClass::B25;
  g.LengthCm = 600;
  return g;
}

std::vector<std::string> Red(const std::vector<Note>& notes) {
  std::vector<std::string> out;
  for (const Note& n : notes)
    if (n.Warning)
      out.push_back(n.Text);
  return out;
}

bool Has(const std::vector<Note>& notes, const std::string& text) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const Note& n) { return n.Text.find(text) != std::string::npos; });
}

TEST(SheetNotes, AnOfficesRequirementsFromTheSection) {
  const Reinforcement r = ReinforcementOf(Given(300, 600, 4, 20, 2, 8, 150), ",");
  const std::vector<Note> notes = SheetNotes(r, ",");
  EXPECT_EQ(notes.front().Text, "Размеры — в миллиметрах.");
  EXPECT_TRUE(Has(notes, "Бетон тяжелый класса B25 по ГОСТ 26633-2015."));
  // The bottom bars' steel first, then the erection bars' and the legs'.
  EXPECT_TRUE(Has(notes, "Арматура классов A400 и A240 по ГОСТ 34028-2016."));
  EXPECT_TRUE(Has(notes, "до нижних стержней " + std::to_string(r.CoverMm) +
                             " мм, до поперечных стержней " + std::to_string(r.StirrupCoverMm) +
                             " мм; обеспечить пластмассовыми фиксаторами."));
  EXPECT_TRUE(Has(notes, "сваркой по ГОСТ 14098-2014"));
  EXPECT_TRUE(Has(notes, "не более 0,3 мм продолжительного и 0,4 мм непродолжительного"));
  EXPECT_TRUE(Red(notes).empty());
  EXPECT_TRUE(Has(SheetNotes(r, "."), "не более 0.3 мм продолжительного"));
}

TEST(SheetNotes, OneSteelIsNamedAlone) {
  GivenSection g = Given(300, 600, 4, 20, 2, 8, 150);
  g.BarSteel = codecheck::Steel::A240;
  EXPECT_TRUE(Has(SheetNotes(ReinforcementOf(g, ","), ","),
                  "Арматура класса A240 по ГОСТ 34028-2016."));
}

struct Failing {
  const char* Name;
  GivenSection Section;
  std::vector<std::string> Clauses; // of the construction rules' red notes
};

class RedNotes : public testing::TestWithParam<Failing> {};

// The section's check as a face runs it, its failing findings handed on.
Reinforcement Checked(const GivenSection& g) {
  ElementOptions o;
  o.CheckFailures = drawings::Failing(codecheck::CheckSection(g, ",").Findings);
  return ReinforcementOf(g, ",", o);
}

// Every finding of the check that fails is one red note, as the check wrote
// it; a fault both the drawing and the check see is said once.
TEST_P(RedNotes, EveryBrokenRuleOnceWithItsClause) {
  const Reinforcement r = Checked(GetParam().Section);
  const std::vector<std::string> red = Red(SheetNotes(r, ","));
  ASSERT_EQ(red.size(), r.Options.CheckFailures.size()) << testing::PrintToString(red);
  for (std::size_t i = 0; i < red.size(); ++i)
    EXPECT_EQ(red[i], r.Options.CheckFailures[i].Text + ".");
  // The construction rules the section breaks are among them, with their clauses.
  for (const std::string& clause : GetParam().Clauses)
    EXPECT_TRUE(std::any_of(red.begin(), red.end(),
                            [&](const std::string& t) {
                              const std::string tail = "п. " + clause + ".";
                              return t.size() >= tail.size() &&
                                     t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
                            }))
        << clause << " in " << testing::PrintToString(red);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RedNotes,
    testing::Values(
        // Stirrups at 600 mm: beyond 300 mm near the supports and 500 in the middle.
        Failing{"wide_step", Given(300, 600, 4, 20, 2, 8, 600), {"10.3.13"}},
        // Eight 32s in one row of 250 mm: the lower row does not fit, the
        // check's detailing says it.
        Failing{
            "bars_do_not_fit", Given(250, 600, 8, 32, 2, 8, 150), {"10.3.1, 10.3.2, 10.3.5"}},
        // Four legs on a row of three bars.
        Failing{"legs_beyond_the_row", Given(300, 600, 3, 20, 4, 8, 150), {"10.3.13"}},
        // Two 10s in 300 x 900: below 0.1 %.
        Failing{"little_steel", Given(300, 900, 2, 10, 2, 6, 150), {"10.3.6"}}),
    [](const testing::TestParamInfo<Failing>& info) { return std::string(info.param.Name); });

// The notes say what the check handed on, strength and deflection alike, and
// work out nothing of their own: the same section with no failures handed on
// has no red note, whatever its loads would give.
TEST(RedNotes, TheCheckAsHandedOnNotRecomputed) {
  const GivenSection g = Given(300, 600, 4, 20, 2, 8, 150);
  ElementOptions o;
  o.CheckFailures = {{"bending", "8.1.8", 1.4, 1, false, "Изгиб: M = 300 > M_ult = 210 кН·м"},
                     {"deflection", "8.2.21", 40, 30, false, "Прогиб f = 40 > 30 мм"}};
  const std::vector<std::string> red = Red(SheetNotes(ReinforcementOf(g, ",", o), ","));
  EXPECT_EQ(red, (std::vector<std::string>{"Изгиб: M = 300 > M_ult = 210 кН·м.",
                                           "Прогиб f = 40 > 30 мм."}));
  GivenSection heavy = g;
  heavy.Loads.LoadKnM = 1000;
  EXPECT_TRUE(Red(SheetNotes(ReinforcementOf(heavy, ","), ",")).empty());
}

// What the sheet program is handed keeps the element's options and the
// check's failures as the tool had them.
TEST(SheetRequest, CarriesTheElementAndTheChecksFailures) {
  SheetRequest request;
  request.Section = Given(300, 600, 4, 20, 2, 8, 600);
  request.Options.Cage = CageKind::Tied;
  request.Options.Mark = "Р-1";
  request.Options.BearingMm = 200;
  request.Options.CheckFailures =
      drawings::Failing(codecheck::CheckSection(request.Section, ",").Findings);
  ASSERT_FALSE(request.Options.CheckFailures.empty());
  const SheetRequest back = ParseSheetRequest(SheetRequestJson(request));
  EXPECT_EQ(back.Options.Cage, CageKind::Tied);
  EXPECT_EQ(back.Options.Mark, "Р-1");
  EXPECT_EQ(back.Options.BearingMm, 200);
  ASSERT_EQ(back.Options.CheckFailures.size(), request.Options.CheckFailures.size());
  for (std::size_t i = 0; i < back.Options.CheckFailures.size(); ++i) {
    EXPECT_EQ(back.Options.CheckFailures[i].Rule, request.Options.CheckFailures[i].Rule);
    EXPECT_EQ(back.Options.CheckFailures[i].Clause, request.Options.CheckFailures[i].Clause);
    EXPECT_EQ(back.Options.CheckFailures[i].Text, request.Options.CheckFailures[i].Text);
  }
  EXPECT_EQ(Red(SheetNotes(ReinforcementOf(back.Section, ",", back.Options), ",")),
            Red(SheetNotes(ReinforcementOf(request.Section, ",", request.Options), ",")));
}

} // namespace
} // namespace rigel::drawings
