// The window's sheet actions: Ctrl+S through the file-name seam writes a PDF
// a reader can check, printing paints the same page onto a PDF printer, the
// report saves as UTF-8 text, a refused save says why in Russian, and the
// report area's menu keeps its own items.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ui/section_tab.h"
#include "ui/sheet_actions.h"
#include "window_driver.h"

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString Words(const QString& text) { return text.simplified(); }

// What every sheet PDF must show: A4, two pages (the calculation, then its
// check by SP 63), fonts embedded, the report.
void CheckSheetPdf(const QString& path, const QStringList& report) {
  QVERIFY(QFile::exists(path));
  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))),
           qPrintable(info));
  const QStringList fonts =
      Run(QStringLiteral("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts).mid(2);
  QVERIFY(!fonts.isEmpty());
  for (const QString& row : fonts)
    QVERIFY2(row.contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s"))),
             qPrintable(row));
  const QString text = Words(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
  qsizetype at = 0;
  for (const QString& line : report) {
    const qsizetype found = text.indexOf(Words(line), at);
    QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
    at = found + 1;
  }
  const QString check =
      Words(Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("2"), path, QStringLiteral("-")}));
  QVERIFY2(check.contains(QStringLiteral("Проверка по СП 63.13330.2018")), qPrintable(check));
  // Form 6's title block: the sheet's number, last on the page.
  QVERIFY2(check.endsWith(QStringLiteral(" 2")) &&
               check.right(80).contains(QStringLiteral("Лист")) &&
               !check.contains(QStringLiteral("Листов")),
           qPrintable(check.right(80)));
}

} // namespace

class SheetActionsTest : public QObject {
  Q_OBJECT

private slots:
  void actionsWaitForTheFirstRun() {
    TWindowDriver w;
    TSheetActions& actions = w.Window().SheetActions();
    QVERIFY(!actions.SavePdfAction()->isEnabled());
    bool asked = false;
    actions.AskSaveFileName = [&](const QString&, const QString&, const QString&) {
      asked = true;
      return QString();
    };
    QTest::keyClick(&w.Window(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!asked);
    w.Calculate();
    QVERIFY(actions.SavePdfAction()->isEnabled());
    QVERIFY(actions.PrintAction()->isEnabled());
    QVERIFY(actions.SaveTextAction()->isEnabled());
  }

  void ctrlSWritesTheSheetOfTheLastRun() {
    QTemporaryDir dir;
    TWindowDriver w;
    w.ClickRows(true);
    w.Calculate();
    const QStringList report = w.Report();
    // A later edit of the fields does not reach the sheet of the run.
    w.TypeLength(QStringLiteral("300"));
    const QString path = dir.filePath(QStringLiteral("лист.pdf"));
    TSheetActions& actions = w.Window().SheetActions();
    actions.AskSaveFileName = [&](const QString&, const QString&, const QString& filter) {
      return filter.contains(QStringLiteral("*.pdf")) ? path : QString();
    };
    actions.Title = [] { return QStringLiteral("Корпус 2, ригель Р-7"); };
    QTest::keyClick(&w.Window(), Qt::Key_S, Qt::ControlModifier);
    CheckSheetPdf(path, report);
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Объект: Корпус 2, ригель Р-7")));
    QVERIFY(text.contains(QStringLiteral("L = 720 см = 7,2 м")));
    QVERIFY(text.contains(QStringLiteral("Рядов продольной арматуры: 2")));
  }

  // The exposure and the object's name are read off the tab when the sheet
  // is made, so a choice made after the run still reaches it.
  void sectionTabPdfButtonWritesTheSheetAsTheTabShowsIt() {
    QTemporaryDir dir;
    TWindowDriver w;
    TSectionTab* tab = w.Window().SectionTab();
    w.Calculate();
    tab->findChild<QComboBox*>(QStringLiteral("cbExposure"))->setCurrentIndex(2);
    QCOMPARE(tab->CurrentExposure(), rigel::section::Exposure::Outdoor);
    // Cyrillic is not typed key by key in Qt Test; it arrives as input would.
    tab->findChild<QLineEdit*>(QStringLiteral("edTitle"))
        ->insert(QStringLiteral("  Склад №3,   ригель Р-1 "));
    const QString path = dir.filePath(QStringLiteral("сечение.pdf"));
    w.Window().SheetActions().AskSaveFileName = [&](const QString&, const QString&,
                                                    const QString& filter) {
      return filter.contains(QStringLiteral("*.pdf")) ? path : QString();
    };
    QTest::mouseClick(tab->SavePdfButton(), Qt::LeftButton);
    CheckSheetPdf(path, w.Report());
    const QString text = Words(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("Условия эксплуатации: на открытом воздухе")));
    QVERIFY(text.contains(QStringLiteral("Сечение ригеля")));
    QVERIFY(text.contains(QStringLiteral("Объект: Склад №3, ригель Р-1")));
  }

