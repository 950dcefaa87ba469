#include "ui/check_design_change.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "codecheck/design_change.h"

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

TCheckDesignChange::TCheckDesignChange(QWidget* parent)
    : QWidget(parent), change_(new QLabel(this)), cost_(new QLabel(this)),
      table_(new QTableWidget(0, rigel::codecheck::kAlternativeColumns, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QLabel* l : {change_, cost_}) {
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
  }
  change_->setObjectName(QStringLiteral("lbDesignChange"));
  cost_->setObjectName(QStringLiteral("lbDesignCost"));
  table_->setObjectName(QStringLiteral("twAlternatives"));
  QStringList titles;
  for (std::string_view t : rigel::codecheck::kAlternativeTitles)
    titles << Text(t);
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(false);
  table_->setTextElideMode(Qt::ElideNone);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setAccessibleName(QStringLiteral("Варианты подбора"));
  table_->setAccessibleDescription(
      QStringLiteral("Самое дешевое сечение каждой высоты; выбор варианта заполняет поля "
                     "его сечением и проверяет его"));
  table_->setToolTip(table_->accessibleDescription());
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The header and a few rows at the least; more scroll.
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                           3 * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth());
  layout->addWidget(table_, 1);
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row >= 0 && std::size_t(row) < alternatives_.size()) {
      ShowChosen(std::size_t(row));
      emit Picked(alternatives_[std::size_t(row)].Section);
    }
  });
  connect(table_, &QTableWidget::cellActivated, table_, &QTableWidget::cellClicked);
  Clear();
}

void TCheckDesignChange::ShowDesign(
    const rigel::codecheck::GivenSection& before,
    const std::vector<rigel::codecheck::DesignAlternative>& alternatives,
    const std::string& separator) {
  before_ = before;
  alternatives_ = alternatives;
  separator_ = separator;
  const std::vector<rigel::codecheck::AlternativeRow> rows =
      rigel::codecheck::AlternativeRows(alternatives_, separator_);
  table_->setRowCount(int(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QString cost = QString::fromStdString(
        rigel::codecheck::CostPerMetreLine(alternatives_[r].Section, separator_));
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      item->setToolTip(cost);
      if (r == 0) { // the answer
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      if (c != rigel::codecheck::kBarsColumn && c != rigel::codecheck::kStirrupsColumn)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(int(r), int(c), item);
    }
  }
  table_->setVisible(rows.size() > 1);
  setVisible(!rows.empty());
  if (!rows.empty())
    ShowChosen(0);
}

// A wrapped line's height follows the width it is given, which the window's
// minimum does not foresee: held as the line's own, nothing below is pushed
// over.
void TCheckDesignChange::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitLines();
}

void TCheckDesignChange::FitLines() {
  for (QLabel* l : {change_, cost_}) {
    // A label's text sets its height for width again; the column would then
    // trade the section's fields' height for it.
    // Nor does it grow: the table takes the height the column gains.
    QSizePolicy policy = l->sizePolicy();
    policy.setHeightForWidth(false);
    l->setSizePolicy(policy);
    l->setFixedHeight(l->text().isEmpty() ? 0 : l->heightForWidth(width()));
  }
}

// The change and the cost of the alternative in the fields.
void TCheckDesignChange::ShowChosen(std::size_t i) {
  const rigel::codecheck::GivenSection& s = alternatives_[i].Section;
  change_->setText(
      QString::fromStdString(rigel::codecheck::DesignChangeLine(before_, s, separator_)));
  cost_->setText(QString::fromStdString(rigel::codecheck::CostPerMetreLine(s, separator_)));
  change_->setAccessibleName(change_->text());
  cost_->setAccessibleName(cost_->text());
  table_->selectRow(int(i));
  FitLines();
}

void TCheckDesignChange::Clear() {
  alternatives_.clear();
  table_->setRowCount(0);
  change_->clear();
  cost_->clear();
  FitLines();
  setVisible(false);
}
