#include "drawings/dimensions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "drawings/text_metrics.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kTickMm = 1.2;      // half a slash
constexpr double kOvershootMm = 1.5; // extension lines past the dimension line
constexpr double kFromLineMm = 0.8;  // a number's nearer edge from the line
constexpr double kLabelGapMm = 1.0;  // between two numbers on one side
// Two numbers closer than a digit's width on one side read as one ("48 64"):
// the second goes to the other side.
constexpr double kReadApartMm = 2.5;

const Stroke kThin{kThinMm, Ink::Black, false};

struct Label {
  double Want = 0;      // the dimension's middle, along the line
  double Width = 0;     // along the line
  double At = 0;        // its centre as placed
  int Side = 0;         // 0 the first side, 1 the other
  bool Outside = false; // past the chain's end, on the line drawn on to it
};

// Overlapping neighbours on one side are packed edge to edge about the mean
// of the places they want, merging until no two overlap.
void Spread(std::vector<Label*>& side) {
  struct Group {
    std::size_t First, Last;
    double Left, Width, WantSum;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < side.size(); ++i) {
    Label& l = *side[i];
    groups.push_back({i, i, l.Want - l.Width / 2, l.Width, l.Want});
    while (groups.size() > 1) {
      Group& b = groups.back();
      Group& a = groups[groups.size() - 2];
      if (a.Left + a.Width + kLabelGapMm <= b.Left)
        break;
      const std::size_t n = b.Last - a.First + 1;
      const double width = a.Width + kLabelGapMm + b.Width;
      const double want = (a.WantSum + b.WantSum) / static_cast<double>(n);
      a = {a.First, b.Last, want - width / 2, width, a.WantSum + b.WantSum};
      groups.pop_back();
    }
  }
  for (const Group& g : groups) {
    double left = g.Left;
    for (std::size_t i = g.First; i <= g.Last; ++i) {
      side[i]->At = left + side[i]->Width / 2;
      left += side[i]->Width + kLabelGapMm;
    }
  }
}

std::vector<Label> PlaceLabels(const Chain& c) {
  std::vector<Label> labels;
  for (std::size_t i = 0; i + 1 < c.Marks.size() && i < c.Labels.size(); ++i) {
    const double mid = (c.Marks[i] + c.Marks[i + 1]) / 2;
    labels.push_back({mid, TextWidthMm(c.Labels[i], kDimTextMm), mid, 0});
  }
  // A number at either end that has no room between its marks goes past
  // the end (ГОСТ 2.307).
  const auto roomless = [&](std::size_t i) {
    return labels[i].Width > c.Marks[i + 1] - c.Marks[i];
  };
  const bool lone = labels.size() == 1;
  if (!labels.empty() && roomless(labels.size() - 1) && !(lone && c.LoneFirst)) {
    Label& l = labels.back();
    l.Outside = true;
    l.At = c.Marks.back() + kOvershootMm + kLabelGapMm + l.Width / 2;
  }
  if ((!lone || c.LoneFirst) && !labels.empty() && roomless(0)) {
    Label& l = labels.front();
    l.Outside = true;
    l.At = c.Marks.front() - kOvershootMm - kLabelGapMm - l.Width / 2;
  }
  // Each number on the first side unless it would stand within a digit of
  // the last one there, then on the other; failing both, where it is nearer
  // to clear.
  const Label* last[2] = {nullptr, nullptr};
  const auto clash = [](const Label* prev, const Label& l) {
    return prev ? prev->Want + prev->Width / 2 + kReadApartMm - (l.Want - l.Width / 2) : -1.0;
  };
  for (Label& l : labels) {
    if (l.Outside)
      continue;
    const double a = clash(last[0], l), b = clash(last[1], l);
    l.Side = a <= 0 ? 0 : b <= 0 ? 1 : (b < a ? 1 : 0);
    last[l.Side] = &l;
  }
  // A number past an end is spread with its side's, so that none crowds it.
  for (Label& l : labels)
    if (l.Outside)
      l.Want = l.At;
  for (int s = 0; s < 2; ++s) {
    std::vector<Label*> side;
    for (Label& l : labels)
      if (l.Side == s)
        side.push_back(&l);
    std::sort(side.begin(), side.end(),
              [](const Label* a, const Label* b) { return a->Want < b->Want; });
    Spread(side);
  }
  return labels;
}

