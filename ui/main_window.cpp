#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QShortcut>
#include <QShowEvent>

#include "paint/fonts.h"
#include "report/report.h"
#include "report/run.h"
#include "ui/accessibility.h"
#include "ui/check_window.h"
#include "ui/diagrams.h"
#include "ui/keyboard.h"
#include "ui/placement.h"
#include "ui/section_tab.h"
#include "ui/sheet_actions.h"
#include "ui_main.h"

namespace {

const QString kButtonCaption = QStringLiteral("Расчет ригеля на прочность");
const QString kBusyCaption = QStringLiteral("Ждите, я считаю....");

// Labels size themselves to their caption, as the layout's labels did: the
// stored widths are those of the original font, a pixel or two off ours.
void FitToText(QLabel* label) { label->resize(label->sizeHint().width(), label->height()); }

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString path = QStringLiteral(":/icons/rigel-%1.png").arg(size);
    if (QFile::exists(path))
      icon.addFile(path, QSize(size, size));
  }
  return icon;
}

} // namespace

TMain::TMain(const QString& decimalSeparator, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TMain>()),
      separator_(decimalSeparator.toStdString()) {
  rigel::paint::LoadFonts();
  rigel::ui::InitResources();
  ui_->setupUi(this);

  // A fixed dialog-style frame: system menu and minimize, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(506, 445);
  move(222, 77);
  setWindowTitle(kAppTitle);
  setWindowIcon(ProgramIcon());

  // The form and its pages in the button-face colour.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);

  ui_->P_contr->setTabIcon(0, ImageList1.Icon(0));
  ui_->P_contr->setTabIcon(1, ImageList1.Icon(3));
  // The section tab after the two of the stored layout, with the image list's
  // section picture.
  TabSheet2_ = new TSectionTab(separator_);
  TabSheet2_->setObjectName(QStringLiteral("TabSheet2"));
  ui_->P_contr->addTab(TabSheet2_, ImageList1.Icon(2), QStringLiteral("Сечение"));
  ui_->P_contr->setCurrentWidget(ui_->TabSheet1);

  // In FreeSans "<=1000 = -" comes out two pixels wider than it was drawn
  // for; setting it a little tighter keeps it clear of the kilogram figure.
  QFont closer = ui_->Label1->font();
  closer.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
  ui_->Label1->setFont(closer);
  for (QLabel* label : {ui_->Label4, ui_->Label11, ui_->Label10, ui_->Label9, ui_->Label1,
                        ui_->lbKGS, ui_->Label13})
    FitToText(label);

  ui_->L_rig->SetDecimalSeparator(decimalSeparator);
  ui_->N_rig->SetDecimalSeparator(decimalSeparator);
  // The report area takes focus and keyboard selection though it is read-only.
  ui_->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ui_->Memo1->setFocusPolicy(Qt::StrongFocus);

  connect(ui_->rbOne_row, &QRadioButton::clicked, this, &TMain::rbOne_rowClick);
  connect(ui_->rbTwo_row, &QRadioButton::clicked, this, &TMain::rbTwo_rowClick);
  connect(ui_->N_rig, &TSpinEdit::Changed, this, &TMain::N_rigChange);
  connect(ui_->btEnterNr_Rigel, &QPushButton::clicked, this, &TMain::btEnterNr_RigelClick);
  rigel::ui::ClickOnEnter(ui_->btEnterNr_Rigel);
  rigel::ui::NameControls(this);

  ShowMessage = [this](const QString& text) { ShowStandardMessage(text); };
  sheetActions_ = new TSheetActions(this, ui_->Memo1);
  // The section tab's buttons do what the window's actions do.
  TabSheet2_->SetActions([a = sheetActions_] { a->SavePdfAction()->trigger(); },
                         [a = sheetActions_] { a->PrintAction()->trigger(); },
                         [a = sheetActions_] { a->SaveTextAction()->trigger(); });
  // What the tab shows when a sheet is made, not when the run was.
  sheetActions_->Title = [tab = TabSheet2_] { return tab->ObjectTitle(); };
  sheetActions_->Exposure = [tab = TabSheet2_] { return tab->CurrentExposure(); };
  TabSheet2_->SetCheckAction([this] { OpenCheckWindow(); });
  TabSheet2_->SetDrawingAction([a = sheetActions_] { a->SaveDrawingAction()->trigger(); });
  auto* openCheck = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
  connect(openCheck, &QShortcut::activated, this, [this] { OpenCheckWindow(); });
  LoadDiagrams();

  // Activation is not guaranteed (an X server without a window manager
  // never activates a window that does not ask), and a run before SetRows
  // would use RebarOffset 0: set the rows once now, before any click can
  // reach the button.
  FormActivate();
}

