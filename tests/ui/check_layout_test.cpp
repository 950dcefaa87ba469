// The engineer's window at its smallest and at a large size: every label,
// button and field shown whole, each finding and basis line as high as its
// wrapped text, the verdict in sight without scrolling, and the drawing and
// the findings sharing the height the window gains.
#include <QAccessible>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>

#include "tests/ui/window_driver.h"
#include "ui/check_window.h"

namespace {

// Seen: every ancestor visible, and inside each one's rectangle.
bool WhollyShown(const QWidget* w) {
  if (!w->isVisible())
    return false;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (!QRect(QPoint(0, 0), p->size()).contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) {
      qWarning() << w->objectName() << "outside" << p->objectName() << p->size()
                 << QRect(w->mapTo(p, QPoint(0, 0)), w->size());
      return false;
    } else if (p->isWindow()) {
      break;
    }
  return true;
}

// A 1280 × 800 screen less a title bar and a desktop's panel.
const QSize kSmallScreen(1280, 800 - 80);

// What a user reads or works: two of them never share a pixel.
bool Readable(const QWidget* c) {
  if (auto* label = qobject_cast<const QLabel*>(c))
    return !label->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c) ||
         qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractItemView*>(c);
}

} // namespace

class TestCheckLayout : public QObject {
  Q_OBJECT

private slots:
  void nothingIsCutAndTheVerdictIsInSight_data() {
    QTest::addColumn<QSize>("size");    // empty: the window's minimum
    QTest::addColumn<int>("loadForm");  // the most fields: the loads from the slab
    QTest::addColumn<bool>("designed"); // with the design's alternatives shown
    for (const int form : {0, 1, 2})
      for (const bool designed : {false, true}) {
        const char* const forms[] = {"", "-split", "-slab"};
        const QByteArray tag = QByteArray(forms[form]) + (designed ? "-designed" : "");
        QTest::newRow("minimum" + tag) << QSize() << form << designed;
        QTest::newRow("1600x1000" + tag) << QSize(1600, 1000) << form << designed;
      }
  }
  void nothingIsCutAndTheVerdictIsInSight() {
    QFETCH(QSize, size);
    QFETCH(int, loadForm);
    QFETCH(bool, designed);
    TWindowDriver ui;
    TCheckWindow* w = ui.Window().OpenCheckWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->findChild<QComboBox*>(QStringLiteral("cbLoadForm"))->setCurrentIndex(loadForm);
    const auto type = [w](const char* field, const char* text) {
      TWindowDriver::TypeInto(w->findChild<QLineEdit*>(QString::fromLatin1(field)),
                              QString::fromLatin1(text));
    };
    if (loadForm == 1) {
      type("edPermanent", "40");
      type("edLive", "30");
    } else if (loadForm == 2) {
      type("edSlabPermanent", "5");
      type("edTributary", "6");
    }
    if (designed) {
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btDesign")), Qt::LeftButton);
      QVERIFY(w->findChild<QTableWidget*>(QStringLiteral("twAlternatives"))->isVisible());
    }
    QApplication::processEvents();
    w->resize(size.isEmpty() ? QSize(1, 1) : size); // the layout holds the minimum
    QApplication::processEvents();
    if (size.isEmpty()) {
      // Usable, and whole on a small laptop's screen.
      const QSize minimum = w->size();
      qInfo("minimum size %d×%d", minimum.width(), minimum.height());
      QVERIFY(minimum.width() >= 600 && minimum.height() >= 400);
      QVERIFY(minimum.width() <= kSmallScreen.width() &&
              minimum.height() <= kSmallScreen.height());
    } else {
      QCOMPARE(w->size(), size);
    }
    // For a look at what is asserted: RIGEL_SHOTS=folder.
    if (const QString shots = qEnvironmentVariable("RIGEL_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/check-%1.png").arg(QTest::currentDataTag()));

    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w) || c->objectName().startsWith(QLatin1String("qt_")))
        continue;
      const QString name = c->objectName();
      if (auto* label = qobject_cast<QLabel*>(c)) {
        if (label->text().isEmpty())
          continue;
        QVERIFY2(WhollyShown(label), qPrintable(name));
        if (label->wordWrap())
          QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
        else
          QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
      } else if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                 qobject_cast<QComboBox*>(c)) {
        if (qobject_cast<QLineEdit*>(c->parentWidget()))
          continue; // a line edit's own clear button
        QVERIFY2(WhollyShown(c), qPrintable(name));
        QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(name));
        QVERIFY2(c->height() >= c->minimumSizeHint().height(), qPrintable(name));
        if (auto* b = qobject_cast<QAbstractButton*>(c))
          QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(name));
      }
    }

    // Nothing read or worked lies over another.
    QList<QWidget*> shown;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->isVisibleTo(w) && !c->objectName().startsWith(QLatin1String("qt_")) &&
          !qobject_cast<QLineEdit*>(c->parentWidget()) && Readable(c))
        shown << c;
    for (qsizetype i = 0; i < shown.size(); ++i)
      for (qsizetype j = i + 1; j < shown.size(); ++j) {
        const QWidget *a = shown[i], *b = shown[j];
        if (a->isAncestorOf(b) || b->isAncestorOf(a))
          continue;
        const QRect ra(a->mapTo(w, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(w, QPoint(0, 0)), b->size());
        QVERIFY2(!ra.intersects(rb),
                 qPrintable(a->objectName() + QStringLiteral(" over ") + b->objectName()));
      }

    // Each finding and basis line as high as its text wrapped in the width
    // the item view paints it in; never elided.
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lvCheckFindings"));
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
    QVERIFY(list->count() > 10);
    const int margin =
        list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      const QRect rect = list->visualItemRect(item);
      QVERIFY2(rect.right() < list->viewport()->width(), qPrintable(item->text()));
      const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : list->font();
      const QRect needed = QFontMetrics(font).boundingRect(
          QRect(0, 0, rect.width() - 2 * margin, 100000), Qt::TextWordWrap, item->text());
      QVERIFY2(needed.height() <= rect.height(), qPrintable(item->text()));
    }

    // The verdict: shown whole, and so told to a screen reader.
    auto* verdict = w->findChild<QLabel*>(QStringLiteral("lbVerdict"));
    QVERIFY(verdict && !verdict->text().isEmpty());
    QVERIFY(WhollyShown(verdict));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(verdict);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), verdict->text());
    QVERIFY(!a->state().invisible && !a->state().offscreen);
    QVERIFY(QAccessible::queryAccessibleInterface(w)->rect().contains(a->rect()));
  }

  void theDrawingAndTheFindingsShareTheGrowth() {
    TWindowDriver ui;
    TCheckWindow* w = ui.Window().OpenCheckWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* splitter = w->findChild<QSplitter*>(QStringLiteral("spRight"));
    w->resize(1000, 700);
    QApplication::processEvents();
    const QList<int> before = splitter->sizes();
    w->resize(1000, 1000);
    QApplication::processEvents();
    const QList<int> after = splitter->sizes();
    QVERIFY(after[0] > before[0]);
    QVERIFY2(after[1] - before[1] >= (after[0] - before[0]) / 2,
             qPrintable(QStringLiteral("%1 %2 → %3 %4")
                            .arg(before[0])
                            .arg(before[1])
                            .arg(after[0])
                            .arg(after[1])));
    // A position the user chose holds as the window changes size.
    splitter->setSizes({200, 700});
    const QList<int> chosen = splitter->sizes();
    w->resize(1200, 1000);
    QApplication::processEvents();
    QCOMPARE(splitter->sizes(), chosen);
  }
};

QTEST_MAIN(TestCheckLayout)
#include "check_layout_test.moc"
