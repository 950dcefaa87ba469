#include "ui/sheet_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "codecheck/from_design.h"
#include "drawings/sheet.h"
#include "ui/sheet_output.h"

namespace {

const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString kTextFilter = QStringLiteral("Текст UTF-8 (*.txt)");
const QString kDrawingFilter = QStringLiteral(
    "Чертеж PDF (*.pdf);;Чертеж DXF (*.dxf);;Рисунок SVG (*.svg);;Рисунок PNG (*.png)");

// The object's name as a file name for the save dialogs: what no file
// system takes is turned into "_", and with no name it is "ригель".
QString FileNameFor(const QString& title, const QString& extension) {
  QString name;
  for (const QChar c : title.simplified())
    name += c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)
                ? QLatin1Char('_')
                : c;
  while (name.endsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('.')))
    name = name.endsWith(QLatin1Char('.')) ? name.chopped(1) : name.mid(1);
  return (name.trimmed().isEmpty() ? QStringLiteral("ригель") : name.trimmed()) + extension;
}

} // namespace

TSheetActions::TSheetActions(QWidget* window, QPlainTextEdit* report)
    : QObject(window), window_(window), report_(report),
      savePdf_(new QAction(QStringLiteral("Сохранить расчет в PDF…"), this)),
      print_(new QAction(QStringLiteral("Печать…"), this)),
      saveText_(new QAction(QStringLiteral("Сохранить отчет как текст…"), this)),
      saveDrawing_(new QAction(QStringLiteral("Сохранить чертеж…"), this)) {
  savePdf_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  for (QAction* a : {savePdf_, print_, saveText_, saveDrawing_}) {
    a->setEnabled(false);
    window->addAction(a); // the shortcuts work anywhere in the window
  }
  connect(savePdf_, &QAction::triggered, this, &TSheetActions::SavePdf);
  connect(print_, &QAction::triggered, this, &TSheetActions::Print);
  connect(saveText_, &QAction::triggered, this, &TSheetActions::SaveText);
  connect(saveDrawing_, &QAction::triggered, this, &TSheetActions::SaveDrawing);

  report_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(report_, &QWidget::customContextMenuRequested, this, &TSheetActions::ShowContextMenu);

  AskSaveFileName = [this](const QString& caption, const QString& suggested,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(window_, caption, suggested, filter);
  };
  ShowError = [this](const QString& text) {
    QMessageBox::warning(window_, window_->windowTitle(), text);
  };
  Title = [this] { return design_ ? QString::fromStdString(design_->Title) : QString(); };
  Exposure = [this] { return design_ ? design_->Exposure : rigel::section::Exposure::Indoor; };
}

TSheetActions::~TSheetActions() = default;

void TSheetActions::SetLastRun(const rigel::sheet::SheetDesign& design,
                               const rigel::RunResult& result) {
  design_ = design;
  result_ = result;
  for (QAction* a : {savePdf_, print_, saveText_, saveDrawing_})
    a->setEnabled(true);
}

std::optional<rigel::sheet::Sheet> TSheetActions::CurrentSheet() const {
  if (!design_)
    return std::nullopt;
  rigel::sheet::SheetDesign design = *design_;
  design.Title = Title().toStdString();
  design.Exposure = Exposure();
  const rigel::sheet::SheetStamp stamp{RIGEL_VERSION, rigel::sheet::TodayText()};
  // A document's decimal comma, whatever the window shows.
  return rigel::sheet::BuildSheet(design, result_, stamp, rigel::drawings::kDrawingSeparator);
}

bool TSheetActions::SavePdfTo(const QString& path) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  if (!sheet)
    return false;
  if (const QString error = SaveSheetPdf(path, *sheet); !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TSheetActions::SaveTextTo(const QString& path) {
  QString text = report_->toPlainText();
  if (!text.endsWith('\n'))
    text += '\n';
  if (const QString error = SaveFileBytes(path, text.toUtf8()); !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TSheetActions::SaveDrawingTo(const QString& path) {
  if (!design_)
    return false;
  // The section rigel-cli drawing draws for the same run.
  const rigel::codecheck::GivenSection section =
      rigel::codecheck::FromDesign(design_->Input, result_, design_->TwoRows, Exposure());
  if (const QString error = SaveWorkingDrawing(path, section, Title().toStdString());
      !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TSheetActions::PrintTo(QPrinter& printer) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  return sheet && PrintSheet(printer, *sheet);
}

void TSheetActions::SavePdf() {
  const QString path =
      AskSaveFileName(QStringLiteral("Сохранить расчет в PDF"),
                      FileNameFor(Title(), QStringLiteral(".pdf")), kPdfFilter);
  if (!path.isEmpty())
    SavePdfTo(path);
}

void TSheetActions::SaveText() {
  const QString path =
      AskSaveFileName(QStringLiteral("Сохранить отчет как текст"),
                      FileNameFor(Title(), QStringLiteral(".txt")), kTextFilter);
  if (!path.isEmpty())
    SaveTextTo(path);
}

void TSheetActions::SaveDrawing() {
  const QString path =
      AskSaveFileName(QStringLiteral("Сохранить рабочий чертеж"),
                      FileNameFor(Title(), QStringLiteral(".pdf")), kDrawingFilter);
  if (!path.isEmpty())
    SaveDrawingTo(path);
}

void TSheetActions::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, window_);
  preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { PrintTo(*p); });
  preview.exec();
}

std::unique_ptr<QMenu> TSheetActions::ContextMenu() {
  std::unique_ptr<QMenu> menu(report_->createStandardContextMenu());
  menu->addSeparator();
  menu->addAction(savePdf_);
  menu->addAction(print_);
  menu->addAction(saveText_);
  return menu;
}

void TSheetActions::ShowContextMenu(const QPoint& at) {
  ContextMenu()->exec(report_->mapToGlobal(at));
}