// The dimension line from end to end, drawn on under numbers past its ends.
std::pair<double, double> LineSpan(const Chain& c, const std::vector<Label>& labels) {
  double from = c.Marks.front() - kOvershootMm, to = c.Marks.back() + kOvershootMm;
  for (const Label& l : labels)
    if (l.Outside) {
      from = std::min(from, l.At - l.Width / 2);
      to = std::max(to, l.At + l.Width / 2);
    }
  return {from, to};
}

void Slash(std::vector<Item>& out, double x, double y) {
  out.push_back(Line{
      x - kTickMm, y + kTickMm, x + kTickMm, y - kTickMm, {kThinMm * 1.5}, Layer::Dimension});
}

// The chain's dimensions, each number's capitals' middle where it is drawn.
void Keep(std::vector<LinearDimension>& dims, const Chain& c, const std::vector<Label>& labels,
          bool vertical) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    // The baseline as drawn; the capitals rise from it towards the first
    // side, up for a horizontal chain and left for a vertical one.
    const double baseline = l.Side == 0 ? c.At - kFromLineMm - kDescentEm * kDimTextMm
                                        : c.At + kFromLineMm + kAscentEm * kDimTextMm;
    const double across = baseline - kCapHeightEm * kDimTextMm / 2;
    dims.push_back({vertical, c.Marks[i], c.Marks[i + 1], i < c.From.size() ? c.From[i] : c.At,
                    i + 1 < c.From.size() ? c.From[i + 1] : c.At, c.At, c.Labels[i], l.At,
                    across});
  }
}

} // namespace

std::string WholeMm(double mm) { return std::to_string(std::lround(mm)); }

void HorizontalChain(std::vector<Item>& out, const Chain& c,
                     std::vector<LinearDimension>* dims) {
  if (c.Marks.size() < 2)
    return;
  if (dims) {
    Keep(*dims, c, PlaceLabels(c), false);
    return;
  }
  for (std::size_t i = 0; i < c.Marks.size(); ++i) {
    const double from = i < c.From.size() ? c.From[i] : c.At;
    const double dir = c.At > from ? 1 : -1;
    out.push_back(
        Line{c.Marks[i], from, c.Marks[i], c.At + dir * kOvershootMm, kThin, Layer::Dimension});
  }
  const std::vector<Label> labels = PlaceLabels(c);
  const auto [from, to] = LineSpan(c, labels);
  out.push_back(Line{from, c.At, to, c.At, kThin, Layer::Dimension});
  for (double x : c.Marks)
    Slash(out, x, c.At);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    const double y = l.Side == 0 ? c.At - kFromLineMm - kDescentEm * kDimTextMm
                                 : c.At + kFromLineMm + kAscentEm * kDimTextMm;
    out.push_back(Text{l.At, y, c.Labels[i], kDimTextMm, Anchor::Middle});
  }
}

void VerticalChain(std::vector<Item>& out, const Chain& c, std::vector<LinearDimension>* dims) {
  if (c.Marks.size() < 2)
    return;
  if (dims) {
    Keep(*dims, c, PlaceLabels(c), true);
    return;
  }
  for (std::size_t i = 0; i < c.Marks.size(); ++i) {
    const double from = i < c.From.size() ? c.From[i] : c.At;
    const double dir = c.At > from ? 1 : -1;
    out.push_back(
        Line{from, c.Marks[i], c.At + dir * kOvershootMm, c.Marks[i], kThin, Layer::Dimension});
  }
  const std::vector<Label> labels = PlaceLabels(c);
  const auto [from, to] = LineSpan(c, labels);
  out.push_back(Line{c.At, from, c.At, to, kThin, Layer::Dimension});
  for (double y : c.Marks)
    Slash(out, c.At, y);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    // Turned a quarter counter-clockwise the ascent points left.
    const double x = l.Side == 0 ? c.At - kFromLineMm - kDescentEm * kDimTextMm
                                 : c.At + kFromLineMm + kAscentEm * kDimTextMm;
    out.push_back(Text{x, l.At, c.Labels[i], kDimTextMm, Anchor::Middle, Ink::Black, 90});
  }
}

} // namespace rigel::drawings
