#include "drawings/text_metrics.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "drawings/utf8.h"

namespace rigel::drawings {

namespace {

// Advances in thousandths of an em, FreeSans and FreeSans Bold: printable
// ASCII from the space, then А…я.
struct Widths {
  std::array<std::uint16_t, 95> Ascii;
  std::array<std::uint16_t, 64> Cyrillic;
  std::uint16_t Yo, YoSmall; // Ё, ё
};

constexpr Widths kRegular = {
    {250,  333, 333, 556, 556, 889, 667, 200, 333, 333, 389, 584, 278, 333, 250, 278,
     556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 250, 250, 584, 584, 584, 556,
     1015, 666, 664, 709, 698, 633, 599, 765, 721, 278, 528, 674, 563, 846, 730, 784,
     656,  784, 709, 667, 632, 720, 645, 937, 657, 678, 615, 278, 278, 277, 469, 556,
     250,  543, 559, 506, 559, 533, 280, 550, 536, 222, 243, 514, 214, 812, 537, 534,
     559,  559, 332, 493, 280, 537, 496, 722, 476, 478, 486, 333, 250, 333, 500},
    {666, 664, 664, 599, 812, 643, 915, 653, 730, 730, 637, 671, 846, 721, 784, 721,
     646, 709, 632, 623, 845, 657, 742, 620, 830, 851, 845, 879, 664, 709, 995, 686,
     543, 534, 488, 390, 582, 533, 765, 485, 547, 547, 484, 497, 598, 538, 534, 537,
     559, 506, 412, 478, 849, 476, 558, 490, 672, 702, 646, 680, 503, 506, 741, 529},
    643,
    533};

constexpr Widths kBold = {
    {278, 333, 474, 556, 556, 889, 722, 250, 333, 333, 389, 584, 250, 333, 250, 278,
     556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 250, 250, 584, 584, 584, 611,
     975, 697, 704, 721, 724, 665, 632, 769, 749, 310, 572, 728, 619, 870, 753, 782,
     677, 782, 722, 681, 644, 738, 663, 959, 675, 643, 608, 333, 278, 333, 584, 556,
     250, 566, 621, 558, 621, 583, 343, 612, 604, 280, 280, 564, 270, 894, 613, 614,
     621, 621, 392, 556, 338, 613, 542, 781, 549, 549, 507, 389, 280, 389, 500},
    {697, 704, 704, 612, 900, 655, 1076, 681, 753,  753,  728, 711, 870, 749, 782,  749,
     677, 721, 644, 701, 912, 651, 809,  706, 1059, 1139, 847, 976, 677, 721, 1095, 701,
     566, 595, 563, 428, 679, 583, 782,  571, 625,  625,  559, 573, 676, 613, 614,  613,
     621, 558, 440, 549, 972, 539, 654,  573, 896,  970,  703, 788, 577, 568, 857,  581},
    655,
    583};

// The few other signs a drawing writes, the same in both weights to a few
// thousandths (the larger kept).
struct Sign {
  char32_t Code;
  std::uint16_t Width;
};

constexpr Sign kSigns[] = {
    {0x00A0, 278}, {0x00AB, 556}, {0x00B0, 606}, {0x00B1, 584}, {0x00B2, 351}, {0x00B3, 351},
    {0x00B7, 278}, {0x00BB, 556}, {0x00D7, 584}, {0x00D8, 789}, {0x2013, 556}, {0x2014, 1000},
    {0x2026, 750}, {0x2116, 999}, {0x2212, 584}, {0x2264, 584}, {0x2265, 584},
};

int AdvanceMilliEm(char32_t c, const Widths& w) {
  if (c >= 0x20 && c < 0x7F)
    return w.Ascii[c - 0x20];
  if (c >= 0x410 && c < 0x450)
    return w.Cyrillic[c - 0x410];
  if (c == 0x401)
    return w.Yo;
  if (c == 0x451)
    return w.YoSmall;
  for (const Sign& s : kSigns)
    if (s.Code == c)
      return s.Width;
  return 1000;
}

} // namespace

double TextWidthMm(std::string_view utf8, double sizeMm, bool bold) {
  const Widths& w = bold ? kBold : kRegular;
  long total = 0;
  for (char32_t c : DecodeUtf8(utf8))
    total += AdvanceMilliEm(c, w);
  return static_cast<double>(total) / 1000 * sizeMm;
}

double AdvanceEm(char32_t c, bool bold) {
  return AdvanceMilliEm(c, bold ? kBold : kRegular) / 1000.0;
}

bool Overlap(const Box& a, const Box& b, double margin) {
  return a.X0 < b.X1 + margin && b.X0 < a.X1 + margin && a.Y0 < b.Y1 + margin &&
         b.Y0 < a.Y1 + margin;
}

Box BoxOf(const drawing::Text& t) {
  const double w = TextWidthMm(t.Utf8, t.SizeMm, t.Bold);
  const double start = t.Align == drawing::Anchor::Start    ? 0
                       : t.Align == drawing::Anchor::Middle ? -w / 2
                                                            : -w;
  // Along the baseline from start to start + w, across it from the ascent
  // above to the descent below; a quarter turn counter-clockwise sends the
  // baseline up the page and the ascent to the left.
  const double up = kAscentEm * t.SizeMm, down = kDescentEm * t.SizeMm;
  const long quarter = std::lround(t.RotationDeg / 90) % 4;
  switch ((quarter + 4) % 4) {
  case 1:
    return {t.X - up, t.Y - start - w, t.X + down, t.Y - start};
  case 2:
    return {t.X - start - w, t.Y - down, t.X - start, t.Y + up};
  case 3:
    return {t.X - down, t.Y + start, t.X + up, t.Y + start + w};
  default:
    return {t.X + start, t.Y - up, t.X + start + w, t.Y + down};
  }
}

} // namespace rigel::drawings
