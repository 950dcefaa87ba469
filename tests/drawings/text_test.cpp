/*
 * Tests the text helpers. CleanUserText drops control and direction characters, turns line breaks
 * and tabs into spaces, and replaces bad UTF-8 with U+FFFD. FitText shrinks text and then cuts it.
 * BoxOf handles turned text, and the UTF-8 codec round-trips.
 */
#include <gtest/gtest.h>

#include <string>

#include "drawings/text_metrics.h"
#include "drawings/user_text.h"
#include "drawings/utf8.h"

namespace rigel::drawings {
namespace {

struct Cleaned {
  const char* Name;
  std::string In, Out;
};

// Each malformed byte is replaced on its own, so an overlong pair gives two replacement
// characters. An encoded surrogate gives one, as does a lead byte left at the end.
const Cleaned kCleaned[] = {
    {"plain_cyrillic_kept", "Ригель Р-1", "Ригель Р-1"},
    {"escape_sequence_dropped", "a\x1b[31mb", "a[31mb"},
    {"bell_and_del_dropped",
     "a\x07\x7f"
     "b",
     "ab"},
    {"c1_control_dropped", "a\u0085b", "ab"},
    {"line_break_and_tab_become_spaces", "a\nb\tc\r", "a b c "},
    {"direction_overrides_dropped", "\u202eabc\u202c", "abc"},
    {"isolates_and_marks_dropped", "\u2066a\u2069\u200e\u200f\u061c", "a"},
    {"invalid_utf8_replaced",
     "a\xff"
     "b",
     "a\uFFFDb"},
    {"cut_sequence_replaced", "a\xd0", "a\uFFFD"},
    {"overlong_replaced", "\xc0\xaf", "\uFFFD\uFFFD"},
    {"surrogate_replaced", "\xed\xa0\x80", "\uFFFD"},
};

class CleanUser : public testing::TestWithParam<Cleaned> {};

TEST_P(CleanUser, KeepsOnlyWhatPrints) {
  EXPECT_EQ(CleanUserText(GetParam().In), GetParam().Out);
}

INSTANTIATE_TEST_SUITE_P(Texts, CleanUser, testing::ValuesIn(kCleaned),
                         [](const testing::TestParamInfo<Cleaned>& info) {
                           return std::string(info.param.Name);
                         });

// The width is first measured at 5 mm. At 0.6 of that width the size drops to 3 mm and nothing is
// cut. At 0.3 of it the text would need 1.5 mm, below the 2.5 mm floor, so it is cut at 2.5 mm.
TEST(FitText, ShrinksThenCuts) {
  const std::string text = "Жилой дом";
  const double w = TextWidthMm(text, 5);
  const FittedText same = FitText(text, w + 0.1, 5, 2.5);
  EXPECT_EQ(same.Utf8, text);
  EXPECT_EQ(same.SizeMm, 5);

  const FittedText smaller = FitText(text, w * 0.6, 5, 2.5);
  EXPECT_EQ(smaller.Utf8, text);
  EXPECT_NEAR(smaller.SizeMm, 3, 1e-9);
  EXPECT_FALSE(smaller.Cut);

  const FittedText cut = FitText(text, w * 0.3, 5, 2.5);
  EXPECT_TRUE(cut.Cut);
  EXPECT_EQ(cut.SizeMm, 2.5);
  EXPECT_LE(TextWidthMm(cut.Utf8, 2.5), w * 0.3);
  EXPECT_EQ(cut.Utf8.rfind("…"), cut.Utf8.size() - std::string("…").size());
  // Whole characters of the text's start, no space left before the ellipsis.
  const std::string kept = cut.Utf8.substr(0, cut.Utf8.size() - std::string("…").size());
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << kept;
  EXPECT_NE(kept.back(), ' ');
}

TEST(FitText, AHugeTextIsCutQuickly) {
  const std::string huge(1'000'000, 'x');
  // A million single-byte characters must still fit 50 mm at the floor size once cut.
  const FittedText cut = FitText(huge, 50, 5, 2.5);
  EXPECT_TRUE(cut.Cut);
  EXPECT_LE(TextWidthMm(cut.Utf8, 2.5), 50);
}

TEST(TextBox, TurnedTextsSwapTheirSides) {
  // Anchored at (10, 20) with a 5 mm size and centred horizontally.
  drawing::Text t{10, 20, "123", 5, drawing::Anchor::Middle};
  const Box upright = BoxOf(t);
  t.RotationDeg = 90;
  const Box turned = BoxOf(t);
  EXPECT_NEAR(upright.X1 - upright.X0, turned.Y1 - turned.Y0, 1e-12);
  EXPECT_NEAR(upright.Y1 - upright.Y0, turned.X1 - turned.X0, 1e-12);
  // Turned by 90 degrees, the box's left edge sits the ascent, kAscentEm times the size, left of
  // the anchor, and its middle stays at Y 20.
  EXPECT_NEAR(turned.X0, 10 - kAscentEm * 5, 1e-12); // the ascent to the left
  EXPECT_NEAR((turned.Y0 + turned.Y1) / 2, 20, 1e-12);
}

TEST(Utf8, RoundTrips) {
  // Mixes two- and three-byte characters with one four-byte character outside the basic plane.
  const std::string s = "Ø25 A400 × 3 — «Ё» 𝄞";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
}

} // namespace
} // namespace rigel::drawings
