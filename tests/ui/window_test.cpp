// The window's behaviour, driven through its controls.
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "tests/ui/window_driver.h"
#include "ui/diagrams.h"

namespace {

// The exact text the window hands to ShowMessage when an input is out of range; it is compared
// whole, so any change in wording fails both range tests.
const QString kRangeMessage = QStringLiteral(
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть границы, "
    "соблюдайте их!");
// The caption the calculate button shows at rest; each calculation must leave it back on this
// text.
const QString kButtonCaption = QStringLiteral("Расчет ригеля на прочность");
// The caption shown while the calculation retries; it is restored before Calculate returns, so
// only a recorded paint can catch it.
const QString kBusyCaption = QStringLiteral("Ждите, я считаю....");
// Memo1's lines before any calculation, as Report() splits them on newlines.
const QStringList kInitialReport = {
    QStringLiteral("ЧИТАЙТЕ ПОМОЩЬ ПРЕЖДЕ ЧЕМ МАТЕРИТЬ АВТОРА "),
    QStringLiteral("ЗА ВСЯКУЮ ЛАЖУ ЧТО ОН ТУТ НАВАЯЛ!"),
    QStringLiteral("Автор программы."),
};

// Records the caption each time the button is painted.
class TCaptionRecorder : public QObject {
public:
  // The filter stays on the button for the recorder's lifetime, so the recorder must be created
  // before the click whose paints are of interest.
  explicit TCaptionRecorder(QPushButton* button) : button_(button) {
    button->installEventFilter(this);
  }
  // Returns false so every paint still reaches the button; it only notes the caption that paint is
  // about to draw.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::Paint)
      Painted << button_->text();
    return false;
  }
  // One entry per paint event, in order, duplicates kept.
  QStringList Painted;

private:
  // Not owned; the driver's window owns the button.
  QPushButton* button_;
};

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after each one and each
// data row.
class TestWindow : public QObject {
  Q_OBJECT

private:
  // A fresh window per test, so messages, typed text and reports never carry over between rows.
  std::unique_ptr<TWindowDriver> ui;

private slots:
  // Failing here stops the test before any click goes to a window that was never shown.
  void init() {
    ui = std::make_unique<TWindowDriver>();
    QVERIFY(ui->Exposed);
  }
  // Destroys the window, and the Messages it collected, before the next row.
  void cleanup() { ui.reset(); }

