#include "paint/text_measure.h"

#include <algorithm>
#include <cstddef>

#include <QFontMetricsF>
#include <QPaintDevice>

namespace rigel::paint {

namespace {

// A word this wide (at the measured size) may not fit the narrowest column,
// which is over 70 mm: its break points are measured.
constexpr double kBreakableWordMm = 40;
// Words kept measured across pages; past this the cache starts afresh.
constexpr std::size_t kMostWords = std::size_t{1} << 14;

// Where the word [start, end) breaks to fill a line of widthPx begun at
// startX: the index in Breaks of its last break within the line, or of its
// first when not even one character fits; -1 when it has no breaks.
std::ptrdiff_t BreakInWord(const MeasuredText& t, int start, int end, double startX,
                           double scale, double widthPx) {
  const auto first = std::upper_bound(t.Breaks.begin(), t.Breaks.end(), start);
  const auto last = std::lower_bound(first, t.Breaks.end(), end);
  if (first == last)
    return -1;
  const std::ptrdiff_t from = first - t.Breaks.begin(), to = last - t.Breaks.begin();
  std::ptrdiff_t fits = from;
  for (std::ptrdiff_t lo = from, hi = to; lo < hi;) { // the first that does not fit
    const std::ptrdiff_t mid = lo + (hi - lo) / 2;
    if ((t.BreakX[std::size_t(mid)] - startX) * scale <= widthPx)
      lo = fits = mid + 1;
    else
      hi = mid;
  }
  return fits > from ? fits - 1 : from;
}

} // namespace

std::vector<WrappedLine> Wrap(const MeasuredText& t, double scale, double firstWidthPx,
                              double restWidthPx) {
  std::vector<WrappedLine> lines;
  const int length = int(t.Text.size());
  int start = 0;
  double startX = 0;
  std::size_t next = 0; // the first space after start
  while (true) {
    const double widthPx = lines.empty() ? firstWidthPx : restWidthPx;
    if ((t.Width - startX) * scale <= widthPx) {
      lines.push_back({start, length, (t.Width - startX) * scale});
      return lines;
    }
    while (next < t.Spaces.size() && t.Spaces[next] <= start)
      ++next;
    std::size_t best = t.Spaces.size();
    for (std::size_t j = next; j < t.Spaces.size(); ++j) {
      if ((t.Before[j] - startX) * scale > widthPx)
        break;
      best = j;
    }
    if (best == t.Spaces.size()) { // no space in reach: the first word overruns
      const int wordEnd = next < t.Spaces.size() ? t.Spaces[next] : length;
      if (const std::ptrdiff_t b = BreakInWord(t, start, wordEnd, startX, scale, widthPx);
          b >= 0) {
        const std::size_t i = std::size_t(b);
        lines.push_back({start, t.Breaks[i], (t.BreakX[i] - startX) * scale});
        start = t.Breaks[i];
        startX = t.BreakX[i];
        continue;
      }
      if (next == t.Spaces.size()) {
        lines.push_back({start, length, (t.Width - startX) * scale});
        return lines;
      }
      best = next;
    }
    lines.push_back({start, t.Spaces[best], (t.Before[best] - startX) * scale});
    start = t.Spaces[best] + 1;
    startX = t.After[best];
    if (start >= length)
      return lines;
  }
}

double TextMeasures::Advance(const QFont& font, const std::string& fontKey,
                             const QString& word) {
  std::string key = fontKey;
  key += '\x1f';
  key += word.toStdString();
  auto [it, added] = words_.try_emplace(std::move(key), 0.0);
  if (added)
    it->second = QFontMetricsF(font, device_).horizontalAdvance(word);
  return it->second;
}

// A break after each character of [start, end) but its last, the word
// beginning at advance x; a character's advance is measured alone.
void TextMeasures::AddBreaks(MeasuredText& m, const QFont& font, const std::string& fontKey,
                             int start, int end, double x) {
  for (int i = start; i < end;) {
    int n =
        m.Text[i].isHighSurrogate() && i + 1 < end && m.Text[i + 1].isLowSurrogate() ? 2 : 1;
    while (i + n < end && m.Text[i + n].isMark())
      ++n;
    x += Advance(font, fontKey, m.Text.mid(i, n));
    i += n;
    if (i < end) {
      m.Breaks.push_back(i);
      m.BreakX.push_back(x);
    }
  }
}

const MeasuredText& TextMeasures::Get(const std::string& utf8, const QFont& font) {
  const std::string fontKey = font.key().toStdString();
  auto [it, added] = paragraphs_.try_emplace(fontKey + '\x1f' + utf8);
  MeasuredText& m = it->second;
  if (!added)
    return m;
  m.Text = QString::fromStdString(utf8);
  const double space = Advance(font, fontKey, QStringLiteral(" "));
  const double breakable = kBreakableWordMm * device_->logicalDpiX() / 25.4;
  double x = 0;
  int wordStart = 0;
  for (int i = 0; i <= m.Text.size(); ++i) {
    if (i < m.Text.size() && m.Text[i] != ' ')
      continue;
    if (i > wordStart) {
      const double advance = Advance(font, fontKey, m.Text.mid(wordStart, i - wordStart));
      if (advance > breakable)
        AddBreaks(m, font, fontKey, wordStart, i, x);
      x += advance;
    }
    if (i < m.Text.size()) {
      m.Spaces.push_back(i);
      m.Before.push_back(x);
      x += space;
      m.After.push_back(x);
    }
    wordStart = i + 1;
  }
  m.Width = x;
  return m;
}

void TextMeasures::NextPage() {
  paragraphs_.clear();
  if (words_.size() > kMostWords)
    words_.clear();
}

} // namespace rigel::paint
