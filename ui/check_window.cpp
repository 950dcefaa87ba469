/*
 * Shows one beam section as editable fields, with its drawing, moment and shear diagrams and
 * findings, and rechecks it on every change. FillFields writes a GivenSection into the fields and
 * calls Recheck once at the end. Recheck reads the raw field texts through ReadFields, turns them
 * into a section or field errors, marks the failing fields and hands the check to the views.
 * Saving, printing and copying all work from section_ and check_ as the last Recheck left them.
 * filling_ mutes the per-field rechecks while many fields are set at once, and loadsAwaited_ holds
 * back the errors of a newly chosen, still empty load form.
 */
#include "ui/check_window.h"

#include <map>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHideEvent>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QShortcut>

#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "codecheck/loads.h"
#include "codecheck/materials.h"
#include "drawings/sheet.h"
#include "engine/format.h"
#include "paint/paint_drawing.h"
#include "section/exposure.h"
#include "section/section_drawing.h"
#include "section/svg.h"
#include "sheet/note.h"
#include "ui/check_help.h"
#include "ui/check_loads.h"
#include "ui/check_project.h"
#include "ui/sheet_output.h"
#include "ui_check_window.h"

namespace {

using rigel::codecheck::BarRows;
using rigel::codecheck::FormField;

// The style MarkFields gives a field with an error; an empty style sheet takes it off again.
const QString kBadField =
    QStringLiteral("QLineEdit { border: 2px solid #c00000; background: #ffecec; }");
// Shown in place of the drawing and of the diagrams while the fields name no section.
const QString kNoSection =
    QStringLiteral("Сечение не построено: исправьте поля, отмеченные красным.");
// Longer than any number a field takes; keeps a pasted page from stalling
// every keystroke's recheck.
constexpr int kFieldMaxLength = 16;
// The splitter's saved state, restored in the constructor and written by KeepInputs, both only
// when RemembersInputs holds.
const QString kSplitterKey = QStringLiteral("check/splitter");

// The fields each error marks.
QList<QLineEdit*> FieldsOf(Ui::TCheckWindow& ui, FormField f) {
  switch (f) {
  case FormField::Length:
    return {ui.edLength};
  case FormField::Width:
    return {ui.edWidth};
  case FormField::Height:
    return {ui.edHeight};
  // An error on the bars as a whole marks both the count and the diameter field.
  case FormField::Bars:
    return {ui.edBarCount, ui.edBarDiameter};
  case FormField::BarCount:
    return {ui.edBarCount};
  case FormField::BarDiameter:
    return {ui.edBarDiameter};
  case FormField::StirrupLegs:
    return {ui.edLegs};
  case FormField::StirrupDiameter:
    return {ui.edStirrupDiameter};
  case FormField::StirrupStep:
    return {ui.edStep};
  // A field with no line edit here marks nothing.
  default: // the loads' own fields, or one chosen from a list
    if (QLineEdit* e = rigel::ui::LoadEdit(ui, f))
      return {e};
    return {};
  }
}

// One control's accessible name and description, found by its object name.
struct ControlName {
  const char* Object;
  const char* Name; // begins with the visible label
  const char* Description;
};

// Read by NameControls; an entry whose Object no child carries is skipped.
constexpr ControlName kControls[] = {
    {"btTake", "Взять из расчета", "Заполнить поля сечением последнего расчета главного окна"},
    {"edLength", "Пролет L, см", "Целое число сантиметров, от 120 до 1200"},
    {"edLoad", "Нагрузка q, кН/м", "Нормативная распределенная нагрузка, от 1 до 1000"},
    {"edShare", "Длительная доля ψl", "Доля длительной нагрузки, от 0 до 1"},
    {"chkSelfWeight", "Собственный вес балки", "Добавить к нагрузке 25 кН/м³ · b · h"},
    {"cbClass", "Бетон, класс", "B10 … B40; по умолчанию по марке расчета"},
    {"cbSteel", "Арматура, класс продольных стержней", "A240, A400 или A500"},
    {"cbStirrupSteel", "Хомуты, класс стали", "A240, A400 или A500"},
    {"cbExposure", "Среда", "Условия эксплуатации: защитный слой и влажность"},
    {"edWidth", "Ширина b, мм", "Не меньше 100 мм"},
    {"edHeight", "Высота h, мм", "Не меньше ширины b"},
    {"edBarCount", "Стержни n, штук", "Число нижних стержней"},
    {"edBarDiameter", "× Ø, диаметр стержней, мм", "Диаметр из сортамента"},
    {"cbRows", "Рядов стержней", "Авто: один ряд, если помещаются, иначе два"},
    {"edLegs", "Хомуты, ветвей", "Число ветвей хомутов в сечении"},
    {"edStirrupDiameter", "× Ø, диаметр хомутов, мм", "6, 8, 10 или 12 мм"},
    {"edStep", "@ шаг хомутов, мм", "Шаг у опор; в середине пролета вдвое больше"},
    {"btCheck", "Проверить", "Проверить сечение по СП 63.13330.2018"},
    {"btRound", "Округлить до 50 мм", "Ширину и высоту до ближайшего большего кратного 50 мм"},
    {"btDesign", "Подобрать по СП 63", "Подобрать сечение по СП 63.13330.2018"},
    {"btSavePdf", "Сохранить лист в PDF…", "Лист расчета с проверкой по СП 63"},
    {"btPrint", "Печать…", "Напечатать лист расчета, с предварительным просмотром"},
    {"btSaveDrawing", "Сохранить сечение…", "Чертеж сечения в SVG или PNG"},
    {"btSaveWorkingDrawing", "Сохранить рабочий чертеж КЖ…",
     "Рабочий чертеж ригеля (A3) в PDF, DXF, SVG или PNG"},
    {"btCopy", "Копировать",
     "Итог, проверки и основу расчета текстом, чертеж сечения рисунком"},
    {"pbCheckSection", "Чертеж сечения",
     "Колесо мыши или плюс и минус меняют масштаб, Ctrl+0 вписывает"},
};

} // namespace

