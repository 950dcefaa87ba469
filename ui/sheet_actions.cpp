#include "ui/sheet_actions.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include "paint/page_painter.h"
#include "paint/sheet_files.h"

namespace {

const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString kTextFilter = QStringLiteral("Текст UTF-8 (*.txt)");

bool SaveBytes(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = QStringLiteral("Не удалось записать «%1»: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

} // namespace

TSheetActions::TSheetActions(QWidget* window, QPlainTextEdit* report,
                             std::string decimalSeparator)
    : QObject(window), window_(window), report_(report),
      separator_(std::move(decimalSeparator)),
      savePdf_(new QAction(QStringLiteral("Сохранить расчет в PDF…"), this)),
      print_(new QAction(QStringLiteral("Печать…"), this)),
      saveText_(new QAction(QStringLiteral("Сохранить отчет как текст…"), this)) {
  savePdf_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  for (QAction* a : {savePdf_, print_, saveText_}) {
    a->setEnabled(false);
    window->addAction(a); // the shortcuts work anywhere in the window
  }
  connect(savePdf_, &QAction::triggered, this, &TSheetActions::SavePdf);
  connect(print_, &QAction::triggered, this, &TSheetActions::Print);
  connect(saveText_, &QAction::triggered, this, &TSheetActions::SaveText);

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
  for (QAction* a : {savePdf_, print_, saveText_})
    a->setEnabled(true);
}

std::optional<rigel::sheet::Sheet> TSheetActions::CurrentSheet() const {
  if (!design_)
    return std::nullopt;
  rigel::sheet::SheetDesign design = *design_;
  design.Title = Title().toStdString();
  design.Exposure = Exposure();
  const rigel::sheet::SheetStamp stamp{RIGEL_VERSION, rigel::sheet::TodayText()};
  return rigel::sheet::BuildSheet(design, result_, stamp, separator_);
}

bool TSheetActions::SavePdfTo(const QString& path) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  if (!sheet)
    return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString error;
  if (!rigel::paint::WriteSheetsPdf(buffer, {*sheet}, QStringLiteral("Расчет ригеля")) ||
      !SaveBytes(path, bytes, error)) {
    ShowError(error.isEmpty() ? QStringLiteral("Не удалось построить лист") : error);
    return false;
  }
  return true;
}

bool TSheetActions::SaveTextTo(const QString& path) {
  QString error;
  QString text = report_->toPlainText();
  if (!text.endsWith('\n'))
    text += '\n';
  if (!SaveBytes(path, text.toUtf8(), error)) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TSheetActions::PrintTo(QPrinter& printer) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  if (!sheet)
    return false;
  printer.setFullPage(true); // the page is laid out from the paper's corner
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return rigel::paint::PaintSheets(printer, {*sheet});
}

void TSheetActions::SavePdf() {
  const QString path = AskSaveFileName(QStringLiteral("Сохранить расчет в PDF"),
                                       QStringLiteral("ригель.pdf"), kPdfFilter);
  if (!path.isEmpty())
    SavePdfTo(path);
}

void TSheetActions::SaveText() {
  const QString path = AskSaveFileName(QStringLiteral("Сохранить отчет как текст"),
                                       QStringLiteral("ригель.txt"), kTextFilter);
  if (!path.isEmpty())
    SaveTextTo(path);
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