TMain::~TMain() = default;

void TMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    FormActivate();
    // A window manager's frame is known by the first activation.
    if (!framePlaced_) {
      framePlaced_ = true;
      rigel::ui::KeepOnScreen(this);
    }
  }
}

void TMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The stored position is in device-independent pixels; scaled, it can put
  // the window partly off the screen.
  if (!event->spontaneous())
    rigel::ui::KeepOnScreen(this);
}

void TMain::FormActivate() { rigel::SetRows(State_, ui_->rbTwo_row->isChecked()); }

void TMain::rbOne_rowClick() { rigel::SetRows(State_, ui_->rbTwo_row->isChecked()); }

void TMain::rbTwo_rowClick() { rigel::SetRows(State_, ui_->rbTwo_row->isChecked()); }

void TMain::N_rigChange() { ShowKgs(); }

void TMain::ShowKgs() {
  ui_->lbKGS->setText(QString::fromStdString(rigel::KgsText(ui_->N_rig->Value(), separator_)));
  FitToText(ui_->lbKGS);
}

void TMain::btEnterNr_RigelClick() {
  rigel::TRigelInput input;
  input.LengthCm = ui_->L_rig->Value();
  input.LoadKn = ui_->N_rig->Value();
  input.GradeIndex = ui_->cbMB_rig->GradeIndex();
  input.GradeText = ui_->cbMB_rig->GradeText().toStdString();

  QPushButton* button = ui_->btEnterNr_Rigel;
  const rigel::RunResult result = rigel::RunCalculation(input, State_, [button] {
    button->setText(kBusyCaption);
    button->repaint(); // the run holds the event loop; show the caption now
  });
  if (!result.Ok()) {
    ShowMessage(QString::fromStdString(result.ErrorText));
    return;
  }
  button->setText(kButtonCaption);
  ui_->Memo1->clear();
  for (const std::string& line : rigel::BuildReport(input, result, separator_))
    ui_->Memo1->appendPlainText(QString::fromStdString(line));
  TabSheet2_->ShowDesign(input, result, ui_->rbTwo_row->isChecked());
  rigel::sheet::SheetDesign design;
  design.Input = input;
  design.TwoRows = ui_->rbTwo_row->isChecked();
  design.Exposure = TabSheet2_->CurrentExposure();
  sheetActions_->SetLastRun(design, result);
}

TCheckWindow* TMain::OpenCheckWindow() {
  if (!checkWindow_) {
    checkWindow_ = new TCheckWindow(separator_, this);
    checkWindow_->LastSource = [this]() -> std::optional<TCheckWindow::Source> {
      const auto& last = TabSheet2_->LastDesign();
      if (!last)
        return std::nullopt;
      TCheckWindow::Source source;
      source.Design.Input = last->Input;
      source.Design.TwoRows = last->TwoRows;
      source.Design.Exposure = TabSheet2_->CurrentExposure();
      source.Design.Title = TabSheet2_->ObjectTitle().toStdString();
      source.Result = last->Result;
      return source;
    };
    checkWindow_->TakeFromRun();
  }
  checkWindow_->show();
  checkWindow_->raise();
  checkWindow_->activateWindow();
  return checkWindow_;
}

void TMain::ShowStandardMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, this);
  box.exec();
}

void TMain::LoadDiagrams() {
  ui_->Image1->setPixmap(rigel::ui::LoadDiagram(QStringLiteral(":/diagrams/span.jpg")));
  ui_->Image2->setPixmap(rigel::ui::LoadDiagram(QStringLiteral(":/diagrams/section.jpg")));
}