TCheckWindow::TCheckWindow(const std::string& decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TCheckWindow>()),
      separator_(decimalSeparator) {
  // Must come first: everything below reaches the widgets through ui_.
  ui_->setupUi(this);
  setObjectName(QStringLiteral("CheckWindow"));
  // The view returned is fed the check's figures, or the hint, on every Recheck.
  momentShear_ = AddMomentShearTab(*ui_->spRight, *ui_->pbCheckSection);
  // Closing hides the window rather than deleting it, so its fields hold until it is shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);

  // Each item carries its enum as int data. FillFields finds items with findData and ReadFields
  // casts currentData back, so the items' order does not matter.
  for (rigel::codecheck::ConcreteClass c : rigel::codecheck::kAllClasses)
    ui_->cbClass->addItem(
        QString::fromUtf8(rigel::codecheck::ConcreteOf(c).Name.data(),
                          qsizetype(rigel::codecheck::ConcreteOf(c).Name.size())),
        static_cast<int>(c));
  // Bars and stirrups choose from the same steels, with the same texts.
  for (rigel::codecheck::Steel s : rigel::codecheck::kAllSteels) {
    const std::string_view name = rigel::codecheck::SteelOf(s).Name;
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    ui_->cbSteel->addItem(text, static_cast<int>(s));
    ui_->cbStirrupSteel->addItem(text, static_cast<int>(s));
  }
  for (rigel::section::Exposure e : rigel::section::kAllExposures) {
    const std::string_view title = rigel::section::ExposureTitle(e);
    ui_->cbExposure->addItem(QString::fromUtf8(title.data(), qsizetype(title.size())),
                             static_cast<int>(e));
  }
  ui_->cbRows->addItem(QStringLiteral("1, если помещаются, иначе 2"),
                       static_cast<int>(BarRows::Auto));
  ui_->cbRows->addItem(QStringLiteral("1"), static_cast<int>(BarRows::One));
  ui_->cbRows->addItem(QStringLiteral("2"), static_cast<int>(BarRows::Two));

  rigel::ui::SetUpLoadFields(*ui_, separator_);
  // The drawing and the findings share the height the window gains.
  ui_->spRight->setStretchFactor(0, 1);
  ui_->spRight->setStretchFactor(1, 1);
  ui_->hlWindow->setStretch(2, 1);
  // The alternatives' table takes the column's spare height while it is shown.
  ui_->vlSectionInputs->setStretchFactor(ui_->wgDesignChange, 1);
  ui_->pbCheckSection->setMinimumSize(300, 240);
  ui_->wgFindings->setMinimumWidth(300);
  connect(ui_->wgFindings, &TCheckFindings::CopyRequested, this, &TCheckWindow::Copy);
  // A picked alternative becomes designed_, so the note calls it designed while the fields still
  // hold it.
  connect(ui_->wgDesignChange, &TCheckDesignChange::Picked, this,
          [this](const rigel::codecheck::GivenSection& s) {
            designed_ = s;
            FillFields(s, false);
          });

  // Every change rechecks: one check takes well under a millisecond.
  const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000,0")) + 12;
  // Every line edit the window holds at this point, the load fields included.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    e->setMaxLength(kFieldMaxLength);
    e->setMinimumWidth(fieldWidth);
    // textChanged also fires on setText. The filling_ guard turns FillFields' many settings into
    // the single Recheck it makes at its end.
    connect(e, &QLineEdit::textChanged, this, [this] {
      if (!filling_)
        Recheck();
    });
    // What a design changed no longer holds once a field is typed in.
    connect(e, &QLineEdit::textEdited, ui_->wgDesignChange, &TCheckDesignChange::Clear);
  }
  // A form switched to with its fields empty waits for them to be typed
  // before marking them: empty is where every new form starts.
  connect(ui_->cbLoadForm, &QComboBox::currentIndexChanged, this, [this] {
    rigel::ui::ShowLoadForm(*ui_);
    if (filling_)
      return;
    loadsAwaited_ = true;
    for (const QLineEdit* e : rigel::ui::ShownLoadEdits(*ui_))
      loadsAwaited_ = loadsAwaited_ && e->text().trimmed().isEmpty();
  });
  // The first typing into any load field ends the wait and rechecks, so the errors now mark. Later
  // typing returns early and relies on the textChanged recheck.
  for (const rigel::codecheck::FormField f : rigel::codecheck::AllLoadFields())
    connect(rigel::ui::LoadEdit(*ui_, f), &QLineEdit::textEdited, this, [this] {
      if (!loadsAwaited_)
        return;
      loadsAwaited_ = false;
      Recheck();
    });
  // activated fires only on the user's choice, so FillFields' picks keep the alternatives.
  for (QComboBox* c : {ui_->cbSteel, ui_->cbStirrupSteel, ui_->cbExposure, ui_->cbRows,
                       ui_->cbLoadForm, ui_->cbConsequenceClass}) {
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_)
        Recheck();
    });
    connect(c, &QComboBox::activated, ui_->wgDesignChange, &TCheckDesignChange::Clear);
  }
  // ReadFields takes the class from concrete_, not from the combo. A user's choice must therefore
  // rewrite concrete_, as Given, before rechecking; a class filled from a design keeps its own
  // origin.
  connect(ui_->cbClass, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_)
      return;
    concrete_ = {
        static_cast<rigel::codecheck::ConcreteClass>(ui_->cbClass->currentData().toInt()),
        rigel::codecheck::ClassOrigin::Given, 0, 0, false};
    Recheck();
  });
  connect(ui_->chkSelfWeight, &QCheckBox::toggled, this, [this] {
    if (!filling_)
      Recheck();
  });
  connect(ui_->btCheck, &QPushButton::clicked, this, &TCheckWindow::Recheck);
  connect(ui_->btRound, &QPushButton::clicked, this, &TCheckWindow::RoundUp);
  connect(ui_->btDesign, &QPushButton::clicked, this, &TCheckWindow::DesignByCode);
  connect(ui_->btTake, &QPushButton::clicked, this, &TCheckWindow::TakeFromRun);
  // An empty path is a cancelled dialog.
  connect(ui_->btSavePdf, &QPushButton::clicked, this, [this] {
    const QString path =
        AskSaveFileName(QStringLiteral("Сохранить лист в PDF"), QStringLiteral("ригель.pdf"),
                        QStringLiteral("Документ PDF (*.pdf)"));
    if (!path.isEmpty())
      SavePdfTo(path);
  });
  connect(ui_->btSaveDrawing, &QPushButton::clicked, this, [this] {
    const QString path = AskSaveFileName(
        QStringLiteral("Сохранить чертеж сечения"), QStringLiteral("сечение.svg"),
        QStringLiteral("Чертеж SVG (*.svg);;Рисунок PNG (*.png)"));
    if (!path.isEmpty())
      SaveDrawingTo(path);
  });
  connect(ui_->btSaveWorkingDrawing, &QPushButton::clicked, this, [this] {
    const QString path = AskSaveFileName(
        QStringLiteral("Сохранить рабочий чертеж"), QStringLiteral("ригель.pdf"),
        QStringLiteral("Чертеж PDF (*.pdf);;Чертеж DXF (*.dxf);;Рисунок SVG (*.svg);;"
                       "Рисунок PNG (*.png)"));
    if (!path.isEmpty())
      SaveWorkingDrawingTo(path);
  });
  connect(ui_->btPrint, &QPushButton::clicked, this, [this] {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    // The preview may ask for pages more than once; each time PrintTo builds the sheet from the
    // current fields.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
  });
  connect(ui_->btCopy, &QPushButton::clicked, this, &TCheckWindow::Copy);
  auto* fit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
  connect(fit, &QShortcut::activated, ui_->pbCheckSection, &TCheckView::FitToPane);

  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("mbCheck"));
  // The menu bar sits in the window layout's menu-bar slot.
  ui_->hlWindow->setMenuBar(bar);
  // Current gives nullopt while the fields name no section; Reset returns to the start-up design.
  project_ = new TCheckProject(this, bar);
  project_->Current = [this] { return CurrentProject(); };
  project_->Fill = [this](const rigel::sheet::Project& p) { FillProject(p); };
  project_->Reset = [this] { ShowSource(DefaultSource()); };
  QMenu* helpMenu = bar->addMenu(QStringLiteral("&Справка"));
  helpMenu->setObjectName(QStringLiteral("mnHelp"));
  QAction* helpAction =
      helpMenu->addAction(QStringLiteral("Справка по окну"), this, &TCheckWindow::ShowHelp);
  helpAction->setObjectName(QStringLiteral("acHelp"));
  // F1 or the platform's help key, for this window only.
  helpAction->setShortcut(QKeySequence::HelpContents);
  helpAction->setShortcutContext(Qt::WindowShortcut);

  // Defaults; either may be replaced later. The project's ShowError calls this member at call
  // time, so a replacement reaches the project too.
  AskSaveFileName = [this](const QString& caption, const QString& suggested,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
  };
  ShowError = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  project_->ShowError = [this](const QString& text) { ShowError(text); };
  NameControls();
  // The same search as `rigel-cli design`, for the fields' loads and materials.
  SetDesignByCode([this](const rigel::codecheck::GivenSection& asked) {
    rigel::codecheck::DesignOptions options;
    options.Separator = separator_;
    options.Alternatives = kShownAlternatives;
    const rigel::codecheck::DesignResult r =
        rigel::codecheck::DesignByCode(rigel::codecheck::DesignInputsOf(asked), options);
    DesignAnswer answer;
    if (r.Found) {
      answer.Section = r.Section;
      answer.Alternatives = r.Alternatives;
    } else {
      answer.Error = r.Failure;
    }
    return answer;
  });
  resize(1200, 720);
  if (rigel::ui::RemembersInputs())
    ui_->spRight->restoreState(QSettings(QStringLiteral("rigel"), QStringLiteral("rigel"))
                                   .value(kSplitterKey)
                                   .toByteArray());
  // Last, after every connection, so the first fill goes through FillFields and a Recheck.
  ShowSource(DefaultSource());
}

