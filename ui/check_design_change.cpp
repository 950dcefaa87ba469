#include "ui/check_design_change.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "codecheck/design_change.h"

TCheckDesignChange::TCheckDesignChange(QWidget* parent)
    : QWidget(parent), change_(new QLabel(this)), cost_(new QLabel(this)),
      list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QLabel* l : {change_, cost_}) {
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
  }
  change_->setObjectName(QStringLiteral("lbDesignChange"));
  cost_->setObjectName(QStringLiteral("lbDesignCost"));
  list_->setObjectName(QStringLiteral("lvAlternatives"));
  list_->setWordWrap(true);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setAccessibleName(QStringLiteral("Варианты подбора"));
  list_->setAccessibleDescription(QStringLiteral("Выбор варианта заполняет поля его сечением"));
  list_->setMinimumHeight(4 * list_->fontMetrics().lineSpacing());
  layout->addWidget(list_, 1);
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int i = list_->row(item);
    if (i >= 0 && std::size_t(i) < alternatives_.size())
      emit Picked(alternatives_[std::size_t(i)].Section);
  });
  connect(list_, &QListWidget::itemClicked, list_, &QListWidget::itemActivated);
  Clear();
}

void TCheckDesignChange::ShowDesign(const rigel::codecheck::GivenSection& before,
                                    const rigel::codecheck::GivenSection& after,
                                    const std::vector<Alternative>& alternatives,
                                    const std::string& separator) {
  change_->setText(
      QString::fromStdString(rigel::codecheck::DesignChangeLine(before, after, separator)));
  cost_->setText(QString::fromStdString(rigel::codecheck::CostPerMetreLine(after, separator)));
  change_->setAccessibleName(change_->text());
  cost_->setAccessibleName(cost_->text());
  alternatives_ = alternatives;
  list_->clear();
  for (const Alternative& a : alternatives_)
    list_->addItem(a.Text);
  list_->setVisible(!alternatives_.empty());
  setVisible(true);
}

void TCheckDesignChange::Clear() {
  alternatives_.clear();
  list_->clear();
  change_->clear();
  cost_->clear();
  setVisible(false);
}
