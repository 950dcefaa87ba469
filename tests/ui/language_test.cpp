// The window for a Russian-speaking user: Qt's own texts in Russian, the
// point key on a comma locale, Enter on the button, names for screen readers
// and a place on a scaled screen.
#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>

#include <memory>

#include "tests/ui/window_driver.h"
#include "ui/application.h"
#include "ui/placement.h"

namespace {

const QString kRangeMessage = QStringLiteral(
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть границы, "
    "соблюдайте их!");

// A menu's captions without their mnemonic marks and shortcut texts.
QStringList Captions(QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      captions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  return captions;
}

} // namespace

class TestLanguage : public QObject {
  Q_OBJECT

private slots:
  // As the program starts; the tests run in the C locale, where Qt's own
  // texts once stayed English.
  void initTestCase() { rigel::ui::SetUpApplication(); }

  void standardMenusAreRussian_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("report area") << "Memo1";
    QTest::newRow("load field") << "N_rig";
    QTest::newRow("grade field") << "cbMB_rig";
  }
  void standardMenusAreRussian() {
    QFETCH(QString, control);
    TWindowDriver ui;
    QWidget* widget = ui.Child<QWidget>(control.toLatin1().constData());
    std::unique_ptr<QMenu> menu;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
      menu.reset(memo->createStandardContextMenu());
    else
      menu.reset(widget->findChild<QLineEdit*>()->createStandardContextMenu());
    const QStringList shown = Captions(menu.get());
    for (const QString& caption :
         {QStringLiteral("Копировать"), QStringLiteral("Выделить всё")})
      QVERIFY2(shown.contains(caption), qPrintable(shown.join(QLatin1String(" | "))));
  }

  // The buttons of the save dialog, the print preview and the message boxes.
  void standardButtonsAreRussian_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("save") << int(QDialogButtonBox::Save) << "Сохранить";
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Отмена";
    QTest::newRow("close") << int(QDialogButtonBox::Close) << "Закрыть";
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "Да";
  }
  void standardButtonsAreRussian() {
    QFETCH(int, button);
    QFETCH(QString, text);
    const auto which = static_cast<QDialogButtonBox::StandardButton>(button);
    QDialogButtonBox box(which);
    QCOMPARE(box.button(which)->text().remove('&'), text);
  }

  void saveDialogIsRussian() {
    QFileDialog dialog(nullptr, QStringLiteral("Сохранить расчет"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      labels << label->text().remove('&');
    QVERIFY2(labels.contains(QStringLiteral("Имя файла:")), qPrintable(labels.join(" | ")));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QStringList texts;
    for (const QAbstractButton* b : buttons->buttons())
      texts << b->text().remove('&');
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Отмена"), QStringLiteral("Сохранить")}));
  }

  // A refused point once turned 12.5 into 125 and a run for ten times the load.
  void pointKeyTypesTheSeparator_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma locale") << "," << false << "12,5";
    QTest::newRow("comma locale, keypad point") << "," << true << "12,5";
    QTest::newRow("point locale") << "." << false << "12.5";
  }
  void pointKeyTypesTheSeparator() {
    QFETCH(QString, separator);
    QFETCH(bool, keypad);
    QFETCH(QString, shown);
    TWindowDriver ui(separator);
    for (const char* field : {"L_rig", "N_rig"}) {
      QLineEdit* edit = ui.Field(field);
      TWindowDriver::TypeInto(edit, QStringLiteral("12"));
      QTest::keyClick(edit, Qt::Key_Period, keypad ? Qt::KeypadModifier : Qt::NoModifier);
      QTest::keyClick(edit, Qt::Key_5);
      QCOMPARE(edit->text(), shown);
    }
    // Either field reads as 0 now, so the run stops at the range check.
    const QStringList before = ui.Report();
    ui.Calculate();
    QCOMPARE(ui.Messages, QStringList{kRangeMessage});
    QCOMPARE(ui.Report(), before);
  }

  void enterOnTheFocusedButtonCalculates_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }
  void enterOnTheFocusedButtonCalculates() {
    QFETCH(int, key);
    TWindowDriver ui;
    ui.Button()->setFocus();
    QTest::keyClick(ui.Button(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(ui.Report().size(), 19);
    QCOMPARE(ui.Report().at(6), QStringLiteral("Вычисляемая ширина балки: 0,36 м "));
    // Enter in a field does not run it.
    TWindowDriver other;
    QTest::keyClick(other.Field("L_rig"), Qt::Key_Return);
    QCOMPARE(other.Report().size(), 3);
  }

  // Read through the accessibility layer, as a screen reader gets it.
  void everyControlHasARussianName() {
    TWindowDriver ui;
    QList<QWidget*> controls = ui.Window().findChildren<QWidget*>();
    int named = 0;
    for (QWidget* w : controls) {
      const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(w) ||
                           qobject_cast<QAbstractButton*>(w) ||
                           w->objectName().startsWith(QLatin1String("TabSheet"));
      if (!control || w->objectName().startsWith(QLatin1String("qt_")) ||
          !w->isVisibleTo(&ui.Window()))
        continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY(a);
      const QString name = a->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(),
               qPrintable(w->objectName() + " " + w->metaObject()->className()));
      ++named;
    }
    QVERIFY(named > 0);
    // The range captions alone would read as "120=>" and "<=1200".
    QCOMPARE(ui.Child<QWidget>("L_rig")->accessibleName(),
             QStringLiteral("Длина балки в сантиметрах, от 120 до 1200"));
    QCOMPARE(ui.Field("L_rig")->accessibleName(),
             QStringLiteral("Длина балки в сантиметрах, от 120 до 1200"));
    QVERIFY(!ui.Field("N_rig")->accessibleDescription().isEmpty());
    // Nothing visible changed.
    QCOMPARE(ui.Child<QLabel>("Label11")->text(), QStringLiteral("120=>"));
  }

  void frameIsKeptOnTheScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("fits: stays") << QRect(222, 77, 506, 445) << screen << QPoint(222, 77);
    QTest::newRow("fits exactly at the corner")
        << QRect(774, 579, 506, 445) << screen << QPoint(774, 579);
    // QT_SCALE_FACTOR=2: the same position on a 640 x 512 logical screen.
    QTest::newRow("scaled: pulled back just enough")
        << QRect(222, 77, 506, 470) << QRect(0, 0, 640, 512) << QPoint(134, 42);
    QTest::newRow("off the left and top") << QRect(-30, -5, 506, 445) << screen << QPoint(0, 0);
    QTest::newRow("a panel at the top")
        << QRect(222, 10, 506, 445) << QRect(0, 28, 1280, 996) << QPoint(222, 28);
    QTest::newRow("second screen")
        << QRect(2000, 77, 506, 445) << QRect(1280, 0, 800, 600) << QPoint(1574, 77);
    QTest::newRow("larger than the area: near edges in")
        << QRect(100, 100, 700, 600) << QRect(0, 0, 640, 512) << QPoint(0, 0);
  }
  void frameIsKeptOnTheScreen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(rigel::ui::PlaceInside(frame, available), place);
  }

  // The offscreen screen is 800 x 600: the stored place fits and is kept; a
  // place that runs off it is pulled back when the window shows.
  void storedPlaceKeptWhereItFits() {
    TWindowDriver ui;
    QCOMPARE(ui.Window().frameGeometry().topLeft(), QPoint(222, 77));
  }
  void placeOffTheScreenPulledBackOnShow() {
    TMain window(QStringLiteral(","));
    const QRect area = window.screen()->availableGeometry();
    window.move(area.right() - 100, area.bottom() - 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(area.contains(window.frameGeometry()));
    QCOMPARE(window.frameGeometry().bottomRight(), area.bottomRight());
  }
};

QTEST_MAIN(TestLanguage)
#include "language_test.moc"