// Keeps the project and the splitter when the window is destroyed.
TCheckWindow::~TCheckWindow() { KeepInputs(); }

void TCheckWindow::KeepInputs() const {
  project_->Remember();
  if (rigel::ui::RemembersInputs())
    QSettings(QStringLiteral("rigel"), QStringLiteral("rigel"))
        .setValue(kSplitterKey, ui_->spRight->saveState());
}

void TCheckWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hides the program causes, such as close() or hide(), keep the inputs; those the window system
  // sends, such as minimizing, do not.
  if (!event->spontaneous())
    KeepInputs();
}

// Default inputs with the rows set from TwoRows, run through the same calculation as a real run.
TCheckWindow::Source TCheckWindow::DefaultSource() {
  Source s;
  rigel::TRigelState state;
  rigel::SetRows(state, s.Design.TwoRows);
  s.Result = rigel::RunCalculation(s.Design.Input, state);
  return s;
}

void TCheckWindow::NameControls() {
  for (const ControlName& c : kControls)
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(c.Object))) {
      const QString description = QString::fromUtf8(c.Description);
      w->setAccessibleName(QString::fromUtf8(c.Name));
      w->setAccessibleDescription(description);
      // A tooltip set in the form is kept; otherwise the description serves.
      if (w->toolTip().isEmpty())
        w->setToolTip(description);
      // Saved so MarkFields can put the plain tooltip back once a field's error goes away.
      w->setProperty("plainToolTip", w->toolTip());
    }
}

