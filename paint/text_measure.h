#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QString>

class QPaintDevice;

namespace rigel::paint {

// A paragraph's advances at the page's own type size: up to each space and
// just past it. Unhinted advances grow in proportion to the type, so a page
// tried in smaller type is laid out again without measuring its text again.
struct MeasuredText {
  QString Text;
  std::vector<int> Spaces;    // where the spaces are, in QString positions
  std::vector<double> Before; // the advance up to each space, in pixels
  std::vector<double> After;  // the advance just past it
  // Inside the words too wide for any line: where each may break (after
  // every character, never inside a surrogate pair or before a mark), in
  // ascending QString positions, and the advance up to each.
  std::vector<int> Breaks;
  std::vector<double> BreakX;
  double Width = 0; // the whole text's advance
};

// One line of a wrapped paragraph: the text's [Start, End) and its advance
// at the size asked for.
struct WrappedLine {
  int Start = 0, End = 0;
  double Width = 0;
};

// Breaks the text at spaces into a first line of firstWidthPx and further
// lines of restWidthPx, the type at scale times the measured size. A word
// longer than its line starts a line of its own and is broken where it
// fills it, at its Breaks; one without them stands alone, overrunning.
std::vector<WrappedLine> Wrap(const MeasuredText& text, double scale, double firstWidthPx,
                              double restWidthPx);

// Paragraph measures on one device, built from the advances of their words:
// the words of one sheet are mostly those of the next, so a run of sheets
// measures each word once. Kerning across a space is not counted, which is
// less than a hair at these sizes.
class TextMeasures {
public:
  explicit TextMeasures(QPaintDevice* device) : device_(device) {}
  const MeasuredText& Get(const std::string& utf8, const QFont& font);
  // Forgets the paragraphs, as a new page starts, and the words once there
  // are many: every design has figures of its own, and a long run of
  // sheets would otherwise keep all of them.
  void NextPage();

private:
  double Advance(const QFont& font, const std::string& fontKey, const QString& word);
  void AddBreaks(MeasuredText& m, const QFont& font, const std::string& fontKey, int start,
                 int end, double x);

  QPaintDevice* device_;
  std::unordered_map<std::string, MeasuredText> paragraphs_;
  std::unordered_map<std::string, double> words_;
};

} // namespace rigel::paint
