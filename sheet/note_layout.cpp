/*
 * Lays a document out on A4 pages. Heading, Centred, Line, Figure, Gap and NewPage only queue
 * pieces with their heights. Text is wrapped beforehand by WrapText using the core's font metrics,
 * and each text piece carries a y measured within its own line. Pages() then walks the queue once
 * with a running y from the column top, starting a new page whenever a piece, together with any
 * run kept with it, would pass that page's ColumnBottomMm. It moves each piece down to the running
 * y and drops gaps at a page top.
 */
#include "sheet/note_layout.h"

#include <algorithm>
#include <variant>

#include "drawings/text_metrics.h"
#include "drawings/title_block.h"

namespace rigel::sheet {

double ColumnBottomMm(int page) {
  // The frame bottom, minus this page's title block height, minus a 3 mm margin.
  return kFrameBottomMm - drawings::TextTitleBlockHeightMm(page) - kAboveTitleBlockMm;
}

std::vector<std::string> WrapText(const std::string& text, double sizeMm, bool bold,
                                  double firstWidthMm, double restWidthMm) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // The <= also handles the text after the last space. For that word end becomes text.size() and
  // at moves past it, which ends the loop. Repeated spaces give empty words that join as extra
  // spaces.
  while (at <= text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos)
      end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + ' ' + word;
    // The first line's width applies until a line has been pushed.
    const double room = lines.empty() ? firstWidthMm : restWidthMm;
    // Never breaks before a line's first word, so a word wider than the room stands alone.
    if (!line.empty() && drawings::TextWidthMm(longer, sizeMm, bold) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  // Empty text still yields one empty line.
  if (!line.empty() || lines.empty())
    lines.push_back(line);
  return lines;
}

void Shift(std::vector<drawing::Item>& items, double dx, double dy) {
  for (drawing::Item& item : items)
    std::visit(
        [&](auto& i) {
          using T = std::decay_t<decltype(i)>;
          // Lines move both ends, circles move their centre, and every other item moves its X and
          // Y.
          if constexpr (std::is_same_v<T, drawing::Line>) {
            i.X1 += dx, i.X2 += dx, i.Y1 += dy, i.Y2 += dy;
          } else if constexpr (std::is_same_v<T, drawing::Circle>) {
            i.Cx += dx, i.Cy += dy;
          } else {
            i.X += dx, i.Y += dy;
          }
        },
        item);
}

namespace {

drawing::Text Words(std::string text, double x, double sizeMm, bool bold, drawing::Anchor align,
                    drawing::Ink ink) {
  drawing::Text t;
  t.X = x;
  // Pages() adds the line's top to this baseline offset.
  t.Y = drawings::kAscentEm * sizeMm; // the baseline, from the top of the line
  t.Utf8 = std::move(text);
  t.SizeMm = sizeMm;
  t.Align = align;
  t.Color = ink;
  t.Bold = bold;
  return t;
}

constexpr double kColumnWidthMm = kColumnRightMm - kColumnLeftMm;

} // namespace

void Flow::Heading(const std::string& text, double sizeMm) {
  // A 1.5 mm gap goes above the heading. Every heading line and the trailing 0.4 mm gap are kept
  // with the next piece, so the heading moves along with the first piece after the gap.
  Gap(1.5);
  for (std::string& line : WrapText(text, sizeMm, true, kColumnWidthMm, kColumnWidthMm)) {
    Piece p;
    p.Words = Words(std::move(line), kColumnLeftMm, sizeMm, true, drawing::Anchor::Start,
                    drawing::Ink::Black);
    p.HeightMm = sizeMm * kLinePitch;
    p.KeepWithNext = true;
    pieces_.push_back(std::move(p));
  }
  Gap(0.4);
  pieces_.back().KeepWithNext = true;
}

void Flow::Centred(const std::string& text, double sizeMm, bool bold) {
  for (std::string& line : WrapText(text, sizeMm, bold, kColumnWidthMm, kColumnWidthMm)) {
    Piece p;
    p.Words = Words(std::move(line), (kColumnLeftMm + kColumnRightMm) / 2, sizeMm, bold,
                    drawing::Anchor::Middle, drawing::Ink::Black);
    p.HeightMm = sizeMm * kLinePitch;
    pieces_.push_back(std::move(p));
  }
}

void Flow::Line(const std::string& text, drawing::Ink ink, double sizeMm, double indentMm,
                double hangMm) {
  // With the defaults, the first line gets 175 − 2 = 173 mm and continuation lines get 167 mm,
  // starting at x = 25 + 2 + 6 = 33 mm.
  const double first = kColumnWidthMm - indentMm, rest = first - hangMm;
  bool firstLine = true;
  for (std::string& line : WrapText(text, sizeMm, false, first, rest)) {
    Piece p;
    p.Words = Words(std::move(line), kColumnLeftMm + indentMm + (firstLine ? 0 : hangMm),
                    sizeMm, false, drawing::Anchor::Start, ink);
    p.HeightMm = sizeMm * kLinePitch;
    pieces_.push_back(std::move(p));
    firstLine = false;
  }
}

void Flow::Figure(const drawing::Drawing& figure) {
  Piece p;
  p.What = Piece::Kind::Figure;
  p.Picture = figure;
  // The extra 2 mm gives 1 mm above the figure, where Pages() adds y + 1, and 1 mm below it.
  p.HeightMm = figure.HeightMm + 2;
  pieces_.push_back(std::move(p));
}

void Flow::Gap(double mm) {
  Piece p;
  p.What = Piece::Kind::Gap;
  p.HeightMm = mm;
  pieces_.push_back(std::move(p));
}

void Flow::NewPage() {
  Piece p;
  p.What = Piece::Kind::Break;
  pieces_.push_back(std::move(p));
}

std::vector<drawing::Drawing> Flow::Pages() const {
  std::vector<drawing::Drawing> pages;
  if (pieces_.empty())
    return pages;
  const auto start = [&] { pages.push_back({kPageWidthMm, kPageHeightMm, {}}); };
  start();
  double y = kColumnTopMm;
  bool empty = true; // nothing on the page yet
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    // A break on an empty page does nothing, so repeated breaks never leave a blank page.
    if (p.What == Piece::Kind::Break) {
      if (!empty) {
        start();
        y = kColumnTopMm;
        empty = true;
      }
      continue;
    }
    // A heading goes with what follows it: the run of kept pieces and the
    // first piece after them.
    double needed = p.HeightMm;
    // Adds the height of each piece after a kept piece. A 3.6 mm heading line (4.752) plus the 0.4
    // gap plus a 2.75 mm line (3.63) needs about 8.78 mm.
    for (std::size_t j = i; j < pieces_.size() && pieces_[j].KeepWithNext; ++j)
      needed += j + 1 < pieces_.size() ? pieces_[j + 1].HeightMm : 0;
    // pages.size() is the 1-based number of the current page.
    const double bottom = ColumnBottomMm(int(pages.size()));
    // An empty page takes the piece even if it overflows, so a piece too tall for any page does
    // not start pages without end.
    if (y + needed > bottom && !empty) {
      start();
      y = kColumnTopMm;
      empty = true;
    }
    if (p.What == Piece::Kind::Gap) {
      // A gap is skipped at the top of a page.
      if (!empty)
        y += p.HeightMm;
      continue;
    }
    drawing::Drawing& page = pages.back();
    if (p.What == Piece::Kind::Text) {
      drawing::Text t = p.Words;
      t.Y += y;
      page.Items.push_back(std::move(t));
    } else {
      std::vector<drawing::Item> items = p.Picture.Items;
      // Centres the figure across the column at 25 + (175 − width)/2 and moves it 1 mm below y.
      Shift(items, kColumnLeftMm + (kColumnWidthMm - p.Picture.WidthMm) / 2, y + 1);
      page.Items.insert(page.Items.end(), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
    }
    y += p.HeightMm;
    empty = false;
  }
  return pages;
}

} // namespace rigel::sheet
