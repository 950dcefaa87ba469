// Wrapping a measured paragraph: breaks at spaces, never inside a word, and
// the same at a smaller type as the proportionally wider column.

#include <QtTest>

#include "paint/text_measure.h"

using namespace rigel::paint;

namespace {

// Every character 10 px wide, a space too.
MeasuredText Monospaced(const QString& text) {
  MeasuredText m;
  m.Text = text;
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == ' ') {
      m.Spaces.push_back(i);
      m.Before.push_back(10.0 * i);
      m.After.push_back(10.0 * (i + 1));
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
    QTest::newRow("a word longer than the line stands alone")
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

  void smallerTypeWrapsAsAWiderColumn() {
    const MeasuredText m = Monospaced(QStringLiteral("aa bb cc dd ee ff gg"));
    const std::vector<WrappedLine> half = Wrap(m, 0.5, 50, 50);
    QCOMPARE(Lines(m, half), Lines(m, Wrap(m, 1.0, 100, 100)));
    QCOMPARE(half.front().Width, 0.5 * 80); // "aa bb cc" at half size
  }
};

QTEST_MAIN(TextWrapTest)
#include "text_wrap_test.moc"
