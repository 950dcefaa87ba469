// The "Сечение" tab, driven through the window as a user would.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "tests/ui/window_driver.h"
#include "ui/section_tab.h"
#include "ui/section_view.h"

namespace {

// Near-black: the outline and dimension lines, not the red overhang or the
// blue bars.
bool Black(QRgb p) { return qRed(p) < 170 && qGreen(p) < 170 && qBlue(p) < 170; }

// The column (or row) near `at` with the most black pixels over [from, to],
// and how many it holds.
std::pair<int, int> BestLine(const QImage& img, bool vertical, int at, int from, int to) {
  std::pair<int, int> best{at, -1};
  for (int c = at - 3; c <= at + 3; ++c) {
    int count = 0;
    for (int i = from; i <= to; ++i) {
      const int x = vertical ? c : i;
      const int y = vertical ? i : c;
      if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && Black(img.pixel(x, y)))
        ++count;
    }
    if (count > best.second)
      best = {c, count};
  }
  return best;
}

} // namespace

class TestSectionTab : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TWindowDriver> ui;

  TSectionTab* Tab() { return ui->Window().SectionTab(); }
  QListWidget* Findings() { return ui->Child<QListWidget>("lvFindings"); }
  // The marks of the findings, in order: the items that carry one.
  QList<bool> Marks() {
    QList<bool> marks;
    for (int i = 0; i < Findings()->count(); ++i) {
      const QVariant ok = Findings()->item(i)->data(Qt::UserRole + 1);
      if (ok.isValid())
        marks << ok.toBool();
    }
    return marks;
  }