void TCheckWindow::SetDesignByCode(DesignFunction design) {
  designByCode_ = std::move(design);
  // An empty function turns the design button off.
  ui_->btDesign->setEnabled(bool(designByCode_));
}

void TCheckWindow::ShowSource(const Source& source) {
  source_ = source;
  // source_ is replaced even for a failed run, so the next Recheck turns PDF and print off; the
  // fields stay as they were.
  if (!source.Result.Ok())
    return;
  rigel::codecheck::GivenSection s = rigel::codecheck::FromDesign(
      source.Design.Input, source.Result, source.Design.TwoRows, source.Design.Exposure);
  FillFields(s, true);
}

void TCheckWindow::TakeFromRun() {
  // With LastSource unset the button does nothing.
  if (!LastSource)
    return;
  // Before any run there is nothing to take: the inputs of the last session, if kept.
  if (const std::optional<Source> last = LastSource())
    ShowSource(*last);
  else if (const std::optional<rigel::sheet::Project> kept = project_->Remembered())
    FillProject(*kept);
  else
    ShowSource(DefaultSource());
}

std::optional<rigel::sheet::Project> TCheckWindow::CurrentProject() const {
  // No project while a field does not read.
  if (!section_)
    return std::nullopt;
  rigel::sheet::Project p;
  p.Design = source_.Design;
  p.Section = *section_;
  p.AsDesigned = asLaid_;
  return p;
}

