// Wrapping a measured paragraph: breaks at spaces, inside a word only when
// it is wider than the line, and the same at a smaller type as the
// proportionally wider column.

#include <QtTest>

#include <QFont>
#include <QImage>

#include "paint/fonts.h"
#include "paint/text_measure.h"

using namespace rigel::paint;

namespace {

// Every character 10 px wide, a space too; with breaks after every
// character inside a word when breakable.
MeasuredText Monospaced(const QString& text, bool breakable = false) {
  MeasuredText m;
  m.Text = text;
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == ' ') {
      m.Spaces.push_back(i);
      m.Before.push_back(10.0 * i);
      m.After.push_back(10.0 * (i + 1));
    } else if (breakable && i + 1 < text.size() && text[i + 1] != ' ') {
      m.Breaks.push_back(i + 1);
      m.BreakX.push_back(10.0 * (i + 1));
    }
  m.Width = 10.0 * double(text.size());
  return m;
}

QStringList Lines(const MeasuredText& m, const std::vector<WrappedLine>& lines) {
  QStringList out;
  for (const WrappedLine& l : lines)
    out << m.Text.mid(l.Start, l.End - l.Start);
  return out;
}

} // namespace

class TextWrapTest : public QObject {
  Q_OBJECT

private slots:
  void breaksAtSpaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("rest");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "ab cd" << 50.0 << 50.0 << QStringList{"ab cd"};
    QTest::newRow("one break") << "ab cd ef" << 50.0 << 50.0 << QStringList{"ab cd", "ef"};
    QTest::newRow("continuation narrower")
        << "ab cd ef gh" << 50.0 << 20.0 << QStringList{"ab cd", "ef", "gh"};
    QTest::newRow("a word measured without breaks stands alone")
        << "abcdefgh ij" << 30.0 << 30.0 << QStringList{"abcdefgh", "ij"};
    QTest::newRow("no space at all") << "abcdefgh" << 30.0 << 30.0 << QStringList{"abcdefgh"};
    QTest::newRow("leading space is no break")
        << " ab cd" << 30.0 << 30.0 << QStringList{" ab", "cd"};
    QTest::newRow("double space") << "ab  cd" << 20.0 << 20.0 << QStringList{"ab", " cd"};
  }
  void breaksAtSpaces() {
    QFETCH(QString, text);
    QFETCH(double, first);
    QFETCH(double, rest);
    QFETCH(QStringList, lines);
    const MeasuredText m = Monospaced(text);
    QCOMPARE(Lines(m, Wrap(m, 1.0, first, rest)), lines);
  }

  void breaksAWordWiderThanTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("rest");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("filled, then the words go on")
        << "abcdefgh ij" << 30.0 << 30.0 << QStringList{"abc", "def", "gh", "ij"};
    QTest::newRow("the long word starts a line of its own")
        << "ab cdefghij" << 50.0 << 50.0 << QStringList{"ab", "cdefg", "hij"};
    QTest::newRow("continuation narrower")
        << "abcdefgh" << 50.0 << 20.0 << QStringList{"abcde", "fg", "h"};
    QTest::newRow("a line narrower than a letter still takes one")
        << "abc" << 5.0 << 5.0 << QStringList{"a", "b", "c"};
    QTest::newRow("a word that fits is not broken")
        << "abcdefgh ijk" << 80.0 << 80.0 << QStringList{"abcdefgh", "ijk"};
  }
  void breaksAWordWiderThanTheLine() {
    QFETCH(QString, text);
    QFETCH(double, first);
    QFETCH(double, rest);
    QFETCH(QStringList, lines);
    const MeasuredText m = Monospaced(text, true);
    const std::vector<WrappedLine> wrapped = Wrap(m, 1.0, first, rest);
    QCOMPARE(Lines(m, wrapped), lines);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
      if (wrapped[i].End - wrapped[i].Start > 1)
        QVERIFY(wrapped[i].Width <= (i == 0 ? first : rest));
  }

  // Measured with the sheet's font: a long word breaks between whole
  // characters (a pair of surrogates, a letter with its accent), and every
  // line fits.
  void measuredWordBreaksBetweenCharacters() {
    LoadFonts();
    QImage page(100, 100, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811); // 300 dpi
    page.setDotsPerMeterY(11811);
    TextMeasures measures(&page);
    QFont font(kSansFamily);
    font.setPointSizeF(10);
    const QString unit = QStringLiteral("Ж") + QChar(0x0301) + QString::fromUcs4(U"\U0001D400");
    QString word;
    for (int i = 0; i < 60; ++i)
      word += unit;
    const MeasuredText& m = measures.Get(word.toStdString(), font);
    // 30 mm, and a line too narrow for any character, which takes one.
    for (const double width : {30 / 25.4 * 300, 1.0}) {
      const std::vector<WrappedLine> lines = Wrap(m, 1.0, width, width);
      QVERIFY(lines.size() > 1);
      for (const WrappedLine& line : lines) {
        QVERIFY(line.Width <= width || line.End - line.Start <= 4);
        QVERIFY(!m.Text[line.Start].isLowSurrogate());
        QVERIFY(!m.Text[line.Start].isMark());
      }
      QCOMPARE(lines.back().End, int(m.Text.size()));
    }
  }

  void smallerTypeWrapsAsAWiderColumn() {
    const MeasuredText m = Monospaced(QStringLiteral("aa bb cc dd ee ff gg"));
    const std::vector<WrappedLine> half = Wrap(m, 0.5, 50, 50);
    QCOMPARE(Lines(m, half), Lines(m, Wrap(m, 1.0, 100, 100)));
    QCOMPARE(half.front().Width, 0.5 * 80); // "aa bb cc" at half size
  }
};

QTEST_MAIN(TextWrapTest)
#include "text_wrap_test.moc"
