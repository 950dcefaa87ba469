// The working drawing saved from the window, as a user saves it: the
// section tab's "Сохранить чертеж…" and the check window's action, each
// format by the chosen name's extension, read back as other programs read
// it (pdftotext, ezdxf, an SVG reader, an image reader).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "tests/ui/window_driver.h"
#include "ui/check_window.h"
#include "ui/section_tab.h"
#include "ui/sheet_actions.h"

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts a reader of the file finds in it, or its picture's size.
QString TextsOf(const QString& path) {
  const QString ext = path.section(QLatin1Char('.'), -1).toLower();
  if (ext == QStringLiteral("pdf"))
    return Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
  if (ext == QStringLiteral("dxf"))
    return Run(QStringLiteral(RIGEL_PYTHON3), {QStringLiteral(RIGEL_DXF_TEXTS), path})
        .simplified();
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// A3 landscape as each format gives its size.
void CheckSheet(const QString& path, const QString& object) {
  QVERIFY2(QFile::exists(path), qPrintable(path));
  const QString ext = path.section(QLatin1Char('.'), -1).toLower();
  if (ext == QStringLiteral("png")) {
    const QImage image(path);
    QVERIFY(!image.isNull());
    // Whole pixels: within one of the paper's proportion.
    QVERIFY2(std::abs(image.width() * 297 - image.height() * 420) <= 420,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    return;
  }
  if (ext == QStringLiteral("svg")) {
    QSvgRenderer svg(path);
    QVERIFY(svg.isValid());
  }
  if (ext == QStringLiteral("pdf")) {
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QStringLiteral("1191 x 842 pts (A3)")), qPrintable(info));
  }
  const QString texts = TextsOf(path);
  for (const QString& wanted :
       {QStringLiteral("Спецификация"), QStringLiteral("Ведомость расхода стали"),
        QStringLiteral("Формат А3"), object})
    QVERIFY2(texts.contains(wanted), qPrintable(ext + QStringLiteral(": no ") + wanted));
}

void Formats() {
  QTest::addColumn<QString>("name");
  QTest::newRow("pdf") << QStringLiteral("ригель.pdf");
  QTest::newRow("dxf") << QStringLiteral("ригель.DXF");
  QTest::newRow("svg") << QStringLiteral("ригель.svg");
  QTest::newRow("png") << QStringLiteral("ригель.png");
}

} // namespace

class TestDrawingSave : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TWindowDriver> ui;
  QTemporaryDir dir;
  QStringList errors;

  QPushButton* Tab(const char* name) {
    return ui->Window().SectionTab()->findChild<QPushButton*>(QString::fromLatin1(name));
  }

private slots:
  void init() {
    ui = std::make_unique<TWindowDriver>();
    errors.clear();
    ui->Window().SheetActions().ShowError = [this](const QString& e) { errors << e; };
  }
  void cleanup() { ui.reset(); }

  void sectionTabSavesEveryFormat_data() { Formats(); }
  void sectionTabSavesEveryFormat() {
    QFETCH(QString, name);
    QPushButton* button = ui->Window().SectionTab()->DrawingButton();
    QVERIFY(!button->isEnabled());
    ui->Calculate();
    QVERIFY(button->isEnabled());
    ui->Child<QTabWidget>("P_contr")->setCurrentWidget(ui->Window().SectionTab());
    ui->Window()
        .SectionTab()
        ->findChild<QLineEdit*>(QStringLiteral("edTitle"))
        ->setText(QStringLiteral("Склад № 2"));
    const QString path = dir.filePath(name);
    QString suggested;
    ui->Window().SheetActions().AskSaveFileName = [&](const QString&, const QString& s,
                                                      const QString&) {
      suggested = s;
      return path;
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(suggested, QStringLiteral("Склад № 2.pdf"));
    CheckSheet(path, QStringLiteral("Склад № 2"));
  }

  void aNameWithoutAFormatIsRefused() {
    ui->Calculate();
    const QString path = dir.filePath(QStringLiteral("ригель.doc"));
    QVERIFY(!ui->Window().SheetActions().SaveDrawingTo(path));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral(".pdf, .svg, .dxf или .png")),
             qPrintable(errors[0]));
    QVERIFY(!QFile::exists(path));
  }

  void checkWindowSavesEveryFormat_data() { Formats(); }
  void checkWindowSavesEveryFormat() {
    QFETCH(QString, name);
    ui->Calculate();
    ui->Child<QTabWidget>("P_contr")->setCurrentWidget(ui->Window().SectionTab());
    ui->Window()
        .SectionTab()
        ->findChild<QLineEdit*>(QStringLiteral("edTitle"))
        ->setText(QStringLiteral("Цех 7"));
    QTest::mouseClick(ui->Window().SectionTab()->CheckButton(), Qt::LeftButton);
    TCheckWindow* w = ui->Window().CheckWindow();
    QVERIFY(w);
    QStringList shown;
    w->ShowError = [&](const QString& e) { shown << e; };
    const QString path = dir.filePath(QStringLiteral("КЖ-") + name);
    w->AskSaveFileName = [&](const QString&, const QString&, const QString&) { return path; };
    auto* button = w->findChild<QPushButton*>(QStringLiteral("btSaveWorkingDrawing"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    CheckSheet(path, QStringLiteral("Цех 7"));
  }
};

QTEST_MAIN(TestDrawingSave)
#include "drawing_save_test.moc"