  // The dialogs propose the object's name; what a file system refuses goes.
  void saveDialogsProposeTheObjectsName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << ""
                          << "ригель.pdf"
                          << "ригель.txt";
    QTest::newRow("named") << "  Склад №3,   ригель Р-1 "
                           << "Склад №3, ригель Р-1.pdf"
                           << "Склад №3, ригель Р-1.txt";
    QTest::newRow("slashes and colons") << "Корпус 1/2: Р-3?"
                                        << "Корпус 1_2_ Р-3_.pdf"
                                        << "Корпус 1_2_ Р-3_.txt";
    QTest::newRow("dots only") << "..."
                               << "ригель.pdf"
                               << "ригель.txt";
  }
  void saveDialogsProposeTheObjectsName() {
    QFETCH(QString, title);
    QFETCH(QString, pdf);
    QFETCH(QString, text);
    TWindowDriver w;
    w.Calculate();
    w.Window().SectionTab()->findChild<QLineEdit*>(QStringLiteral("edTitle"))->insert(title);
    QStringList proposed;
    w.Window().SheetActions().AskSaveFileName = [&](const QString&, const QString& suggested,
                                                    const QString&) {
      proposed << suggested;
      return QString();
    };
    w.Window().SheetActions().SavePdfAction()->trigger();
    w.Window().SheetActions().SaveTextAction()->trigger();
    QCOMPARE(proposed, (QStringList{pdf, text}));
  }

  // What the file system refuses is told in the window's own Russian words:
  // the tests run in the C locale, where the C library's and Qt's are English.
  void aRefusedSaveSaysWhyInRussian_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString missing = QStringLiteral("нет такого файла или каталога");
    const QString notDir = QStringLiteral("часть пути не является каталогом");
    QTest::newRow("sheet, missing folder") << "sheet"
                                           << "нет/лист.pdf" << missing;
    QTest::newRow("sheet, under a file") << "sheet"
                                         << "файл/лист.pdf" << notDir;
    QTest::newRow("sheet, onto a folder") << "sheet"
                                          << "папка.pdf"
                                          << "это каталог";
    QTest::newRow("text, missing folder") << "text"
                                          << "нет/отчет.txt" << missing;
    QTest::newRow("drawing, missing folder") << "drawing"
                                             << "нет/КЖ.dxf" << missing;
    QTest::newRow("drawing, under a file") << "drawing"
                                           << "файл/КЖ.png" << notDir;
  }
  void aRefusedSaveSaysWhyInRussian() {
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка.pdf")));
    QFile file(dir.filePath(QStringLiteral("файл")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TWindowDriver w;
    w.Calculate();
    TSheetActions& actions = w.Window().SheetActions();
    QStringList shown;
    actions.ShowError = [&](const QString& e) { shown << e; };
    const QString path = dir.filePath(name);
    const bool saved = what == "sheet"  ? actions.SavePdfTo(path)
                       : what == "text" ? actions.SaveTextTo(path)
                                        : actions.SaveDrawingTo(path);
    QVERIFY(!saved);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Не удалось ")) &&
                 shown[0].endsWith(QStringLiteral("»: ") + reason),
             qPrintable(shown[0]));
    QVERIFY(QFileInfo(path).isDir() || !QFile::exists(path));
  }

  void printingPaintsTheSamePage() {
    QTemporaryDir dir;
    TWindowDriver w;
    w.Calculate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(path);
    QVERIFY(w.Window().SheetActions().PrintTo(printer));
    CheckSheetPdf(path, w.Report());
  }

  void reportSavesAsUtf8Text() {
    QTemporaryDir dir;
    TWindowDriver w;
    w.Calculate();
    const QString path = dir.filePath(QStringLiteral("отчет.txt"));
    TSheetActions& actions = w.Window().SheetActions();
    actions.AskSaveFileName = [&](const QString&, const QString&, const QString&) {
      return path;
    };
    actions.SaveTextAction()->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(lines.mid(0, 19), w.Report());
    QCOMPARE(lines.size(), 20); // the last line ends with a newline
  }

  void contextMenuKeepsItsStandardItems() {
    TWindowDriver w;
    w.Calculate();
    const std::unique_ptr<QMenu> menu = w.Window().SheetActions().ContextMenu();
    QStringList texts;
    for (const QAction* a : menu->actions())
      texts << a->text();
    const std::unique_ptr<QMenu> standard(
        w.Child<QPlainTextEdit>("Memo1")->createStandardContextMenu());
    QStringList own;
    for (const QAction* a : standard->actions())
      own << a->text();
    QVERIFY(own.size() >= 2);
    QCOMPARE(texts.mid(0, own.size()), own);
    const QStringList ours = {QStringLiteral("Сохранить расчет в PDF…"),
                              QStringLiteral("Печать…"),
                              QStringLiteral("Сохранить отчет как текст…")};
    QCOMPARE(texts.mid(texts.size() - 3), ours);
  }
};

QTEST_MAIN(SheetActionsTest)
#include "sheet_actions_test.moc"