// The calculation is run again for the project's design; the file holds no result.
void TCheckWindow::FillProject(const rigel::sheet::Project& p) {
  Source s;
  s.Design = p.Design;
  rigel::TRigelState state;
  rigel::SetRows(state, s.Design.TwoRows);
  s.Result = rigel::RunCalculation(s.Design.Input, state);
  source_ = s;
  ui_->wgDesignChange->Clear();
  FillFields(p.Section, p.AsDesigned);
}

void TCheckWindow::FillFields(const rigel::codecheck::GivenSection& s, bool isDesign) {
  const rigel::codecheck::SectionForm f = rigel::codecheck::FormOf(s, separator_, isDesign);
  // Set before the first setText, so no field's change rechecks until the single Recheck at the
  // end.
  filling_ = true;
  const auto set = [](QLineEdit* e, const std::string& text) {
    e->setText(QString::fromStdString(text));
  };
  set(ui_->edLength, f.LengthCm);
  rigel::ui::FillLoadFields(*ui_, f);
  // Loads just filled are not awaited. A form change made while filling returned early and left
  // this flag untouched.
  loadsAwaited_ = false;
  set(ui_->edWidth, f.WidthMm);
  set(ui_->edHeight, f.HeightMm);
  set(ui_->edBarCount, f.BarCount);
  set(ui_->edBarDiameter, f.BarDiameterMm);
  set(ui_->edLegs, f.StirrupLegs);
  set(ui_->edStirrupDiameter, f.StirrupDiameterMm);
  set(ui_->edStep, f.StirrupStepMm);
  // A value no item carries gives index -1, which leaves the combo with no current item.
  const auto pick = [](QComboBox* c, int value) { c->setCurrentIndex(c->findData(value)); };
  pick(ui_->cbClass, static_cast<int>(s.Concrete.Class));
  pick(ui_->cbSteel, static_cast<int>(s.BarSteel));
  pick(ui_->cbStirrupSteel, static_cast<int>(s.StirrupSteel));
  pick(ui_->cbExposure, static_cast<int>(s.Where));
  pick(ui_->cbRows, static_cast<int>(s.Rows));
  ui_->chkSelfWeight->setChecked(s.Loads.SelfWeight);
  // Taken from the section, not the combo, so the class keeps where it came from.
  concrete_ = s.Concrete;
  shown_ = s;
  shownIsDesign_ = isDesign;
  filling_ = false;
  Recheck();
}

