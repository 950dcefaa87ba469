// The sheet as a picture: the section drawing on the PNG page keeps the
// section's b : h and stands at a standard scale; a sheet with its check
// holds both pages, one under the other.

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <variant>
#include <vector>

#include "paint/sheet_files.h"
#include "report/run.h"
#include "section/layout.h"
#include "section/section_drawing.h"
#include "sheet/sheet.h"

using namespace rigel;

namespace {

QImage Png(const sheet::Sheet& s, int dpi) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!paint::WriteSheetPng(buffer, s, dpi))
    return {};
  return QImage::fromData(bytes, "PNG");
}

// Where two pages of the same size differ.
QRect Difference(const QImage& a, const QImage& b) {
  int left = a.width(), top = a.height(), right = -1, bottom = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class SheetPngTest : public QObject {
  Q_OBJECT

private slots:
  void drawingKeepsTheSectionsProportionsAndScale_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("load");
    QTest::addColumn<bool>("twoRows");
    QTest::addColumn<int>("dpi");
    QTest::newRow("start-up, 150 dpi") << 720 << 130 << false << 150;
    QTest::newRow("two rows, 300 dpi") << 600 << 500 << true << 300;
    QTest::newRow("smallest, 150 dpi") << 120 << 1 << false << 150;
  }
  void drawingKeepsTheSectionsProportionsAndScale() {
    QFETCH(int, length);
    QFETCH(int, load);
    QFETCH(bool, twoRows);
    QFETCH(int, dpi);
    sheet::SheetDesign design;
    design.Input.LengthCm = length;
    design.Input.LoadKn = load;
    design.TwoRows = twoRows;
    const sheet::SheetRun run = sheet::MakeSheet(design, {"1.0.0", "16.12.2026"}, ",");
    QVERIFY(run.Result.Ok());

    // The same page twice: every drawing it may print cut to its outline,
    // and no drawing; where the two differ is the outline as printed.
    const auto outlineOf = [](const drawing::Drawing& d) {
      drawing::Drawing cut{d.WidthMm, d.HeightMm, {}};
      for (const drawing::Item& item : d.Items)
        if (std::holds_alternative<drawing::Rect>(item)) {
          cut.Items.push_back(item);
          break;
        }
      return cut;
    };
    sheet::Sheet outlines = run.Page;
    outlines.Section = outlineOf(run.Page.Section);
    for (drawing::Drawing& d : outlines.CoarserSections)
      d = outlineOf(d);
    sheet::Sheet empty = run.Page;
    empty.Section.Items.clear();
    for (drawing::Drawing& d : empty.CoarserSections)
      d.Items.clear();
    const QImage withOutline = Png(outlines, dpi);
    const QImage without = Png(empty, dpi);
    QVERIFY(!withOutline.isNull());
    QCOMPARE(withOutline.size(), without.size());
    QVERIFY(qAbs(withOutline.width() - 210 * dpi / 25.4) < 2); // A4 at that resolution

    const QRect outline = Difference(withOutline, without);
    QVERIFY(!outline.isNull());
    // On paper the outline is b x h at one standard scale its drawings are
    // captioned with (so b : h is kept), not shrunk to whatever room was
    // left. Its ink is the rectangle widened by the pen, give or take a
    // pixel of smoothing on each side.
    const double penMm = std::get<drawing::Rect>(outlines.Section.Items.front()).Pen.WidthMm;
    const double widthMm = outline.width() * 25.4 / dpi - penMm;
    const double heightMm = outline.height() * 25.4 / dpi - penMm;
    const double slackMm = 2 * 25.4 / dpi;
    const int preferred =
        section::DrawingScale(section::LayoutSection(run.Result, twoRows, design.Exposure));
    std::vector<int> scales{preferred};
    for (int s : section::CoarserScales(preferred))
      scales.push_back(s);
    int printedAt = 0;
    for (int s : scales)
      if (qAbs(heightMm - run.Result.Height * 1000 / s) < slackMm &&
          qAbs(widthMm - run.Result.Width * 1000 / s) < slackMm)
        printedAt = s;
    QVERIFY2(printedAt > 0,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(widthMm).arg(heightMm)));
  }

  void picturesHoldEveryPageOfTheSheet_data() {
    QTest::addColumn<bool>("withCheck");
    QTest::newRow("with the check") << true;
    QTest::newRow("without it") << false;
  }
  void picturesHoldEveryPageOfTheSheet() {
    QFETCH(bool, withCheck);
    sheet::SheetDesign design;
    if (!withCheck)
      design.Check = std::nullopt;
    const sheet::SheetRun run = sheet::MakeSheet(design, {"1.0.0", "16.12.2026"}, ",");
    const int dpi = 100;
    const QImage image = Png(run.Page, dpi);
    QVERIFY(!image.isNull());
    const double pageHeight = 297 * dpi / 25.4;
    const int pages = withCheck ? 2 : 1;
    const double gap = 5 * dpi / 25.4; // the grey strip between pages
    QVERIFY(qAbs(image.height() - (pages * pageHeight + (pages - 1) * gap)) < 2);
    // The last page has ink of its own: its frame, its text.
    const int top = int(image.height() - pageHeight) + 10;
    bool ink = false;
    for (int y = top; y < image.height() && !ink; ++y)
      for (int x = 0; x < image.width() && !ink; ++x)
        ink = qGray(image.pixel(x, y)) < 128;
    QVERIFY(ink);
  }
};

QTEST_MAIN(SheetPngTest)
#include "sheet_png_test.moc"