private slots:
  void init() {
    ui = std::make_unique<TWindowDriver>();
    QVERIFY(ui->Exposed);
  }
  void cleanup() { ui.reset(); }

  void thirdTabWithTheSectionImage() {
    auto* pages = ui->Child<QTabWidget>("P_contr");
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(2), QStringLiteral("Сечение"));
    QCOMPARE(pages->widget(2), static_cast<QWidget*>(Tab()));
    QCOMPARE(pages->tabIcon(2).cacheKey(), ui->Window().ImageList1.Icon(2).cacheKey());
    QCOMPARE(pages->currentIndex(), 0);
    pages->setCurrentIndex(2);
    QCOMPARE(Tab()->size(), QSize(498, 416));
  }

  void beforeAnyRunSaysWhatToDo() {
    QVERIFY(!ui->Child<TSectionView>("pbSection")->HasDrawing());
    QCOMPARE(ui->Child<QLabel>("lbSectionInputs")->text(),
             QStringLiteral("Расчета еще не было"));
    QCOMPARE(Findings()->count(), 0);
    QVERIFY(!Tab()->LastDesign());
    for (QPushButton* b :
         {Tab()->SavePdfButton(), Tab()->PrintButton(), Tab()->SaveTextButton()})
      QVERIFY(!b->isEnabled());
    // A failed run leaves it so.
    ui->TypeLength(QStringLiteral("1"));
    ui->Calculate();
    QVERIFY(!ui->Child<TSectionView>("pbSection")->HasDrawing());
  }

  void runShowsTheDesignAndItsMarks_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("twoRows");
    QTest::addColumn<QList<bool>>("marks");
    QTest::addColumn<QString>("inputs");
    // cover, spacing, fit, centroid, ratio, stirrups at supports, mid-span
    QTest::newRow("one row, does not fit")
        << "720" << false << QList<bool>{true, false, false, true, true, true, false}
        << QStringLiteral("Сечение для: L = 720 см, q = 130 кН/м, марка «400», 1 ряд");
    QTest::newRow("two rows, centroid too deep")
        << "720" << true << QList<bool>{true, true, true, false, true, true, false}
        << QStringLiteral("Сечение для: L = 720 см, q = 130 кН/м, марка «400», 2 ряда");
    QTest::newRow("largest, every rule met")
        << "1200" << false << QList<bool>{true, true, true, true, true, true, true}
        << QStringLiteral("Сечение для: L = 1200 см, q = 1000 кН/м, марка «400», 1 ряд");
  }
  void runShowsTheDesignAndItsMarks() {
    QFETCH(QString, length);
    QFETCH(bool, twoRows);
    QFETCH(QList<bool>, marks);
    QFETCH(QString, inputs);
    ui->TypeLength(length);
    if (length == "1200")
      ui->TypeLoad(QStringLiteral("1000"));
    ui->ClickRows(twoRows);
    ui->Calculate();
    QVERIFY(ui->Child<TSectionView>("pbSection")->HasDrawing());
    QCOMPARE(ui->Child<QLabel>("lbSectionInputs")->text(), inputs);
    QCOMPARE(Marks(), marks);
    QVERIFY(Findings()
                ->item(Findings()->count() - 1)
                ->text()
                .contains(QStringLiteral("Rb = 15,3")));
  }

  // The tab fits the drawing to its box: a caption naming a scale would lie.
  void captionNamesNoScaleOnScreen() {
    ui->Calculate();
    const auto& shown = ui->Child<TSectionView>("pbSection")->Shown();
    QVERIFY(shown);
    QStringList texts;
    for (const rigel::drawing::Item& item : shown->Items)
      if (const auto* text = std::get_if<rigel::drawing::Text>(&item))
        texts << QString::fromStdString(text->Utf8);
    QVERIFY2(texts.contains(QStringLiteral("Сечение ригеля")), qPrintable(texts.join(" | ")));
    for (const QString& text : texts)
      QVERIFY2(!text.contains(QStringLiteral("1:")), qPrintable(text));
  }

  // The outline's black edges, found in the painted tab, stand b : h apart.
  void outlineKeepsTheRatio_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("load");
    QTest::newRow("start-up") << "720"
                              << "130";
    QTest::newRow("largest") << "1200"
                             << "1000";
    QTest::newRow("smallest") << "120"
                              << "1";
  }
  void outlineKeepsTheRatio() {
    QFETCH(QString, length);
    QFETCH(QString, load);
    ui->TypeLength(length);
    ui->TypeLoad(load);
    ui->Calculate();
    const auto& design = Tab()->LastDesign();
    QVERIFY(design);
    auto* view = ui->Child<TSectionView>("pbSection");
    const QImage img = view->grab().toImage();
    const QRectF expected = view->OutlineOnScreen();
    QVERIFY(!expected.isEmpty());
    const int top = int(expected.top() + 4), bottom = int(expected.bottom() - 4);
    const int left = int(expected.left() + 4), right = int(expected.right() - 4);
    const auto l = BestLine(img, true, qRound(expected.left()), top, bottom);
    const auto r = BestLine(img, true, qRound(expected.right()), top, bottom);
    const auto t = BestLine(img, false, qRound(expected.top()), left, right);
    const auto b = BestLine(img, false, qRound(expected.bottom()), left, right);
    // Each edge shows along much of its length; bars and red overhang cover the rest.
    QVERIFY2(l.second > 0.4 * (bottom - top), "left edge");
    QVERIFY2(r.second > 0.4 * (bottom - top), "right edge");
    QVERIFY2(t.second > 0.4 * (right - left), "top edge");
    QVERIFY2(b.second > 0.5 * (right - left), "bottom edge");
    const double ratio = double(r.first - l.first) / (b.first - t.first);
    const double wanted = design->Result.Width / design->Result.Height;
    QVERIFY2(qAbs(ratio - wanted) < 0.06, qPrintable(QString::number(ratio)));
  }

  void exposureRechecksTheCover() {
    ui->Calculate();
    const QString indoor = Findings()->item(0)->text();
    QVERIFY(indoor.contains(QStringLiteral("32 мм")));
    auto* combo = ui->Child<QComboBox>("cbExposure");
    combo->setCurrentIndex(3); // in the ground
    const QString ground = Findings()->item(0)->text();
    QVERIFY(ground != indoor);
    QVERIFY2(ground.contains(QStringLiteral("стержней 43 мм")), qPrintable(ground));
    QCOMPARE(Tab()->CurrentExposure(), rigel::section::Exposure::Ground);
  }

  // Until the next calculation the tab keeps the inputs it was drawn for.
  void laterInputsDoNotPassForTheDrawing() {
    ui->Calculate();
    ui->TypeLength(QStringLiteral("900"));
    QVERIFY(
        ui->Child<QLabel>("lbSectionInputs")->text().contains(QStringLiteral("L = 720 см")));
    ui->Calculate();
    QVERIFY(
        ui->Child<QLabel>("lbSectionInputs")->text().contains(QStringLiteral("L = 900 см")));
  }

  void outputButtonsWaitForADesignAndAnAction() {
    int saved = 0;
    Tab()->SetActions([&saved] { ++saved; }, {}, {});
    QVERIFY(!Tab()->SavePdfButton()->isEnabled());
    ui->Calculate();
    QVERIFY(Tab()->SavePdfButton()->isEnabled());
    QVERIFY(!Tab()->PrintButton()->isEnabled());
    QTest::mouseClick(Tab()->SavePdfButton(), Qt::LeftButton);
    QCOMPARE(saved, 1);
  }

  // Every caption of the tab is whole in its control.
  void captionsFit() {
    for (QPushButton* b :
         {Tab()->SavePdfButton(), Tab()->PrintButton(), Tab()->SaveTextButton(),
          Tab()->CheckButton(), Tab()->DrawingButton()})
      QVERIFY2(b->sizeHint().width() <= b->width(),
               qPrintable(b->text() + QStringLiteral(": ") +
                          QString::number(b->sizeHint().width())));
    auto* title = ui->Child<QLineEdit>("edTitle");
    QVERIFY2(title->fontMetrics().horizontalAdvance(title->placeholderText()) + 12 <=
                 title->width(),
             qPrintable(title->placeholderText()));
    auto* combo = ui->Child<QComboBox>("cbExposure");
    QVERIFY2(combo->sizeHint().width() <= combo->width(),
             qPrintable(QString::number(combo->sizeHint().width())));
    ui->Calculate();
    auto* inputs = ui->Child<QLabel>("lbSectionInputs");
    QVERIFY(inputs->heightForWidth(inputs->width()) <= inputs->height());
    for (QWidget* w : Tab()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(QRect(QPoint(), Tab()->size()).contains(w->geometry()),
               qPrintable(w->objectName()));
  }

  // The code's verdict beside the detailing's, for the same design; its
  // link opens the check window.
  void theCodesVerdictLineOpensTheCheck_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("load");
    QTest::newRow("the default design fails") << "720"
                                              << "130";
    QTest::newRow("a short light beam") << "300"
                                        << "10";
  }
  void theCodesVerdictLineOpensTheCheck() {
    QFETCH(QString, length);
    QFETCH(QString, load);
    auto* line = Tab()->CodeVerdict();
    QVERIFY(!line->isVisible());
    int opened = 0;
    Tab()->SetCheckAction([&opened] { ++opened; });
    ui->TypeLength(length);
    ui->TypeLoad(load);
    ui->Calculate();
    ui->Child<QTabWidget>("P_contr")->setCurrentWidget(Tab());
    QVERIFY(line->isVisible());
    const auto& d = *Tab()->LastDesign();
    const auto check = rigel::codecheck::CheckSection(
        rigel::codecheck::FromDesign(d.Input, d.Result, d.TwoRows, Tab()->CurrentExposure()),
        ",");
    const QString expected =
        QString::fromStdString(rigel::codecheck::CodeVerdictSummary(check)) +
        QStringLiteral("; открыть проверку…");
    QCOMPARE(line->property("plainText").toString(), expected);
    QVERIFY(expected.contains(check.Ok ? QStringLiteral(": удовлетворяет")
                                       : QStringLiteral(": не удовлетворяет — ")));
    QVERIFY(line->heightForWidth(line->width()) <= line->height());
    QVERIFY(QRect(QPoint(), Tab()->size()).contains(line->geometry()));
    QVERIFY(!line->geometry().intersects(ui->Child<QListWidget>("lvFindings")->geometry()));
    emit line->linkActivated(QStringLiteral("check"));
    QCOMPARE(opened, 1);
  }
};

QTEST_MAIN(TestSectionTab)
#include "section_tab_test.moc"