// Texts go over raw; ReadSectionForm does the parsing and range checks.
rigel::codecheck::SectionForm TCheckWindow::ReadFields() const {
  rigel::codecheck::SectionForm f;
  const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
  f.LengthCm = text(ui_->edLength);
  f.WidthMm = text(ui_->edWidth);
  f.HeightMm = text(ui_->edHeight);
  f.BarCount = text(ui_->edBarCount);
  f.BarDiameterMm = text(ui_->edBarDiameter);
  f.StirrupLegs = text(ui_->edLegs);
  f.StirrupDiameterMm = text(ui_->edStirrupDiameter);
  f.StirrupStepMm = text(ui_->edStep);
  f.Rows = static_cast<BarRows>(ui_->cbRows->currentData().toInt());
  f.Concrete = concrete_;
  f.BarSteel = static_cast<rigel::codecheck::Steel>(ui_->cbSteel->currentData().toInt());
  f.StirrupSteel =
      static_cast<rigel::codecheck::Steel>(ui_->cbStirrupSteel->currentData().toInt());
  f.Where = static_cast<rigel::section::Exposure>(ui_->cbExposure->currentData().toInt());
  f.SelfWeight = ui_->chkSelfWeight->isChecked();
  rigel::ui::ReadLoadFields(*ui_, f);
  f.Shown = shown_;
  f.ShownIsDesign = shownIsDesign_;
  return f;
}

// A style sheet set re-polishes the field and lays the window out again:
// only the fields whose error changed are touched.
void TCheckWindow::MarkFields(const std::vector<rigel::codecheck::FieldError>& errors) {
  // Several errors on one field join into one tooltip, one per line. For example, a Bars error and
  // a BarCount error both put a line on edBarCount.
  std::map<QLineEdit*, QString> marks;
  for (const rigel::codecheck::FieldError& error : errors)
    for (QLineEdit* e : FieldsOf(*ui_, error.Field)) {
      if (Awaited(error))
        continue;
      QString& all = marks[e];
      all += (all.isEmpty() ? QString() : QStringLiteral("\n")) +
             QString::fromStdString(error.Why);
    }
  // Every line edit is visited, so a field whose error went away is cleared. A field whose text is
  // unchanged is skipped.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const auto mark = marks.find(e);
    const QString why = mark == marks.end() ? QString() : mark->second;
    if (e->property("fieldError").toString() == why)
      continue;
    // The property holds the error text last applied, for the comparison above.
    e->setProperty("fieldError", why.isEmpty() ? QVariant() : QVariant(why));
    e->setStyleSheet(why.isEmpty() ? QString() : kBadField);
    e->setToolTip(why.isEmpty() ? e->property("plainToolTip").toString() : why);
  }
}

