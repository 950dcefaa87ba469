/*
 * Builds the «Сечение» tab at fixed pixel positions: the last run's inputs, an exposure choice, an
 * object title, the section drawing, the code's verdict and a list of detailing findings followed
 * by the calculation's basis. ShowDesign stores a run and redraws everything from it; changing the
 * exposure redraws the same stored run, since layout, drawing, findings and verdict all depend on
 * it. The buttons only call callbacks the owner hands in through SetActions, SetCheckAction and
 * SetDrawingAction; the output buttons are enabled only once both a design and their callback
 * exist.
 */
#include "ui/section_tab.h"

#include <string_view>
#include <variant>

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "codecheck/from_design.h"
#include "section/basis.h"
#include "section/exposure.h"
#include "section/findings.h"
#include "section/layout.h"
#include "section/section_drawing.h"
#include "ui/section_view.h"

namespace {

using rigel::section::Exposure;

const QString kHint = QStringLiteral(
    "Здесь появится сечение последнего расчета.\n\nЗадайте данные на вкладке «Расчет ригеля» и "
    "нажмите «Расчет ригеля на прочность».");
const QString kNoRunYet = QStringLiteral("Расчета еще не было");

// Short enough for the combo, with the cover the core gives it; the
// findings name the exposure in full.
QString ExposureChoice(Exposure e) {
  const std::string_view title = rigel::section::ExposureShortTitle(e);
  // For a short title T with a 25 mm cover this gives «T (25 мм)».
  return QStringLiteral("%1 (%2 мм)")
      .arg(QString::fromUtf8(title.data(), qsizetype(title.size())))
      .arg(rigel::section::ExposureCoverMm(e));
}

// The tab fits the drawing to its box, so it is not at the scale its
// caption names: the caption says what it is and leaves the scale to paper.
rigel::drawing::Drawing WithoutScale(rigel::drawing::Drawing dwg) {
  // Everything from the first ", М 1:" to the end of a text item is cut, so «A, М 1:20» becomes
  // «A»; texts without it and other items pass unchanged.
  constexpr std::string_view kScale = ", М 1:";
  // dwg is taken by value, so this edits and returns its own copy.
  for (rigel::drawing::Item& item : dwg.Items)
    if (auto* text = std::get_if<rigel::drawing::Text>(&item))
      if (const std::size_t at = text->Utf8.find(kScale); at != std::string::npos)
        text->Utf8.erase(at);
  return dwg;
}

QString InputsText(const rigel::TRigelInput& input, bool twoRows) {
  return QStringLiteral("Сечение для: L = %1 см, q = %2 кН/м, марка «%3», %4")
      .arg(input.LengthCm)
      .arg(input.LoadKn)
      .arg(QString::fromStdString(input.GradeText))
      .arg(twoRows ? QStringLiteral("2 ряда") : QStringLiteral("1 ряд"));
}

} // namespace