  void startsWithTheDefaultsShown() {
    QCOMPARE(ui->Window().objectName(), QStringLiteral("Main"));
    QCOMPARE(ui->Window().windowTitle(), QStringLiteral("Ламбрикс"));
    // 130 kN × 101.9 = 13247 kgs; a whole figure is shown with no decimal part.
    QCOMPARE(ui->Kgs(), QStringLiteral("13247"));
    QCOMPARE(ui->Report(), kInitialReport);
    QVERIFY(ui->Child<QRadioButton>("rbOne_row")->isChecked());
    QVERIFY(!ui->Child<QRadioButton>("rbTwo_row")->isChecked());
    QCOMPARE(ui->Field("L_rig")->text(), QStringLiteral("720"));
    QCOMPARE(ui->Field("N_rig")->text(), QStringLiteral("130"));
    // No list item is selected even though the edit already shows a grade text.
    QCOMPARE(ui->Grade()->currentIndex(), -1);
    QCOMPARE(ui->Grade()->currentText(), QStringLiteral("400"));
    QCOMPARE(ui->Grade()->count(), 6);
    QCOMPARE(ui->Button()->text(), kButtonCaption);
    auto* pages = ui->Child<QTabWidget>("P_contr");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
    QCOMPARE(pages->tabText(0), QStringLiteral("Расчет ригеля"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Помощь"));
  }

  // The rows are set before any click can reach the button, whether or not
  // the window manager ever activates the window.
  void rowsAreSetBeforeTheFirstCalculation() {
    // Built directly, not through the driver, so nothing has shown, exposed or activated it yet.
    TMain fresh(QStringLiteral(","));
    // One row is the default option, and it gives an offset of 0.075.
    QCOMPARE(fresh.State().RebarOffset, 0.075);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // Still 0.075 after showing, so the first click sees the rows even if no activation ever
    // arrives.
    QCOMPARE(fresh.State().RebarOffset, 0.075);
  }

  // Activation picks up the rows option even when no click announced it.
  void activationSetsTheRowsFromTheOption() {
    // setChecked emits no click, so the window's click handler does not update the offset.
    ui->Child<QRadioButton>("rbTwo_row")->setChecked(true); // no click signal
    QCOMPARE(ui->Window().State().RebarOffset, 0.075);
    ui->Window().activateWindow();
    // The activation check is meaningless where the window manager never activates windows.
    if (!QTest::qWaitForWindowActive(&ui->Window()))
      QSKIP("this platform does not activate windows");
    // Sent explicitly so the activation handler runs once the option is already checked.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&ui->Window(), &activation);
    // Two rows give 0.05.
    QCOMPARE(ui->Window().State().RebarOffset, 0.05);
  }

  void windowIsFixedWithNoMaximize() {
    TMain& w = ui->Window();
    // Minimum equal to maximum makes the size fixed; the flags then drop maximize but keep
    // minimize and the system menu.
    QCOMPARE(w.size(), QSize(506, 445));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
    // The pages keep the size their controls were placed for.
    auto* pages = ui->Child<QTabWidget>("P_contr");
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      // Every page, not just the first, keeps 498×416.
      QCOMPARE(pages->currentWidget()->size(), QSize(498, 416));
    }
  }

  // Every caption fits its control in the window's fonts, and no label's
  // ink runs into a neighbour's: a font falling back to a wider one, or a
  // long kilogram figure, shows up here.
  void captionsFitTheirControls_data() {
    QTest::addColumn<QString>("load");
    QTest::newRow("start-up") << "130";
    // −1000 × 101.9 gives −101900, the longest kilogram figure checked here.
    QTest::newRow("widest in range") << "-1000";
  }
  void captionsFitTheirControls() {
    QFETCH(QString, load);
    ui->TypeLoad(load);
    // The columns a label actually paints, in its parent's coordinates.
    const auto ink = [](QLabel* label) {
      // The label's own rendering, compared pixel by pixel with its window background colour.
      const QImage image = label->grab().toImage();
      const QRgb background = label->palette().color(QPalette::Window).rgb();
      // Starts inverted; a label that paints only background ends with right − left + 1 ≤ 0, a
      // rect that intersects nothing.
      int left = image.width(), right = -1;
      for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
          if (image.pixel(x, y) != background) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      // Spans the label's full height; only the horizontal extent comes from the pixels.
      return QRect(label->x() + left, label->y(), right - left + 1, label->height());
    };
    for (QLabel* label : ui->Window().findChildren<QLabel*>()) {
      if (label->text().isEmpty())
        continue;
      // Measured as one line, so a caption must fit the label's width without wrapping.
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      // The message names the label that overflowed.
      QVERIFY2(needed <= label->width(), qPrintable(label->objectName()));
      // Each pair of captioned sibling labels is checked both ways, since the outer loop visits
      // both.
      for (QLabel* other :
           label->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == label || other->text().isEmpty() ||
                     !ink(other).intersects(ink(label)),
                 qPrintable(label->objectName() + " / " + other->objectName()));
      // Nor under the spin field or list beside it.
      for (QWidget* field :
           label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QLabel*>(field))
          QVERIFY2(!field->geometry().intersects(ink(label)),
                   qPrintable(label->objectName() + " / " + field->objectName()));
    }
    // A button's size hint already includes its frame and indicator, so comparing it with the
    // width catches clipped captions.
    for (QAbstractButton* button : ui->Window().findChildren<QAbstractButton*>()) {
      if (button->text().isEmpty())
        continue;
      QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    }
    for (QGroupBox* box : ui->Window().findChildren<QGroupBox*>()) {
      // The 16 pixels leave room beside the title inside the box's frame.
      const int needed = box->fontMetrics().horizontalAdvance(box->title()) + 16;
      QVERIFY2(needed <= box->width(), qPrintable(box->objectName()));
    }
    // QFontInfo reports the font actually resolved, so a fallback to another family or size fails
    // these checks.
    const QFontInfo title(ui->Child<QLabel>("Label4")->font());
    QCOMPARE(title.family(), QStringLiteral("FreeSans"));
    QVERIFY(title.bold());
    QCOMPARE(title.pixelSize(), 12);
    const QFontInfo help(ui->Child<QWidget>("Memo2")->font());
    QCOMPARE(help.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(help.pixelSize(), 13);
    QVERIFY(help.underline());
  }

  // Kilograms are load × 101.9, written with the window's separator and one decimal when there is
  // one.
  void loadFieldShowsKilograms_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << ","
                         << "1"
                         << "101,9";
    QTest::newRow("cleared counts as 0") << ","
                                         << ""
                                         << "0";
    QTest::newRow("negative") << ","
                              << "-3"
                              << "-305,7";
    QTest::newRow("a sign alone counts as 0") << ","
                                              << "-"
                                              << "0";
    // The field takes only whole numbers; 1,5 is read as 0.
    QTest::newRow("a decimal counts as 0") << ","
                                           << "1,5"
                                           << "0";
    QTest::newRow("the top of the range") << ","
                                          << "1000"
                                          << "101900";
    // 5000 × 101.9 = 509500; the field itself does not cap the load.
    QTest::newRow("no range in the field") << ","
                                           << "5000"
                                           << "509500";
    QTest::newRow("point separator") << "."
                                     << "1"
                                     << "101.9";
    // 15 × 101.9 = 1528.5, shown as 1528,5.
    QTest::newRow("ties to even") << ","
                                  << "15"
                                  << "1528,5";
  }
  void loadFieldShowsKilograms() {
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // A second window, built with this row's separator, beside the one from init.
    TWindowDriver own(separator);
    own.TypeLoad(typed);
    // The typed text is kept as typed, neither reformatted nor clamped.
    QCOMPARE(own.Field("N_rig")->text(), typed);
    QCOMPARE(own.Kgs(), shown);
  }

  void arrowsStepTheFieldByOne_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("kgs");
    // 131 × 101.9 = 13348.9.
    QTest::newRow("up") << "130" << int(Qt::Key_Up) << "131"
                        << "13348,9";
    QTest::newRow("down") << "130" << int(Qt::Key_Down) << "129"
                          << "13145,1";
    QTest::newRow("up from empty") << "" << int(Qt::Key_Up) << "1"
                                   << "101,9";
    QTest::newRow("down past zero") << "0" << int(Qt::Key_Down) << "-1"
                                    << "-101,9";
    // 2,5 counts as 0, so one step up gives 1.
    QTest::newRow("a decimal steps from 0") << "2,5" << int(Qt::Key_Up) << "1"
                                            << "101,9";
    // Stepping stops at the int limits instead of wrapping: 2147483647 × 101.9 = 218828583629.3.
    QTest::newRow("held at the top") << "2147483647" << int(Qt::Key_Up) << "2147483647"
                                     << "218828583629,3";
    // −2147483648 × 101.9 = −218828583731.2.
    QTest::newRow("held at the bottom") << "-2147483648" << int(Qt::Key_Down) << "-2147483648"
                                        << "-218828583731,2";
  }
  void arrowsStepTheFieldByOne() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(QString, kgs);
    ui->TypeLoad(start);
    QTest::keyClick(ui->Field("N_rig"), Qt::Key(key));
    QCOMPARE(ui->Field("N_rig")->text(), after);
    QCOMPARE(ui->Kgs(), kgs);
    // The arrow buttons step the same way.
    ui->TypeLoad(start);
    auto* spin = ui->Child<QWidget>("N_rig");
    // The spin box's arrow buttons are tool buttons named up and down; only the text is checked
    // after them.
    QTest::mouseClick(spin->findChild<QToolButton*>(key == Qt::Key_Up ? "up" : "down"),
                      Qt::LeftButton);
    QCOMPARE(ui->Field("N_rig")->text(), after);
  }

  void holdingAnArrowRepeats() {
    auto* up = ui->Child<QWidget>("L_rig")->findChild<QToolButton*>("up");
    // Holding the button down should repeat steps: three of them take 720 to 723.
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ui->Field("L_rig")->text().toInt() >= 723, 3000);
    QTest::mouseRelease(up, Qt::LeftButton);
    // After release the text must stay put for 300 ms, so repeating stops with the button.
    const QString released = ui->Field("L_rig")->text();
    QTest::qWait(300);
    QCOMPARE(ui->Field("L_rig")->text(), released);
  }

  // Each row pastes into a field holding 720, then types the same text.
  void fieldRefusesOtherCharacters_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::newRow("letters") << ","
                             << "abc"
                             << "720";
    QTest::newRow("digits with a letter") << ","
                                          << "12x"
                                          << "720";
    QTest::newRow("cyrillic") << ","
                              << "сто"
                              << "720";
    QTest::newRow("a space") << ","
                             << "1 2"
                             << "720";
    // These are digits to QChar but not ASCII, so the field refuses them.
    QTest::newRow("another script's digits") << ","
                                             << "١٢"
                                             << "720";
    // A paste is taken whole or not at all: with every character allowed, it is appended after
    // 720.
    QTest::newRow("signs and digits") << ","
                                      << "+-12"
                                      << "720+-12";
    QTest::newRow("the separator") << ","
                                   << "1,5"
                                   << "7201,5";
    // With a comma separator a pasted point is refused, so 1.5 leaves 720.
    QTest::newRow("not the other separator") << ","
                                             << "1.5"
                                             << "720";
    QTest::newRow("the point where it is the separator") << "."
                                                         << "1.5"
                                                         << "7201.5";
  }
  void fieldRefusesOtherCharacters() {
    QFETCH(QString, separator);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    TWindowDriver own(separator);
    QLineEdit* field = own.Field("L_rig");
    // Focus and the cursor at the end make the paste append after 720.
    field->setFocus();
    field->end(false);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), after);
    // Typed one by one, the refused characters are dropped and the rest kept;
    // the point key types the separator.
    TWindowDriver::TypeInto(field, pasted);
    // The expected text when typed: a point key types the separator, ASCII digits, signs and the
    // separator stay, and everything else is dropped; e.g. 1.5 with a comma gives 1,5, and 1 2
    // gives 12.
    QString kept;
    for (const QChar c : pasted)
      if (c == '.')
        kept += separator;
      else if (c.unicode() < 128 &&
               (c.isDigit() || c == '+' || c == '-' || separator.contains(c)))
        kept += c;
    QCOMPARE(field->text(), kept);
  }

  void fieldKeepsItsTextOnFocusLoss_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    // Focus loss keeps even text the calculation would refuse.
    QTest::newRow("out of range") << "5000";
    QTest::newRow("a sign alone") << "-";
    QTest::newRow("a decimal") << "7,5";
  }
  void fieldKeepsItsTextOnFocusLoss() {
    QFETCH(QString, typed);
    ui->TypeLength(typed);
    // Focus is moved both directly and by a click on the other field.
    ui->Field("N_rig")->setFocus();
    QTest::mouseClick(ui->Field("N_rig"), Qt::LeftButton);
    QCOMPARE(ui->Field("L_rig")->text(), typed);
  }

  void defaultCalculationFillsTheReport() {
    ui->Calculate();
    // The defaults are all in range, so no message appears.
    QVERIFY(ui->Messages.isEmpty());
    const QStringList report = ui->Report();
    QCOMPARE(report.size(), 19);
    QCOMPARE(report[0], QStringLiteral("Расчет ригеля на прочность по нормальным сечениям"));
    QCOMPARE(report[3], QStringLiteral("Марка бетона балки: 400 кгс "));
    QCOMPARE(
        report[4],
        QStringLiteral("Максимальный изгибающий момент в середине балки будет: 840,29 кН"));
    QCOMPARE(report[8], QStringLiteral(" Арматуры  набрано 6 шт, всего на  4825,8 мм, выбран "
                                       "диаметр прута = 32 мм"));
    QCOMPARE(report[18], QStringLiteral("Условие по несущей способности поперечной арматуры "
                                        "выполнено, прочность по наклонному сечению прогона "
                                        "обеспечена "));
    QCOMPARE(ui->Button()->text(), kButtonCaption);
    // A second press replaces the report rather than adding to it.
    ui->Calculate();
    // Pressing again gives the same 19 lines, not 38.
    QCOMPARE(ui->Report(), report);
  }

  // Lengths run 120…1200 and loads 1…1000; each row puts just one input outside.
  void outOfRangeShowsTheMessage_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("load");
    QTest::newRow("length cleared") << ""
                                    << "130";
    QTest::newRow("length below") << "119"
                                  << "130";
    QTest::newRow("length above") << "1201"
                                  << "130";
    // 720,5 is not a whole number, so the length counts as 0 and is refused.
    QTest::newRow("length with a decimal") << "720,5"
                                           << "130";
    QTest::newRow("load cleared") << "720"
                                  << "";
    // Length 120 is the lowest accepted, so only the load is at fault here.
    QTest::newRow("load 0") << "120"
                            << "0";
    QTest::newRow("load above") << "720"
                                << "1001";
    QTest::newRow("load negative") << "720"
                                   << "-3";
  }
  void outOfRangeShowsTheMessage() {
    QFETCH(QString, length);
    QFETCH(QString, load);
    // An earlier report, to show that a refused input leaves it unchanged.
    ui->Calculate(); // a report first, to see it survive
    const QStringList before = ui->Report();
    ui->TypeLength(length);
    ui->TypeLoad(load);
    ui->Calculate();
    // Exactly one message per refused press.
    QCOMPARE(ui->Messages, QStringList{kRangeMessage});
    QCOMPARE(ui->Report(), before);
    QCOMPARE(ui->Button()->text(), kButtonCaption);
  }

  // Without the driver, ShowMessage keeps the window's own handler, which opens a modal box.
  void rangeMessageGoesToAStandardBox() {
    // The box takes its title from the application display name.
    QApplication::setApplicationDisplayName(kAppTitle);
    TMain w(QStringLiteral(","));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString title, text;
    int buttons = 0;
    // The zero timer fires inside the modal box's event loop, while the click handler is still
    // waiting on the box; it reads the box and closes it so the handler returns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      buttons = int(box->buttons().size());
      box->accept();
    });
    // An empty length is out of range, so the click must open the box.
    TWindowDriver::TypeInto(w.findChild<QWidget*>("L_rig")->findChild<QLineEdit*>(), "");
    // The click handler is called directly, with no mouse event.
    w.btEnterNr_RigelClick();
    QCOMPARE(text, kRangeMessage);
    QCOMPARE(title, QStringLiteral("Ламбрикс"));
    QCOMPARE(buttons, 1);
  }

  void rowsOptionSetsTheOffset() {
    // The comma runs Calculate first, then reads the report it produced.
    const QStringList one = (ui->Calculate(), ui->Report());
    ui->ClickRows(true);
    // Each click on the option sets the offset at once, without waiting for a calculation.
    QCOMPARE(ui->Window().State().RebarOffset, 0.05);
    ui->Calculate();
    const QStringList two = ui->Report();
    QVERIFY(two != one);
    ui->ClickRows(false);
    QCOMPARE(ui->Window().State().RebarOffset, 0.075);
    ui->Calculate();
    // Back on one row, the report is the same as the first one, line for line.
    QCOMPARE(ui->Report(), one);
  }

  void busyCaptionShowsWhileRetrying_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("load");
    QTest::addColumn<bool>("retries");
    // 720 cm with 130 kN/m passes first time; 600 cm with 500 kN/m makes the calculation retry.
    QTest::newRow("no retry") << "720"
                              << "130" << false;
    QTest::newRow("with retries") << "600"
                                  << "500" << true;
  }
  void busyCaptionShowsWhileRetrying() {
    QFETCH(QString, length);
    QFETCH(QString, load);
    QFETCH(bool, retries);
    ui->TypeLength(length);
    ui->TypeLoad(load);
    // Installed after typing, so only paints during the calculation are recorded.
    TCaptionRecorder recorder(ui->Button());
    ui->Calculate();
    QCOMPARE(recorder.Painted.contains(kBusyCaption), retries);
    QCOMPARE(ui->Button()->text(), kButtonCaption);
    QCOMPARE(ui->Report().size(), 19);
  }

  void gradePickedOrTyped_data() {
    QTest::addColumn<int>("pick");      // list item to pick first, or -1
    QTest::addColumn<QString>("typed"); // then typed over (or after) it
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // The moment column is carried in the data; each row expects 840,29.
    QTest::addColumn<QString>("moment");
    QTest::newRow("picked") << 3 << "" << false << 3 << "300"
                            << "840,29";
    QTest::newRow("typed, same text") << -1 << "300" << false << -1 << "300"
                                      << "840,29";
    QTest::newRow("typed, no such item") << -1 << "500" << false << -1 << "500"
                                         << "840,29";
    // Item 0 reads 150, so typing 5 after it gives 1505, and the edit leaves no item selected.
    QTest::newRow("typed after a pick") << 0 << "5" << true << -1 << "1505"
                                        << "840,29";
  }
  void gradePickedOrTyped() {
    QFETCH(int, pick);
    QFETCH(QString, typed);
    QFETCH(bool, append);
    QFETCH(int, index);
    QFETCH(QString, text);
    if (pick >= 0)
      ui->PickGrade(pick);
    // Appending types after the picked text instead of selecting and replacing it.
    if (append) {
      QLineEdit* edit = ui->Grade()->lineEdit();
      edit->end(false);
      TWindowDriver::Type(edit, typed);
    } else if (!typed.isEmpty()) {
      ui->TypeGrade(typed);
    }
    // Neither Enter nor leaving the field selects an item.
    QTest::keyClick(ui->Grade()->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(ui->Field("L_rig"), Qt::LeftButton);
    QCOMPARE(ui->Grade()->currentIndex(), index);
    QCOMPARE(ui->Grade()->currentText(), text);
    QCOMPARE(ui->Grade()->count(), 6);
    ui->Calculate();
    // The report echoes whatever grade text the list shows.
    QCOMPARE(ui->Report()[3], QStringLiteral("Марка бетона балки: %1 кгс ").arg(text));
  }

  // Picking 300 uses its strength; typing 300 keeps the default one.
  void onlyAPickedGradeChangesTheStrength() {
    // The text matches item 3, but nothing is selected.
    ui->TypeGrade("300");
    ui->Calculate();
    const QStringList typed = ui->Report();
    ui->PickGrade(3);
    ui->Calculate();
    const QStringList picked = ui->Report();
    // Both reports print the same grade text, yet their heights differ, so the strength comes from
    // the selected item.
    QCOMPARE(typed[3], picked[3]);
    QVERIFY(typed[5] != picked[5]); // the height
  }

  void tabOrderFollowsTheLayout() {
    const QStringList expected = {"Memo1", "btEnterNr_Rigel", "L_rig",
                                  "N_rig", "cbMB_rig",        "rbOne_row"};
    // The chain starts at Memo1, and each Tab moves from whichever widget holds focus.
    QWidget* w = ui->Child<QWidget>("Memo1");
    w->setFocus();
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      // Focus can rest on an inner part, such as a spin box's line edit, so parents are climbed to
      // a named control.
      while (focus && expected.indexOf(focus->objectName()) < 0)
        focus = focus->parentWidget();
      seen << (focus ? focus->objectName() : QString());
      // Tab is sent to the real focus widget, not to the named ancestor.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(seen, expected);
  }

  void helpTabHoldsTheText() {
    const QStringList lines = ui->Child<QPlainTextEdit>("Memo2")->toPlainText().split('\n');
    // The text ends with two empty lines and a single space, so it has 24 lines.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(
        lines[0],
        QStringLiteral("Смысл работы: выберите какую длину ригеля Вам надо рассчитать, затем"));
    QCOMPARE(lines[9],
             QStringLiteral("ригеля (1 ряд - 5 см от низа до арматуры, 2 ряда - 7,5 см "
                            "от низа до "));
    QCOMPARE(lines[17], QStringLiteral("было, уж плиз делайте сами это)"));
    QCOMPARE(lines[21], QString());
    QCOMPARE(lines[22], QString());
    QCOMPARE(lines[23], QStringLiteral(" "));
    // The help text can be edited.
    QVERIFY(!ui->Child<QPlainTextEdit>("Memo2")->isReadOnly());
  }

  // The diagrams are drawn at their own size from the top-left corner, the
  // span one clipped by its narrower box.
  void helpTabShowsTheDiagrams_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("box");
    // The span picture is 534 wide inside a 498-wide box, so its right part is cut off.
    QTest::newRow("span") << "Image1" << QSize(534, 152) << QRect(0, 129, 498, 160);
    // The section box starts at 289 = 129 + 160, just under the span box.
    QTest::newRow("section") << "Image2" << QSize(498, 126) << QRect(0, 289, 498, 127);
  }
  void helpTabShowsTheDiagrams() {
    QFETCH(QString, name);
    QFETCH(QSize, picture);
    QFETCH(QRect, box);
    auto* image = ui->Child<QLabel>(qPrintable(name));
    QCOMPARE(image->geometry(), box);
    QCOMPARE(image->pixmap().size(), picture);
    // Unscaled and top-left aligned, so the picture keeps its own pixel size.
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
  }

  void diagramShownOnlyWhenItDecodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QFile span(QStringLiteral(":/diagrams/span.jpg"));
    // The whole span picture from the resources gives the one row that must decode.
    QVERIFY(span.open(QIODevice::ReadOnly));
    const QByteArray good = span.readAll();
    QTest::newRow("not a picture") << QByteArray("hello") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("whole") << good << true;
    // A third of the file is enough to start reading it, but not enough to decode a picture.
    QTest::newRow("truncated") << good.left(good.size() / 3) << false;
  }
  void diagramShownOnlyWhenItDecodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(bytes);
    file.close();
    // A null pixmap means not shown; a path with no file behind it is null too.
    QCOMPARE(!rigel::ui::LoadDiagram(file.fileName()).isNull(), shown);
    QVERIFY(rigel::ui::LoadDiagram(QStringLiteral(":/no/such.jpg")).isNull());
  }

  void iconsComeFromTheImageList() {
    QVERIFY(!ui->Window().windowIcon().isNull());
    auto* pages = ui->Child<QTabWidget>("P_contr");
    // Equal cache keys mean the tab shows the very icon held in the list, here items 0 and 3.
    QCOMPARE(pages->tabIcon(0).cacheKey(), ui->Window().ImageList1.Icon(0).cacheKey());
    QCOMPARE(pages->tabIcon(1).cacheKey(), ui->Window().ImageList1.Icon(3).cacheKey());
    QVERIFY(!pages->tabIcon(0).isNull());
    // The tab row with its icons ends where the pages begin.
    QVERIFY(pages->tabBar()->geometry().bottom() <
            ui->Child<QWidget>("TabSheet1")->mapTo(pages, QPoint()).y());
  }
};

// Creates the application, then runs every private slot of TestWindow.
QTEST_MAIN(TestWindow)
#include "window_test.moc"
