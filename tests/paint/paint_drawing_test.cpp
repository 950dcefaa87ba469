#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtTest>

#include "paint/paint_drawing.h"
#include "report/run.h"
#include "section/layout.h"
#include "section/section_drawing.h"

using namespace rigel;

namespace {

// The bounding box of the pixels that are not white.
QRect InkExtent(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Paints dwg onto a white image at dotsPerMm, millimetres set on the painter.
QImage Paint(const drawing::Drawing& dwg, double dotsPerMm) {
  QImage image(int(dwg.WidthMm * dotsPerMm), int(dwg.HeightMm * dotsPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(int(dotsPerMm * 1000));
  image.setDotsPerMeterY(int(dotsPerMm * 1000));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(dotsPerMm, dotsPerMm);
  paint::PaintDrawing(painter, dwg);
  return image;
}

} // namespace

class PaintDrawingTest : public QObject {
  Q_OBJECT

private slots:
  void outlineKeepsTheSectionsProportions_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("load");
    QTest::addColumn<double>("dotsPerMm");
    QTest::newRow("start-up at 96 dpi") << 720 << 130 << 96 / 25.4;
    QTest::newRow("start-up at 1200 dpi") << 720 << 130 << 1200 / 25.4;
    QTest::newRow("largest at 300 dpi") << 1200 << 1000 << 300 / 25.4;
  }
  void outlineKeepsTheSectionsProportions() {
    QFETCH(int, length);
    QFETCH(int, load);
    QFETCH(double, dotsPerMm);
    TRigelState state;
    SetRows(state, false);
    TRigelInput input;
    input.LengthCm = length;
    input.LoadKn = load;
    const RunResult r = RunCalculation(input, state);
    const section::SectionLayout l =
        section::LayoutSection(r, false, section::Exposure::Indoor);
    const drawing::Drawing full = section::DrawSection(l, ",");

    // The outline alone: the first rectangle of the section drawing.
    drawing::Drawing outline{full.WidthMm, full.HeightMm, {}};
    for (const drawing::Item& item : full.Items)
      if (std::holds_alternative<drawing::Rect>(item)) {
        outline.Items.push_back(item);
        break;
      }
    const QRect ink = InkExtent(Paint(outline, dotsPerMm));
    QVERIFY(!ink.isNull());
    const double ratio = double(ink.width()) / ink.height();
    QVERIFY2(qAbs(ratio - r.Width / r.Height) < 0.02, qPrintable(QString::number(ratio)));
    const double scale = section::DrawingScale(l);
    QVERIFY(qAbs(ink.height() / dotsPerMm - r.Height * 1000 / scale) < 1.0);
  }

  // A 10 mm text is about 7 mm of capital on paper whatever the resolution.
  void textSizeDoesNotDependOnTheDevice_data() {
    QTest::addColumn<double>("dotsPerMm");
    QTest::newRow("96 dpi") << 96 / 25.4;
    QTest::newRow("1200 dpi") << 1200 / 25.4;
  }
  void textSizeDoesNotDependOnTheDevice() {
    QFETCH(double, dotsPerMm);
    drawing::Drawing d{60, 30, {}};
    d.Items.push_back(drawing::Text{5, 20, "НН", 10.0});
    const QRect ink = InkExtent(Paint(d, dotsPerMm));
    QVERIFY(!ink.isNull());
    const double capMm = ink.height() / dotsPerMm;
    QVERIFY2(capMm > 6 && capMm < 8, qPrintable(QString::number(capMm)));
    QVERIFY(qAbs(ink.bottom() / dotsPerMm - 20) < 0.5); // sits on its baseline
  }

  void fitTransformCentresTheSheet() {
    const drawing::Drawing d{100, 50, {}};
    const QTransform t = paint::FitTransform(d, QRectF(0, 0, 400, 400));
    QCOMPARE(t.map(QPointF(0, 0)), QPointF(0, 100));
    QCOMPARE(t.map(QPointF(100, 50)), QPointF(400, 300));
  }
};

QTEST_MAIN(PaintDrawingTest)
#include "paint_drawing_test.moc"