// Every child is placed by absolute geometry on a page 498 pixels wide: two input rows above y 61,
// the drawing and findings from 61 to 383, the output buttons at 387.
TSectionTab::TSectionTab(const std::string& decimalSeparator, QWidget* parent)
    : QWidget(parent), separator_(decimalSeparator) {
  // Until the first ShowDesign this label says no run has been made.
  lbInputs_ = new QLabel(kNoRunYet, this);
  lbInputs_->setObjectName(QStringLiteral("lbSectionInputs"));
  lbInputs_->setGeometry(4, 2, 286, 30);
  lbInputs_->setWordWrap(true);
  lbInputs_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* exposureLabel = new QLabel(QStringLiteral("Среда:"), this);
  exposureLabel->setObjectName(QStringLiteral("lbExposure"));
  exposureLabel->setGeometry(292, 6, 36, 22);
  cbExposure_ = new QComboBox(this);
  cbExposure_->setObjectName(QStringLiteral("cbExposure"));
  cbExposure_->setGeometry(328, 6, 170, 22);
  cbExposure_->setToolTip(
      QStringLiteral("Условия, по которым назначается защитный слой бетона"));
  // Each item's data is its exposure as an int, which CurrentExposure casts back; adding the first
  // item makes index 0 current.
  for (Exposure e : rigel::section::kAllExposures)
    cbExposure_->addItem(ExposureChoice(e), static_cast<int>(e));
  exposureLabel->setBuddy(cbExposure_);

  auto* titleLabel = new QLabel(QStringLiteral("Объект:"), this);
  titleLabel->setObjectName(QStringLiteral("lbTitle"));
  titleLabel->setGeometry(4, 35, 46, 22);
  edTitle_ = new QLineEdit(this);
  edTitle_->setObjectName(QStringLiteral("edTitle"));
  edTitle_->setGeometry(50, 35, 158, 22);
  edTitle_->setPlaceholderText(QStringLiteral("для листа и чертежа"));
  edTitle_->setClearButtonEnabled(true);
  titleLabel->setBuddy(edTitle_);

  check_ = new QPushButton(QStringLiteral("Проверить по СП 63…"), this);
  check_->setObjectName(QStringLiteral("btCheckSp63"));
  check_->setGeometry(212, 34, 142, 24);
  // Stays disabled until SetCheckAction supplies a callback.
  check_->setEnabled(false);
  check_->setToolTip(QStringLiteral("Окно расчета по СП 63.13330.2018 (Ctrl+K)"));
  // The callback is looked up at click time, since it may be unset or replaced after construction.
  connect(check_, &QPushButton::clicked, this, [this] {
    if (onCheck_)
      onCheck_();
  });

  drawing_ = new QPushButton(QStringLiteral("Сохранить чертеж…"), this);
  drawing_->setObjectName(QStringLiteral("btSaveDrawing"));
  drawing_->setGeometry(358, 34, 140, 24);
  // Enabled by UpdateButtons only when a design and the drawing callback both exist.
  drawing_->setEnabled(false);
  drawing_->setToolTip(
      QStringLiteral("Рабочий чертеж ригеля (КЖ, A3) в PDF, DXF, SVG или PNG"));
  connect(drawing_, &QPushButton::clicked, this, [this] {
    if (onDrawing_)
      onDrawing_();
  });

  pbSection_ = new TSectionView(this);
  pbSection_->setObjectName(QStringLiteral("pbSection"));
  pbSection_->setGeometry(0, 61, 200, 322);
  pbSection_->SetHint(kHint);

  // The code's verdict on the same design, beside the detailing's: the
  // original method's «обеспечена» is not the code's word.
  lbCodeVerdict_ = new QLabel(this);
  lbCodeVerdict_->setObjectName(QStringLiteral("lbCodeVerdict"));
  // Same left edge and width as the findings list, above it.
  lbCodeVerdict_->setGeometry(204, 61, 294, 32);
  lbCodeVerdict_->setWordWrap(true);
  lbCodeVerdict_->setTextFormat(Qt::RichText);
  // Rich text with browser interaction makes the «открыть проверку…» link clickable and reachable
  // from the keyboard.
  lbCodeVerdict_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // Hidden until the first verdict; meanwhile the findings list fills its place from y 61.
  lbCodeVerdict_->hide();
  // Any activated link runs the same callback as the check button; the href is not looked at.
  connect(lbCodeVerdict_, &QLabel::linkActivated, this, [this] {
    if (onCheck_)
      onCheck_();
  });

  lvFindings_ = new QListWidget(this);
  lvFindings_->setObjectName(QStringLiteral("lvFindings"));
  // Starts at y 61, under the hidden verdict; ShowCodeVerdict later moves it down.
  lvFindings_->setGeometry(204, 61, 294, 322);
  lvFindings_->setWordWrap(true);
  lvFindings_->setTextElideMode(Qt::ElideNone);
  lvFindings_->setResizeMode(QListView::Adjust);
  lvFindings_->setSelectionMode(QAbstractItemView::NoSelection);
  lvFindings_->setFocusPolicy(Qt::NoFocus);
  lvFindings_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  lvFindings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wrapped items are measured for the width left beside the bar: keep it there.
  lvFindings_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lvFindings_->setSpacing(1);

  // Makes one of three equal bottom buttons, 164 wide at y 387 and 3 pixels apart (left 0, 167,
  // 334, ending at 498), disabled until UpdateButtons enables it.
  const auto button = [this](const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 387, 164, 27);
    b->setEnabled(false);
    return b;
  };
  savePdf_ = button("btSavePdf", QStringLiteral("Сохранить расчет в PDF…"), 0);
  print_ = button("btPrint", QStringLiteral("Печать…"), 167);
  saveText_ = button("btSaveText", QStringLiteral("Сохранить отчет как текст…"), 334);
  // Each output callback is checked at click time, like the check button's.
  connect(savePdf_, &QPushButton::clicked, this, [this] {
    if (onSavePdf_)
      onSavePdf_();
  });
  connect(print_, &QPushButton::clicked, this, [this] {
    if (onPrint_)
      onPrint_();
  });
  connect(saveText_, &QPushButton::clicked, this, [this] {
    if (onSaveText_)
      onSaveText_();
  });

  // Connected after the combo is filled, so adding the items does not call Refresh.
  connect(cbExposure_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

Exposure TSectionTab::CurrentExposure() const {
  return static_cast<Exposure>(cbExposure_->currentData().toInt());
}

// simplified trims both ends and turns each inner run of whitespace into one space: «  Дом   1 »
// gives «Дом 1».
QString TSectionTab::ObjectTitle() const { return edTitle_->text().simplified(); }

void TSectionTab::ShowDesign(const rigel::TRigelInput& input, const rigel::RunResult& result,
                             bool twoRows) {
  // Replaces any earlier design; Refresh redraws from it and UpdateButtons enables the outputs
  // whose callbacks are set.
  design_ = Design{input, result, twoRows};
  Refresh();
  UpdateButtons();
}

void TSectionTab::SetActions(std::function<void()> savePdf, std::function<void()> print,
                             std::function<void()> saveText) {
  // Any of the three may be empty; its button then stays disabled.
  onSavePdf_ = std::move(savePdf);
  onPrint_ = std::move(print);
  onSaveText_ = std::move(saveText);
  UpdateButtons();
}

void TSectionTab::SetCheckAction(std::function<void()> open) {
  onCheck_ = std::move(open);
  // Unlike the other buttons, this one depends only on its callback, not on a design.
  check_->setEnabled(bool(onCheck_));
}

void TSectionTab::SetDrawingAction(std::function<void()> save) {
  onDrawing_ = std::move(save);
  UpdateButtons();
}

void TSectionTab::UpdateButtons() {
  // Each std::function converts to bool, so a button is on only when a design is stored and its
  // callback is non-empty.
  savePdf_->setEnabled(design_ && onSavePdf_);
  print_->setEnabled(design_ && onPrint_);
  saveText_->setEnabled(design_ && onSaveText_);
  drawing_->setEnabled(design_ && onDrawing_);
}

// The view's own measure of wrapped items comes out a line short at times;
// each item gets the height its text needs at the width it is shown in.
void TSectionTab::FitItemHeights() {
  // The width an item is shown at: the list's width less both frame sides, the always-shown scroll
  // bar and the spacing on each side; with a 1-pixel frame and a 16-pixel bar, 294 − 2 − 16 − 2 =
  // 274.
  const int width = lvFindings_->width() - 2 * lvFindings_->frameWidth() -
                    lvFindings_->verticalScrollBar()->sizeHint().width() -
                    2 * lvFindings_->spacing();
  // The text is wrapped 8 pixels narrower than the item to leave room for its margins.
  const int textWidth = width - 8;
  for (int i = 0; i < lvFindings_->count(); ++i) {
    QListWidgetItem* item = lvFindings_->item(i);
    const QFontMetrics metrics(item->font());
    // The 10000-pixel height only bounds the rectangle; boundingRect returns the height the
    // wrapped text needs at textWidth.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, item->text());
    // 4 pixels are added to the text's height as padding.
    item->setSizeHint(QSize(width, needed.height() + 4));
  }
}

void TSectionTab::Refresh() {
  // Before the first ShowDesign there is nothing to lay out, so an exposure change leaves the hint
  // and the «no run» label as they are.
  if (!design_)
    return;
  const Design& d = *design_;
  // Laid out with the combo's current exposure, so switching exposure changes the layout without a
  // new run.
  const rigel::section::SectionLayout layout =
      rigel::section::LayoutSection(d.Result, d.TwoRows, CurrentExposure());
  // The row count shown is the one stored with the run, not the radio buttons' present state.
  lbInputs_->setText(InputsText(d.Input, d.TwoRows));
  // ShowCodeVerdict reads design_ too, which the check above has made sure is set.
  ShowCodeVerdict();
  pbSection_->SetDrawing(WithoutScale(rigel::section::DrawSection(layout, separator_)));

  // The list is rebuilt from scratch: findings first, then a bold heading with the basis lines,
  // then heights fitted.
  lvFindings_->clear();
  for (const rigel::section::Finding& f :
       rigel::section::CheckDetailing(layout, d.Result, separator_)) {
    auto* item = new QListWidgetItem((f.Ok ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) +
                                         QString::fromStdString(f.Text),
                                     lvFindings_);
    // Finding items carry their rule in Qt::UserRole and the pass flag in UserRole + 1; the
    // heading and basis lines carry neither.
    item->setData(Qt::UserRole, QString::fromStdString(f.Rule));
    item->setData(Qt::UserRole + 1, f.Ok);
    // Red where a rule fails, so it cannot be read past.
    item->setForeground(f.Ok ? QColor(0x1a, 0x6e, 0x1a) : QColor(0xc0, 0x00, 0x00));
  }
  auto* heading = new QListWidgetItem(QStringLiteral("Основа расчета:"), lvFindings_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  for (const std::string& line :
       rigel::section::BasisLines(d.Input, d.Result, d.TwoRows, separator_))
    new QListWidgetItem(QStringLiteral("• ") + QString::fromStdString(line), lvFindings_);
  // Fitted only after every item exists, using the list's current width.
  FitItemHeights();
}

void TSectionTab::ShowCodeVerdict() {
  // Called only from Refresh after its design check, so design_ is set here.
  const Design& d = *design_;
  // The code check runs on the same design and exposure as the drawing, converted by FromDesign.
  const rigel::codecheck::SectionCheck check = rigel::codecheck::CheckSection(
      rigel::codecheck::FromDesign(d.Input, d.Result, d.TwoRows, CurrentExposure()),
      separator_);
  const QString summary = QString::fromStdString(rigel::codecheck::CodeVerdictSummary(check));
  const QString open = QStringLiteral("открыть проверку…");
  // The summary is HTML-escaped because the label renders rich text, and all three placeholders
  // are filled in one arg call, so a % sign in the summary is never taken for a placeholder.
  lbCodeVerdict_->setText(
      QStringLiteral("<span style=\"color:%1\">%2</span>; <a href=\"check\">%3</a>")
          .arg(check.Ok ? QStringLiteral("#1a6e1a") : QStringLiteral("#c00000"),
               summary.toHtmlEscaped(), open));
  // The accessible name and the plainText property hold the same words without markup; codeOk
  // keeps the verdict as a bool on the label.
  lbCodeVerdict_->setAccessibleName(summary + QStringLiteral("; ") + open);
  lbCodeVerdict_->setProperty("plainText", summary + QStringLiteral("; ") + open);
  lbCodeVerdict_->setProperty("codeOk", check.Ok);
  lbCodeVerdict_->show();
  // With the verdict shown above it, the list starts at y 95 and still ends at 383 (95 + 288).
  lvFindings_->setGeometry(204, 95, 294, 288);
}
