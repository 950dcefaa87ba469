#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "engine/records.h"
#include "report/run.h"
#include "section/exposure.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSectionView;

// The "Сечение" tab: the drawing of the last successful calculation, the
// inputs it was made for, the detailing findings with their marks, the basis
// of the calculation, the exposure that sets the cover and the object's name
// the sheet is headed with. Everything shown
// comes from the core; the tab only lays it out.
class TSectionTab : public QWidget {
  Q_OBJECT

public:
  TSectionTab(const std::string& decimalSeparator, QWidget* parent = nullptr);

  // A successful run, as the calculation tab made it.
  void ShowDesign(const rigel::TRigelInput& input, const rigel::RunResult& result,
                  bool twoRows);

  // The last design shown, for whatever saves or prints it.
  struct Design {
    rigel::TRigelInput Input;
    rigel::RunResult Result;
    bool TwoRows = false;
  };
  const std::optional<Design>& LastDesign() const { return design_; }
  rigel::section::Exposure CurrentExposure() const;
  // The object's name as typed, for the sheet's heading.
  QString ObjectTitle() const;

  // The three output buttons along the bottom; disabled until a design is
  // shown and their action is set.
  QPushButton* SavePdfButton() const { return savePdf_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* SaveTextButton() const { return saveText_; }
  void SetActions(std::function<void()> savePdf, std::function<void()> print,
                  std::function<void()> saveText);
  // "Проверить по СП 63…", beside the object's name: opens the check window.
  QPushButton* CheckButton() const { return check_; }
  void SetCheckAction(std::function<void()> open);
  // "Сохранить чертеж…", beside it: the working drawing (КЖ); disabled
  // until a design is shown and its action is set.
  QPushButton* DrawingButton() const { return drawing_; }
  // «По СП 63.13330.2018: …; открыть проверку…»: the code's verdict on the
  // shown design; its link opens the check window as CheckButton does.
  QLabel* CodeVerdict() const { return lbCodeVerdict_; }
  void SetDrawingAction(std::function<void()> save);

private:
  void Refresh();
  void UpdateButtons();
  void FitItemHeights();
  void ShowCodeVerdict();

  std::string separator_;
  std::optional<Design> design_;
  std::function<void()> onSavePdf_, onPrint_, onSaveText_, onCheck_, onDrawing_;

  QLabel* lbInputs_;
  QLabel* lbCodeVerdict_;
  QComboBox* cbExposure_;
  QLineEdit* edTitle_;
  TSectionView* pbSection_;
  QListWidget* lvFindings_;
  QPushButton* savePdf_;
  QPushButton* print_;
  QPushButton* saveText_;
  QPushButton* check_;
  QPushButton* drawing_;
};
