#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "report/run.h"
#include "sheet/sheet.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPrinter;
class QWidget;

// The window's ways out: the calculation sheet as PDF, printed (with a
// preview), the report as UTF-8 text and the working drawing (КЖ) as PDF,
// DXF, SVG or PNG, for the last successful run.
// File names and printing go through seams so tests open no modal dialog.
class TSheetActions : public QObject {
  Q_OBJECT

public:
  TSheetActions(QWidget* window, QPlainTextEdit* report);
  ~TSheetActions() override;

  // The run a sheet describes; until the first one the actions are off.
  void SetLastRun(const rigel::sheet::SheetDesign& design, const rigel::RunResult& result);

  // Asks where to save: caption, suggested name, filter; empty for cancel.
  std::function<QString(const QString&, const QString&, const QString&)> AskSaveFileName;
  // Where a failure is told.
  std::function<void(const QString&)> ShowError;
  // The object's name for the heading and the exposure that sets the cover,
  // read when a sheet is made; by default the ones SetLastRun was given.
  std::function<QString()> Title;
  std::function<rigel::section::Exposure()> Exposure;

  QAction* SavePdfAction() const { return savePdf_; }
  QAction* PrintAction() const { return print_; }
  QAction* SaveTextAction() const { return saveText_; }
  QAction* SaveDrawingAction() const { return saveDrawing_; }

  bool SavePdfTo(const QString& path);
  bool SaveTextTo(const QString& path);
  // The format by the name's extension: .pdf, .dxf, .svg or .png.
  bool SaveDrawingTo(const QString& path);
  // Paints the sheet onto any printer, as the preview and the print do.
  bool PrintTo(QPrinter& printer);

  // The report area's own menu with the three actions below its items.
  std::unique_ptr<QMenu> ContextMenu();

private:
  void SavePdf();
  void Print();
  void SaveText();
  void SaveDrawing();
  void ShowContextMenu(const QPoint& at);
  std::optional<rigel::sheet::Sheet> CurrentSheet() const;

  QWidget* window_;
  QPlainTextEdit* report_;
  std::optional<rigel::sheet::SheetDesign> design_;
  rigel::RunResult result_;
  QAction* savePdf_;
  QAction* print_;
  QAction* saveText_;
  QAction* saveDrawing_;
};
