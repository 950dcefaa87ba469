#include "paint/text_measure.h"

#include <QFontMetricsF>

namespace rigel::paint {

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

const MeasuredText& TextMeasures::Get(const std::string& utf8, const QFont& font) {
  const std::string fontKey = font.key().toStdString();
  auto [it, added] = paragraphs_.try_emplace(fontKey + '\x1f' + utf8);
  MeasuredText& m = it->second;
  if (!added)
    return m;
  m.Text = QString::fromStdString(utf8);
  const double space = Advance(font, fontKey, QStringLiteral(" "));
  double x = 0;
  int wordStart = 0;
  for (int i = 0; i <= m.Text.size(); ++i) {
    if (i < m.Text.size() && m.Text[i] != ' ')
      continue;
    if (i > wordStart)
      x += Advance(font, fontKey, m.Text.mid(wordStart, i - wordStart));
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

} // namespace rigel::paint
