#pragma once

#include <string>
#include <vector>

#include "section/drawing.h"

// A text document's pages laid out without a painter: headings, wrapped
// lines and figures flow down A4 portrait pages inside the frame, above
// each page's title block, measured by the core's own font metrics (which
// never measure a text narrower than the painter sets it). The frame and
// the title block are the painter's, which numbers the pages.
namespace rigel::sheet {

// The A4 page, its frame and the text column, mm.
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;
inline constexpr double kFrameLeftMm = 20, kFrameTopMm = 5, kFrameRightMm = 205,
                        kFrameBottomMm = 292;
inline constexpr double kColumnLeftMm = 25, kColumnRightMm = 200, kColumnTopMm = 12;
inline constexpr double kAboveTitleBlockMm = 3;
inline constexpr double kLinePitch = 1.32; // over the type size

// Where the text of a document's page (1, 2, …) must end: above its title
// block, form 5 on the first page and the lower form 6 on the others.
double ColumnBottomMm(int page);

class Flow {
public:
  // A heading, kept on the page of what follows it.
  void Heading(const std::string& text, double sizeMm = 3.6);
  // A line centred across the column, as a document's title.
  void Centred(const std::string& text, double sizeMm, bool bold);
  // A paragraph wrapped to the column, its continuation lines hung.
  void Line(const std::string& text, drawing::Ink ink = drawing::Ink::Black,
            double sizeMm = 2.75, double indentMm = 2, double hangMm = 6);
  // A figure centred in the column, whole on one page.
  void Figure(const drawing::Drawing& figure);
  void Gap(double mm);
  // What follows starts on a page of its own.
  void NewPage();

  // The pages; none when nothing was added.
  std::vector<drawing::Drawing> Pages() const;

private:
  struct Piece {
    enum class Kind { Text, Figure, Gap, Break } What = Kind::Text;
    drawing::Text Words; // one line of a paragraph, x set, y from the top of its line
    double HeightMm = 0;
    bool KeepWithNext = false;
    drawing::Drawing Picture;
  };
  std::vector<Piece> pieces_;
};

// The items moved by (dx, dy), mm.
void Shift(std::vector<drawing::Item>& items, double dx, double dy);

// A paragraph's lines at the width, broken at spaces; a word longer than
// the width stands alone on its line.
std::vector<std::string> WrapText(const std::string& text, double sizeMm, bool bold,
                                  double firstWidthMm, double restWidthMm);

} // namespace rigel::sheet
