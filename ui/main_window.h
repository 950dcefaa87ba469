#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>
#include <QWidget>

#include "engine/records.h"
#include "ui/image_list.h"

namespace Ui {
class TMain;
}
class TCheckWindow;
class TSectionTab;
class TSheetActions;

// The main window: the calculation tab and the help tab. It reads the
// fields, calls the engine and shows what comes back; nothing is computed
// or rendered as text here.
class TMain : public QWidget {
  Q_OBJECT

public:
  // decimalSeparator: the regional one, which every number shown uses.
  explicit TMain(const QString& decimalSeparator, QWidget* parent = nullptr);
  ~TMain() override;

  const rigel::TRigelState& State() const { return State_; }

  // How the range message reaches the user; tests put their own here so
  // nothing blocks on a modal box.
  std::function<void(const QString& text)> ShowMessage;

  // Save as PDF, print and save as text, for the last successful run.
  TSheetActions& SheetActions() { return *sheetActions_; }

  // The handlers, named after their control and event.
  void FormActivate();
  void rbOne_rowClick();
  void rbTwo_rowClick();
  void N_rigChange();
  void btEnterNr_RigelClick();
  void ShowKgs();

  TImageList ImageList1;

  // The "Сечение" tab, with the last successful design and the output
  // buttons whose actions (SetActions) belong to whoever saves and prints.
  TSectionTab* SectionTab() const { return TabSheet2_; }

  // "Расчет по СП 63.13330.2018" (Ctrl+K, or the section tab's button): one
  // at a time, filled with the last design, or the default before any run.
  TCheckWindow* OpenCheckWindow();
  TCheckWindow* CheckWindow() const { return checkWindow_; }

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  TSheetActions* sheetActions_ = nullptr; // owned as a child
  TCheckWindow* checkWindow_ = nullptr;   // owned as a child, made on first use
  void ShowStandardMessage(const QString& text);
  void LoadDiagrams();

  std::unique_ptr<Ui::TMain> ui_;
  TSectionTab* TabSheet2_ = nullptr;
  rigel::TRigelState State_;
  std::string separator_;
  bool framePlaced_ = false;
};

// The title the application, the window and its message box carry.
inline const QString kAppTitle = QStringLiteral("Ламбрикс");
