#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagrams/diagram_drawing.h"
#include "drawings/text_metrics.h"

namespace rigel::diagrams {
namespace {

using drawing::Ink;
using drawings::Box;

struct Case {
  const char* name;
  BeamDiagrams d;
};

// A line of the drawing crosses a box when any part of it lies inside.
bool Crosses(const drawing::Line& l, const Box& b) {
  // Clipped against the box (Liang-Barsky).
  double t0 = 0, t1 = 1;
  const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {l.X1 - b.X0, b.X1 - l.X1, l.Y1 - b.Y0, b.Y1 - l.Y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  return t0 < t1;
}

class DiagramLayout : public ::testing::TestWithParam<Case> {};

// Nothing written overlaps another text, no line but the hatching runs
// through a text, and everything stays on the drawing.
TEST_P(DiagramLayout, TextsStandClear) {
  const drawing::Drawing dwg = DrawDiagrams(GetParam().d, ",");
  std::vector<drawing::Text> texts;
  std::vector<drawing::Line> lines;
  for (const drawing::Item& item : dwg.Items) {
    if (const auto* t = std::get_if<drawing::Text>(&item))
      texts.push_back(*t);
    else if (const auto* l = std::get_if<drawing::Line>(&item))
      lines.push_back(*l);
  }
  ASSERT_GT(texts.size(), 10u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Box a = drawings::BoxOf(texts[i]);
    EXPECT_GE(a.X0, 0) << texts[i].Utf8;
    EXPECT_LE(a.X1, dwg.WidthMm) << texts[i].Utf8;
    EXPECT_GE(a.Y0, 0) << texts[i].Utf8;
    EXPECT_LE(a.Y1, dwg.HeightMm) << texts[i].Utf8;
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(drawings::Overlap(a, drawings::BoxOf(texts[j]), 0.3))
          << texts[i].Utf8 << " | " << texts[j].Utf8;
    for (const drawing::Line& l : lines) {
      if (l.Pen.Color != Ink::Grey) {
        EXPECT_FALSE(Crosses(l, a)) << texts[i].Utf8 << " crossed by (" << l.X1 << ", " << l.Y1
                                    << ")–(" << l.X2 << ", " << l.Y2 << ")";
      }
    }
  }
}

BeamDiagrams Beam(double l, double qd, double qn, double mult, double support, double middle) {
  BeamDiagrams d;
  d.SpanM = l;
  d.DesignLoadKnM = qd;
  d.ServiceLoadKnM = qn;
  d.ReactionKn = qd * l / 2;
  d.MaxMomentKnM = qd * l * l / 8;
  d.MaxServiceMomentKnM = qn * l * l / 8;
  d.MomentCapacityKnM = mult;
  d.SupportCapacityKn = support;
  d.MiddleCapacityKn = middle;
  return d;
}

INSTANTIATE_TEST_SUITE_P(Beams, DiagramLayout,
                         ::testing::Values(
                             // A passing section: capacities above the demand everywhere.
                             Case{"Passing", Beam(6, 60, 50, 400, 300, 220)},
                             // M_ult just under the label of M_max: the line breaks around it.
                             Case{"CapacityAtTheVertex", Beam(6, 60, 50, 297, 300, 220)},
                             // Failing in bending and shear: the steps cross the shear's line.
                             Case{"Failing", Beam(7.2, 136, 113, 250, 120, 80)},
                             // The service load above the design load (class КС-1).
                             Case{"ServiceAbove", Beam(6, 48, 50, 330, 300, 220)},
                             // No inclined section of the rule in the middle zone.
                             Case{"NoMiddleFigure", Beam(3, 20, 17, 40, 110, 0)},
                             Case{"ShortSpan", Beam(1.2, 1.2, 1, 0.5, 30, 25)},
                             Case{"LongHeavySpan", Beam(12, 2190, 1825, 45000, 9800, 8700)}),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(DiagramTexts, TheExtremesAreWrittenWithTheSeparatorAsked) {
  const BeamDiagrams d = Beam(6, 60, 50, 400, 300.25, 220.5);
  for (const char* sep : {",", "."}) {
    std::vector<std::string> texts;
    for (const drawing::Item& item : DrawDiagrams(d, sep).Items)
      if (const auto* t = std::get_if<drawing::Text>(&item))
        texts.push_back(t->Utf8);
    const auto has = [&](const std::string& s) {
      return std::find(texts.begin(), texts.end(), s) != texts.end();
    };
    const std::string s = sep;
    EXPECT_TRUE(has("M_max = 270")) << sep;
    EXPECT_TRUE(has("Q = 180")) << sep;
    EXPECT_TRUE(has("Q = −180")) << sep;
    EXPECT_TRUE(has("M_ult = 400")) << sep;
    EXPECT_TRUE(has("Qb + Qsw = 300" + s + "25")) << sep;
    EXPECT_TRUE(has("Qb + Qsw = 220" + s + "5")) << sep;
    EXPECT_TRUE(has("l = 6 м")) << sep;
  }
}

} // namespace
} // namespace rigel::diagrams
