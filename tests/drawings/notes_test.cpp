#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawings/notes.h"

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
  std::vector<std::string> Clauses; // of the red notes, in order
};

class RedNotes : public testing::TestWithParam<Failing> {};

// Every rule the section breaks is one red note ending with its clause; a
// fault both the drawing and the check see is said once.
TEST_P(RedNotes, EveryBrokenRuleOnceWithItsClause) {
  const std::vector<std::string> red =
      Red(SheetNotes(ReinforcementOf(GetParam().Section, ","), ","));
  ASSERT_EQ(red.size(), GetParam().Clauses.size()) << testing::PrintToString(red);
  for (std::size_t i = 0; i < red.size(); ++i) {
    const std::string tail = "п. " + GetParam().Clauses[i] + ".";
    EXPECT_EQ(red[i].substr(red[i].size() - std::min(red[i].size(), tail.size())), tail)
        << red[i];
  }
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

} // namespace
} // namespace rigel::drawings