void TCheckWindow::Recheck() {
  // A design failure stays shown only until the next recheck.
  designError_.clear();
  const rigel::codecheck::FormReading reading =
      rigel::codecheck::ReadSectionForm(ReadFields(), separator_);
  errors_ = reading.Errors;
  MarkFields(errors_);
  section_ = reading.Section;
  asLaid_ = reading.AsLaid;
  if (section_) {
    rigel::ui::ShowDefaultLiveFactor(*ui_, section_->Loads, separator_);
    check_ = rigel::codecheck::CheckSection(*section_, separator_);
    ui_->pbCheckSection->SetLayout(rigel::codecheck::LayoutOf(*section_), separator_);
    momentShear_->SetCheck(check_->Figures, separator_);
  } else {
    check_.reset();
    ui_->pbCheckSection->SetHint(kNoSection);
    momentShear_->SetHint(kNoSection);
  }
  // The sheet also needs a successful run of the source's design.
  ui_->btSavePdf->setEnabled(check_.has_value() && source_.Result.Ok());
  ui_->btPrint->setEnabled(check_.has_value() && source_.Result.Ok());
  ui_->btSaveDrawing->setEnabled(check_.has_value());
  ui_->btSaveWorkingDrawing->setEnabled(check_.has_value());
  ui_->btRound->setEnabled(section_.has_value());
  ui_->btCopy->setEnabled(check_.has_value());
  ShowFindings();
}

void TCheckWindow::RoundUp() {
  // A rounded section is shown as typed, not as designed.
  if (section_)
    FillFields(rigel::codecheck::RoundedUpTo50(*section_), false);
}

void TCheckWindow::DesignByCode() {
  if (!designByCode_)
    return;
  // The loads and materials as the fields give them; the section is what
  // the design chooses.
  rigel::codecheck::GivenSection asked;
  // Loads and materials come from the fields' section, or else from the last filled one, or else
  // from a default GivenSection.
  if (section_)
    asked = *section_;
  else if (shown_)
    asked = *shown_;
  const DesignAnswer answer = designByCode_(asked);
  if (answer.Section) {
    designed_ = answer.Section;
    FillFields(*answer.Section, false);
    std::vector<rigel::codecheck::DesignAlternative> shown = answer.Alternatives;
    // With no alternatives the table still shows the answer, costed at default prices.
    if (shown.empty())
      shown.push_back({*answer.Section,
                       rigel::codecheck::CostOf(*answer.Section, rigel::codecheck::Prices{})});
    ui_->wgDesignChange->ShowDesign(asked, shown, separator_);
    return;
  }
  ui_->wgDesignChange->Clear();
  designError_ = answer.Error;
  ShowFindings();
}

bool TCheckWindow::Awaited(const rigel::codecheck::FieldError& error) const {
  // Errors of load fields while the newly chosen form is still untyped.
  return loadsAwaited_ && rigel::ui::LoadEdit(*ui_, error.Field);
}

void TCheckWindow::ShowFindings() {
  std::vector<rigel::codecheck::FieldError> errors, awaited;
  for (const rigel::codecheck::FieldError& e : errors_)
    (Awaited(e) ? awaited : errors).push_back(e);
  ui_->wgFindings->Show(check_, errors, designError_, awaited);
}

QString TCheckWindow::CopiedText() const { return ui_->wgFindings->PlainText(); }

void TCheckWindow::Copy() {
  if (!check_)
    return;
  // The clipboard takes ownership of the mime data; it holds the findings as text and the section
  // as an image.
  auto* data = new QMimeData;
  data->setText(CopiedText());
  data->setImageData(SectionImage());
  QApplication::clipboard()->setMimeData(data);
}

void TCheckWindow::ShowHelp() { rigel::ui::ShowCheckHelp(this); }

