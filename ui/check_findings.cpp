#include "ui/check_findings.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "codecheck/findings.h"

namespace {

const QColor kOkInk(0x1a, 0x6e, 0x1a);
const QColor kFailInk(0xc0, 0x00, 0x00);

QString Text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TCheckFindings::TCheckFindings(QWidget* parent)
    : QWidget(parent), verdict_(new QLabel(this)), list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  verdict_->setObjectName(QStringLiteral("lbVerdict"));
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  layout->addWidget(verdict_);
  list_->setObjectName(QStringLiteral("lvCheckFindings"));
  list_->setWordWrap(true);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always shown, so showing it never narrows the items under their heights.
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setSpacing(1);
  list_->setMinimumHeight(5 * list_->fontMetrics().lineSpacing());
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  list_->setAccessibleName(QStringLiteral("Результаты проверки"));
  list_->setAccessibleDescription(
      QStringLiteral("Проверки с отметками и основа расчета; Ctrl+C копирует их текстом"));
  layout->addWidget(list_, 1);
}

void TCheckFindings::Show(const std::optional<rigel::codecheck::SectionCheck>& check,
                          const std::vector<rigel::codecheck::FieldError>& errors,
                          const std::string& designError,
                          const std::vector<rigel::codecheck::FieldError>& awaited) {
  list_->clear();
  text_.clear();
  const auto add = [this](const QString& text, std::optional<bool> ok) {
    auto* item = new QListWidgetItem(text, list_);
    if (ok) {
      item->setData(Qt::UserRole + 1, *ok);
      item->setForeground(*ok ? kOkInk : kFailInk);
    }
    return item;
  };
  const auto verdict = [this](const QString& text, bool ok) {
    verdict_->setText(text);
    verdict_->setStyleSheet(QStringLiteral("color: %1;").arg((ok ? kOkInk : kFailInk).name()));
    verdict_->setAccessibleName(text);
  };
  if (!designError.empty())
    add(QStringLiteral("✗ Подбор по СП 63: ") + Text(designError), false);
  if (!check) {
    verdict(errors.empty()
                ? QStringLiteral("Сечение не построено: введите нагрузку.")
                : QStringLiteral("Сечение не построено: исправьте поля, отмеченные красным."),
            false);
    for (const rigel::codecheck::FieldError& e : errors)
      add(QStringLiteral("✗ Исправьте: ") + Text(e.Why), false);
    for (const rigel::codecheck::FieldError& e : awaited)
      add(QStringLiteral("• ") + Text(e.Why), std::nullopt);
    for (int i = 0; i < list_->count(); ++i)
      text_ << list_->item(i)->text();
    FitItemHeights();
    return;
  }
  for (const rigel::section::Finding& f : check->Findings) {
    QListWidgetItem* item = add(Text(rigel::codecheck::MarkedLine(f)), f.Ok);
    item->setData(Qt::UserRole, Text(f.Rule));
    item->setToolTip(QStringLiteral("СП 63.13330.2018, п. ") + Text(f.Clause));
  }
  auto* heading = add(QStringLiteral("Основа расчета:"), std::nullopt);
  QFont bold = list_->font();
  bold.setBold(true);
  heading->setFont(bold);
  for (const std::string& line : check->Basis)
    add(QStringLiteral("• ") + Text(line), std::nullopt);
  verdict(Text(check->Verdict), check->Ok);
  for (const std::string& line : rigel::codecheck::CheckLines(*check))
    text_ << Text(line);
  FitItemHeights();
}

QString TCheckFindings::PlainText() const {
  return text_.isEmpty() ? QString() : text_.join('\n') + '\n';
}

// Each item as high as its text wraps to in the width the delegate gives it.
void TCheckFindings::FitItemHeights() {
  const int margin =
      list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
  const int width = list_->viewport()->width() - 2 * list_->spacing();
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    // An item without a font of its own is painted in the list's.
    const QFontMetrics metrics(item->data(Qt::FontRole).isValid() ? item->font()
                                                                  : list_->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, width - 2 * margin, 100000),
                                              Qt::TextWordWrap, item->text());
    item->setSizeHint(QSize(width, needed.height() + 4));
  }
}

bool TCheckFindings::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::Resize)
    FitItemHeights();
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    emit CopyRequested();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
