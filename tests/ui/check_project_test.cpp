// The engineer's window's projects, as a user works with them: saved and
// opened again to the same findings, a damaged file refused with the
// inputs untouched, the last inputs kept between runs, «Сбросить».
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <ctime>
#include <memory>

#include "tests/ui/window_driver.h"
#include "ui/check_project.h"
#include "ui/check_window.h"

class TestCheckProject : public QObject {
  Q_OBJECT

private:
  QTemporaryDir dir_;
  std::unique_ptr<TWindowDriver> ui;
  QStringList errors_;

  TCheckWindow* Open() {
    TCheckWindow* w = ui->Window().OpenCheckWindow();
    w->Project().ShowError = [this](const QString& text) { errors_ << text; };
    w->ShowError = [this](const QString& text) { errors_ << text; };
    return w;
  }
  static QLineEdit* Edit(TCheckWindow* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // Every field's text, for "untouched".
  static QStringList Fields(TCheckWindow* w) {
    QStringList texts;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      texts << e->objectName() + '=' + e->text();
    for (QComboBox* c : w->findChildren<QComboBox*>())
      texts << c->objectName() + '=' + c->currentText();
    return texts;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The settings of the test's own, never the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("config"));
  }
  void init() {
    errors_.clear();
    ui = std::make_unique<TWindowDriver>();
  }
  void cleanup() {
    ui.reset();
    rigel::ui::SetRememberInputs(false);
  }

  void savedAndOpenedGivesTheSameFindings() {
    TCheckWindow* w = Open();
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("800"));
    TWindowDriver::TypeInto(Edit(w, "edShare"), QStringLiteral("0,6"));
    TWindowDriver::TypeInto(Edit(w, "edFactor"), QStringLiteral("1,1"));
    w->findChild<QComboBox*>(QStringLiteral("cbClass"))->setCurrentIndex(3); // B25
    const QString text = w->CopiedText();
    const QStringList fields = Fields(w);
    QVERIFY(w->Project().SaveTo(Path("a.rigel")));
    QVERIFY(errors_.isEmpty());
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("a.rigel — ")));

    w->Project().New();
    QVERIFY(w->CopiedText() != text);
    QVERIFY(w->Project().OpenFile(Path("a.rigel")));
    QCOMPARE(w->CopiedText(), text);
    QCOMPARE(Fields(w), fields);
    QCOMPARE(w->Project().RecentFiles().value(0),
             QFileInfo(Path("a.rigel")).absoluteFilePath());
  }

  void aDamagedProjectIsRefusedAndTheInputsStay_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::newRow("not JSON") << QByteArray("PK\x03\x04 workbook") << "не читается как JSON";
    QTest::newRow("truncated") << QByteArray("{\"version\": 1, \"design\": {\"length_cm\"")
                               << "не читается как JSON";
    QTest::newRow("a newer version") << QByteArray("{\"version\": 2}") << "более новой версией";
    QTest::newRow("wrong types")
        << QByteArray(
               "{\"version\": 1, \"design\": {\"length_cm\": \"720\", \"load_kn\": 130}}")
        << "«length_cm» должно быть целым числом";
    QTest::newRow("no section")
        << QByteArray("{\"version\": 1, \"design\": {\"length_cm\": 720, \"load_kn\": 130}}")
        << "поле «section»: нет такого поля";
    QTest::newRow("huge") << QByteArray(2 * 1024 * 1024, ' ') << "больше 1 МБ";
  }
  void aDamagedProjectIsRefusedAndTheInputsStay() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    TCheckWindow* w = Open();
    TWindowDriver::TypeInto(Edit(w, "edWidth"), QStringLiteral("400"));
    const QStringList fields = Fields(w);
    const QString text = w->CopiedText();
    const QString path = Path(QStringLiteral("damaged.rigel"));
    Write(path, bytes);
    QVERIFY(!w->Project().OpenFile(path));
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith(QStringLiteral("Проект «") + path + QStringLiteral("»: ")),
             qPrintable(errors_[0]));
    QVERIFY2(errors_[0].contains(says), qPrintable(errors_[0]));
    QCOMPARE(Fields(w), fields);
    QCOMPARE(w->CopiedText(), text);
  }

  void aFailedSaveLeavesTheOldFile() {
    TCheckWindow* w = Open();
    const QString path = Path(QStringLiteral("kept.rigel"));
    QVERIFY(w->Project().SaveTo(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("50")); // does not read
    QVERIFY(!w->Project().SaveTo(path));
    QVERIFY(errors_.value(0).contains(QStringLiteral("исправьте поля")));
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("800"));
    QVERIFY(!w->Project().SaveTo(Path(QStringLiteral("no/such/folder/x.rigel"))));
    QCOMPARE(errors_.size(), 2);
    QVERIFY2(errors_[1].contains(QStringLiteral("x.rigel")), qPrintable(errors_[1]));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
  }

  void theLastInputsAreKeptBetweenRunsAndResetGoesBack() {
    rigel::ui::SetRememberInputs(true);
    TCheckWindow* w = Open();
    const QString defaults = w->CopiedText();
    TWindowDriver::TypeInto(Edit(w, "edHeight"), QStringLiteral("820"));
    w->findChild<QSplitter*>(QStringLiteral("spRight"))->setSizes({150, 500});
    const QList<int> sizes = w->findChild<QSplitter*>(QStringLiteral("spRight"))->sizes();
    const QString edited = w->CopiedText();
    ui = std::make_unique<TWindowDriver>(); // the program run again
    w = Open();
    QCOMPARE(Edit(w, "edHeight")->text(), QStringLiteral("820"));
    QCOMPARE(w->CopiedText(), edited);
    QCOMPARE(w->findChild<QSplitter*>(QStringLiteral("spRight"))->sizes(), sizes);
    w->findChild<QAction*>(QStringLiteral("acReset"))->trigger();
    QCOMPARE(w->CopiedText(), defaults);
  }

  void copyPutsTheToolsTextAndTheDrawing() {
    TCheckWindow* w = Open();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btCopy")), Qt::LeftButton);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), w->CopiedText());
    QVERIFY(w->CopiedText().endsWith(w->Check()->Verdict.c_str() + QStringLiteral("\n")));
    QVERIFY(data->hasImage());
    QVERIFY(!qvariant_cast<QImage>(data->imageData()).isNull());
    // Ctrl+C in the findings does the same.
    QApplication::clipboard()->clear();
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lvCheckFindings"));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), w->CopiedText());
  }

  void helpPageOfItsOwn() {
    TCheckWindow* w = Open();
    w->findChild<QAction*>(QStringLiteral("acHelp"))->trigger();
    auto* help = w->findChild<QDialog*>(QStringLiteral("dlCheckHelp"));
    QVERIFY(help && help->isVisible());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* part : {"Коэффициент γf", "не охватывает", "F1", "Ctrl+C", "--project"})
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(!text.contains('{')); // every figure filled in
    QCOMPARE(w->findChild<QAction*>(QStringLiteral("acHelp"))->shortcut(),
             QKeySequence(QKeySequence::HelpContents));
  }

  // A page pasted into the fields: each takes a number's length, and a
  // keystroke restyles only the fields whose state changed.
  void longInputStaysQuick() {
#ifdef RIGEL_INSTRUMENTED
    constexpr double kSeconds = 20.0;
#else
    constexpr double kSeconds = 4.0;
#endif
    TCheckWindow* w = Open();
    const std::clock_t start = std::clock();
    for (const char* name : {"edLength", "edLoad", "edWidth", "edHeight"}) {
      QLineEdit* e = Edit(w, name);
      QTest::mouseClick(e, Qt::LeftButton);
      QTest::keyClick(e, Qt::Key_End);
      for (int i = 0; i < 1000; ++i)
        QTest::keyClick(e, '7');
      QCOMPARE(e->text().size(), 16);
    }
    const double took = double(std::clock() - start) / CLOCKS_PER_SEC;
    qInfo("4000 keystrokes: %.2f s CPU", took);
    QVERIFY2(took < kSeconds, qPrintable(QString::number(took)));
    QVERIFY(!w->Check()); // the numbers are out of range
  }
};

QTEST_MAIN(TestCheckProject)
#include "check_project_test.moc"