namespace {

// Compares only sizes, bars and stirrups; materials and loads are not compared.
bool SameSection(const rigel::codecheck::GivenSection& a,
                 const rigel::codecheck::GivenSection& b) {
  return a.WidthMm == b.WidthMm && a.HeightMm == b.HeightMm && a.BarCount == b.BarCount &&
         a.BarDiameterMm == b.BarDiameterMm && a.StirrupLegs == b.StirrupLegs &&
         a.StirrupDiameterMm == b.StirrupDiameterMm && a.StirrupStepMm == b.StirrupStepMm;
}

} // namespace

// The note of the section as the fields name it, through the core's one
// builder; with a document's decimal comma.
std::optional<rigel::sheet::Sheet> TCheckWindow::CurrentSheet() const {
  // The sheet needs both a section that reads and its check.
  if (!check_ || !section_)
    return std::nullopt;
  const rigel::sheet::SheetStamp stamp{RIGEL_VERSION, rigel::sheet::TodayText()};
  rigel::sheet::NoteRequest note;
  note.Section = *section_;
  // Designed only while the fields still name exactly the section the design gave.
  note.Designed = designed_ && SameSection(*designed_, *section_);
  note.Title = source_.Design.Title;
  note.TitleBlock = source_.Design.TitleBlock;
  // The drawing's own decimal separator, not the window's.
  return rigel::sheet::BuildNote(note, stamp, rigel::drawings::kDrawingSeparator);
}

bool TCheckWindow::SavePdfTo(const QString& path) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  if (!sheet)
    return false;
  // The error is shown here; callers get only false.
  if (const QString error = SaveSheetPdf(path, *sheet); !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TCheckWindow::PrintTo(QPrinter& printer) {
  const std::optional<rigel::sheet::Sheet> sheet = CurrentSheet();
  // False when the fields name no section.
  return sheet && PrintSheet(printer, *sheet);
}

// At the sheet's own scale, not the screen's zoom, at 300 dpi.
QImage TCheckWindow::SectionImage() const {
  if (!section_)
    return {};
  const rigel::drawing::Drawing dwg =
      rigel::section::DrawSection(rigel::codecheck::LayoutOf(*section_), separator_);
  // 300/25.4 ≈ 11.81 dots per mm, so a 100 mm wide drawing becomes int(1181.1 + 0.5) = 1181 px and
  // 11811 dots per metre. The + 0.5 rounds to nearest.
  constexpr double kDotsPerMm = 300 / 25.4;
  QImage image(int(dwg.WidthMm * kDotsPerMm + 0.5), int(dwg.HeightMm * kDotsPerMm + 0.5),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(int(kDotsPerMm * 1000 + 0.5));
  image.setDotsPerMeterY(int(kDotsPerMm * 1000 + 0.5));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on the painter works in the drawing's millimetres.
  painter.scale(kDotsPerMm, kDotsPerMm);
  rigel::paint::PaintDrawing(painter, dwg);
  return image;
}

bool TCheckWindow::SaveDrawingTo(const QString& path) {
  if (!section_)
    return false;
  const rigel::drawing::Drawing dwg =
      rigel::section::DrawSection(rigel::codecheck::LayoutOf(*section_), separator_);
  QByteArray bytes;
  // Only a "png" suffix, in any case, gives PNG: "a.PNG" is PNG, while "a.svg" or "a" is SVG.
  if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is drawn anew at sheet scale, not taken from the screen's zoom.
    SectionImage().save(&buffer, "PNG");
  } else {
    bytes = QByteArray::fromStdString(rigel::section::SvgOf(dwg));
  }
  if (const QString error = SaveFileBytes(path, bytes); !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}

bool TCheckWindow::SaveWorkingDrawingTo(const QString& path) {
  if (!section_)
    return false;
  // The drawing is titled with the source design's title.
  if (const QString error = SaveWorkingDrawing(path, *section_, source_.Design.Title);
      !error.isEmpty()) {
    ShowError(error);
    return false;
  }
  return true;
}
